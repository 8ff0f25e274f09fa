// Every command of the resource module's menus, tool bars, accelerator tables and context menus has a
// handler where the program sends it, or a documented reason to stay disabled.
#include "CommandWalkSupport.h"
#include "MapViewTestSupport.h"

#include "app/ChildFrame.h"
#include "app/PrintPreview.h"
#include "dialogs/WebFileListCtrl.h"
#include "model/CommandIds.h"
#include "schedule/PHListView.h"
#include "schedule/PHScheduleView.h"
#include "ui/ClipartFolderCombo.h"
#include "ui/ClipartGrid.h"
#include "ui/PHNoteBar.h"
#include "ui/PHPictureBar.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <map>
#include <set>

namespace apptest {
namespace {

using namespace commandwalk;

using CommandWalk = MapViewFixture;

// The handlers a command reaches: the targets of the route that carries it.
bool Handled(uint32_t id, const std::vector<tw::CommandTarget*>& targets)
{
    return std::any_of(targets.begin(), targets.end(),
                       [id](const tw::CommandTarget* target) { return target && target->HasCommandHandler(id); });
}

TEST_F(CommandWalk, EveryCommandHasAHandlerOrADocumentedReasonToStayDisabled)
{
    ASSERT_NE(tw::CurrentResourceModule(), nullptr);
    CChildFrame* child = Frame()->ActiveChild();
    ASSERT_NE(child, nullptr);
    CPHPreviewView preview(*view);
    CPTWebFileListCtrl webFiles;
    // Who handles each table: the main window's route (the active view, its document, its window, the
    // main window, the application) for the menus, bars and keys; the pane or window that shows each
    // context sub-menu for its own.
    const std::vector<tw::CommandTarget*> route = Frame()->Route().Targets();
    const std::map<int, std::vector<tw::CommandTarget*>> paneMenus = {
        {kClipartSubMenu, {Frame()->ClipartPane()->Grid()}},
        {kFolderTreeSubMenu, {Frame()->ClipartPane()->FolderCombo()->Tree()}},
        {kScheduleTitleSubMenu, {child->ScheduleView()}},
        {kScheduleWindowSubMenu, {child->ScheduleView()}},
        {kNoteSubMenu, {Frame()->NotePane()->Edit()}},
        {kWebSaveSubMenu, {&webFiles}},
    };

    int walked = 0;
    for (const CommandSource& source : CommandSources(*tw::CurrentResourceModule())) {
        std::vector<std::vector<tw::CommandTarget*>> carriers;
        if (source.previewWindow)
            carriers = {{&preview}};
        else if (const auto pane = paneMenus.find(source.contextSubMenu); pane != paneMenus.end())
            carriers = {pane->second};
        else
            carriers = {route};
        // The list pane shows the schedule window's menu as well, with its own handlers.
        if (source.contextSubMenu == kScheduleWindowSubMenu)
            carriers.push_back({child->ScheduleListView()});
        for (uint32_t id : source.commands) {
            ++walked;
            if (kLeftDisabled.count(id))
                continue;
            for (const auto& targets : carriers)
                EXPECT_TRUE(Handled(id, targets)) << "command " << id << " of " << source.name.toStdString();
        }
    }
    EXPECT_GT(walked, 400);
    // The documented commands really stay disabled on the route that carries them.
    for (const auto& [id, reason] : kLeftDisabled) {
        EXPECT_FALSE(Handled(id, route)) << id;
        EXPECT_FALSE(Frame()->Route().Update(id).enabled) << id << " " << reason;
    }
}

TEST(CommandWalkList, TheReadmeListsTheCommandsLeftDisabled)
{
    QFile readme(QStringLiteral(TW_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QTextStream(&readme).readAll();
    const qsizetype start = text.indexOf(QStringLiteral("## Commands left disabled"));
    ASSERT_GE(start, 0);
    const QString section = text.mid(start, text.indexOf(QStringLiteral("\n## "), start + 1) - start);
    std::set<uint32_t> listed;
    const QRegularExpression number(QStringLiteral("\\b(\\d{3,5})\\b"));
    for (auto match = number.globalMatch(section); match.hasNext();)
        listed.insert(match.next().captured(1).toUInt());
    std::set<uint32_t> documented;
    for (const auto& [id, reason] : kLeftDisabled)
        documented.insert(id);
    EXPECT_EQ(listed, documented);
}

} // namespace
} // namespace apptest
