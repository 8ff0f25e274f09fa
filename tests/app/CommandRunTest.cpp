// Every enabled command of every menu, tool bar, key table and context menu runs once on a sample map
// with a selection it accepts, without a crash or a sanitizer report. Dialogs are answered by the
// injected modal services (cancelled), file choosers by the scripted chooser (cancelled), and whatever
// would open a file or an address outside goes to the recording opener.
#include "CommandWalkSupport.h"
#include "MapViewTestSupport.h"

#include "app/ChildFrame.h"
#include "app/PrintPreview.h"
#include "model/CommandIds.h"
#include "model/ProgramState.h"
#include "schedule/PHListView.h"
#include "schedule/PHScheduleView.h"
#include "sheet/MapSheet.h"
#include "ui/ClipartFolderCombo.h"
#include "ui/ClipartGrid.h"
#include "ui/PHNoteBar.h"
#include "ui/PHPictureBar.h"
#include "ui/PaneMenus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <set>

namespace apptest {
namespace {

using namespace commandwalk;

// Commands not run in the walk over the tables, and why; each is run, or shown to be answered, on its
// own below.
const std::map<uint32_t, const char*> kRunApart = {
    {ID_APP_EXIT, "closes the program: run last, after every other command"},
    {ID_FILE_CLOSE, "closes the sample map: run last on it, before the exit"},
};

class CommandRun : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        BuildSample();
        // Every question is answered: message boxes with their default, dialogs and choosers cancelled.
        modal.dialogHandler = [this](QDialog& dialog) {
            dialogs.push_back(dialog.metaObject()->className());
            return tw::IDCANCEL;
        };
    }

    void BuildSample()
    {
        Select({root});
        a = InsertWithText(ID_INSERT_CHILD, "alpha");
        Select({root});
        b = InsertWithText(ID_INSERT_CHILD, "beta");
        Select({b});
        b1 = InsertWithText(ID_INSERT_CHILD, "beta one");
        ASSERT_TRUE(a && b && b1);
        free1 = FreeTopic({600, 100, 680, 140}, "free one");
        free2 = FreeTopic({700, 200, 780, 240}, "free two");
        sampleFrame = Frame()->ActiveChild();
    }

    // The selections tried in turn, until one lets the command run.
    std::vector<std::vector<CMapObject*>> Selections() const
    {
        return {{b}, {a, b}, {root}, {b1}, {free1, free2}, {}};
    }

    // Brings the sample map back to the front in a plain state: no presentation, no full screen, no
    // open text editor, the sample window active.
    void Settle()
    {
        if (Program().g_presentationMode && view)
            Frame()->Actions().Run(ID_PRESENTATION_END);
        if (Frame()->IsFullScreenMode())
            Frame()->ToggleFullScreen();
        if (Program().g_editingLabel)
            sheet->CommitTextEditing();
        if (view && view->GetViewMode() != 0)
            sheet->CancelMode();
        Flush();
        if (!SampleIntact()) {
            // A command took the sample apart (deleted, cut, undid or closed it): a new one is made.
            document = Frame()->NewMap();
            view = document->FindMapView();
            sheet = &document->sheet;
            root = static_cast<CTopic*>(sheet->GetRootTopic(0));
            BuildSample();
        }
        if (Frame()->ActiveChild() != sampleFrame)
            Frame()->ActivateChildFrame(sampleFrame);
    }

    // Whether the sample's window is open and its topics are where they were made, looked up from the
    // sheet without touching a topic that may be gone.
    bool SampleIntact() const
    {
        const std::vector<CChildFrame*> frames = Frame()->ChildFrames();
        if (std::find(frames.begin(), frames.end(), sampleFrame) == frames.end())
            return false;
        if (sheet->GetRootTopic(0) != root)
            return false;
        const auto hasChild = [](const CTopic* parent, const CTopic* child) {
            return std::find(parent->children.begin(), parent->children.end(), child) != parent->children.end();
        };
        return hasChild(root, a) && hasChild(root, b) && hasChild(b, b1) && sheet->topLevel.Find(free1) >= 0 &&
               sheet->topLevel.Find(free2) >= 0;
    }

    // Runs the command with the first selection that enables it; false when none does.
    bool RunWithSomeSelection(uint32_t id, const std::function<bool()>& run)
    {
        for (const std::vector<CMapObject*>& objects : Selections()) {
            Settle();
            sheet->ClearSelection();
            for (CMapObject* object : objects) {
                object->Select(1, 0, 0);
                sheet->selection.Add(object);
            }
            view->UpdateCommandState();
            if (const auto prepare = Preparations().find(id); prepare != Preparations().end()) {
                prepare->second();
                view->UpdateCommandState();
            }
            if (!Enabled(id))
                continue;
            const bool ran = run();
            Settle();
            return ran;
        }
        return false;
    }

    // Commands that need the map in some state first, made with the selection in place.
    const std::map<uint32_t, std::function<void()>>& Preparations()
    {
        if (!preparations.empty())
            return preparations;
        preparations = {
            {ID_REDO, [this] {
                 Run(ID_BOLD);
                 Run(ID_UNDO);
             }},
            {ID_DELETE_NOTES, [this] {
                 b->note = "a note";
                 b->UpdateNoteIndicator();
             }},
            {ID_SHOW_ALL_LEVELS, [this] { Run(ID_HIDE_ALL_LEVELS); }},
            {ID_SHOW_ONE_LEVEL, [this] { Run(ID_HIDE_ONE_LEVEL); }},
            {ID_UNGROUP, [this] { Run(ID_GROUP); }},
            {ID_SCHEDULE_FORMAT, [this] {
                 if (!sampleFrame->IsScheduleRowShown())
                     Run(ID_SCHEDULE_PANE);
                 sampleFrame->ScheduleView()->setFocus();
             }},
        };
        return preparations;
    }

    std::map<uint32_t, std::function<void()>> preparations;
    CTopic* a = nullptr;
    CTopic* b = nullptr;
    CTopic* b1 = nullptr;
    CTopic* free1 = nullptr;
    CTopic* free2 = nullptr;
    CChildFrame* sampleFrame = nullptr;
    std::vector<std::string> dialogs;
    std::set<uint32_t> ran;
};

// The leaves of a menu, each with its action.
void Leaves(QMenu* menu, std::vector<QAction*>& leaves)
{
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->menu())
            Leaves(action->menu(), leaves);
        else if (!action->isSeparator())
            leaves.push_back(action);
    }
}

TEST_F(CommandRun, EveryEnabledCommandRunsOnceOnASampleMap)
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    ASSERT_NE(module, nullptr);

    // The main menu as the menu bar shows it: each top-level menu opened, each enabled item chosen. The
    // items are the commands' shared actions.
    std::map<QAction*, uint32_t> commandOf;
    for (const CommandSource& source : CommandSources(*module))
        for (uint32_t id : source.commands)
            commandOf[Frame()->Actions().Action(id)] = id;
    std::vector<QAction*> items;
    for (QAction* top : Frame()->menuBar()->actions())
        if (top->menu())
            Leaves(top->menu(), items);
    ASSERT_GT(items.size(), 100u);
    for (QAction* item : items) {
        const auto known = commandOf.find(item);
        if (known == commandOf.end())
            continue; // the recent files
        const uint32_t id = known->second;
        if (ran.count(id) || kRunApart.count(id))
            continue;
        if (RunWithSomeSelection(id, [item] {
                item->trigger();
                return true;
            }))
            ran.insert(id);
    }

    // The bars, keys and bar menus carry the same commands through the same actions.
    for (const CommandSource& source : CommandSources(*module)) {
        if (source.previewWindow || source.contextSubMenu >= 0)
            continue;
        for (uint32_t id : source.commands)
            if (!ran.count(id) && !kRunApart.count(id) && !kLeftDisabled.count(id) &&
                RunWithSomeSelection(id, [this, id] { return Run(id); }))
                ran.insert(id);
    }

    // The context menus: each sub-menu filled as its owner fills it, every enabled item chosen.
    const std::vector<tw::MenuNode> context = module->Menu(156);
    for (size_t i = 0; i < context.size(); ++i) {
        SCOPED_TRACE(context[i].caption.toStdString());
        Settle();
        if (int(i) == kClipartSubMenu || int(i) == kFolderTreeSubMenu || int(i) == kNoteSubMenu ||
            int(i) == kWebSaveSubMenu)
            continue; // the panes' own menus, below
        const bool presentation = context[i].caption == QLatin1String("Presentation");
        if (presentation) {
            Frame()->Actions().Run(ID_PRESENTATION_START);
            Frame()->Actions().Run(ID_PRESENTATION_START); // the first only leaves full screen
            ASSERT_EQ(Program().g_presentationMode, 1);
        }
        tw::CommandRoute route = Frame()->Route();
        if (int(i) == kScheduleTitleSubMenu || int(i) == kScheduleWindowSubMenu)
            route = tw::CommandRoute({sampleFrame->ScheduleView()});
        QMenu menu;
        tw::FillContextMenu(menu, context[i].children, route);
        std::vector<QAction*> leaves;
        Leaves(&menu, leaves);
        for (QAction* leaf : leaves)
            if (leaf->isEnabled() && (presentation || !kRunApart.count(leaf->data().toUInt())) &&
                route.Execute(leaf->data().toUInt()))
                ran.insert(leaf->data().toUInt());
        if (presentation) {
            EXPECT_EQ(Program().g_presentationMode, 0); // ending it is one of its items
            Settle();
        }
    }
    // The panes' menus: built by the panes, each enabled item chosen.
    Settle();
    Frame()->Pane(1)->show();
    Frame()->Pane(4)->show();
    CNoteEdit* note = Frame()->NotePane()->Edit();
    Select({b});
    note->setPlainText(QStringLiteral("a note"));
    note->selectAll();
    for (QMenu* menu : {Frame()->ClipartPane()->Grid()->BuildContextMenu().release(), note->BuildContextMenu().release(),
                        BuildPaneMenu(kFolderTreeSubMenu, Frame(), *Frame()->ClipartPane()->FolderCombo()->Tree()).release()}) {
        ASSERT_NE(menu, nullptr);
        std::vector<QAction*> leaves;
        Leaves(menu, leaves);
        for (QAction* leaf : leaves)
            if (leaf->isEnabled())
                leaf->trigger();
        delete menu;
    }

    // The print preview's bar and keys, in a preview of the sample map.
    Settle();
    {
        CPHPreviewView preview(*view);
        ASSERT_TRUE(preview.SetPrintView());
        for (uint32_t id : {ID_PREVIEW_ZOOM_IN, ID_PREVIEW_ZOOM_OUT, ID_PREVIEW_NEXT, ID_PREVIEW_PREVIOUS,
                            ID_PREVIEW_PAGE_COUNT, ID_PREVIEW_PRINT, ID_PREVIEW_CLOSE})
            EXPECT_TRUE(preview.RunCommandHandler(id)) << id;
    }
    Settle();

    // Most commands ran; the ones that never were enabled are the ones the sample gives no use.
    // Every command of the main window's menus, bars and keys ran, but for the ones run apart below,
    // the tutorial (its item is always greyed), the previous slide (greyed on the first one) and
    // editing and deleting a schedule (the sample has none: the cancelled entry dialog adds none).
    std::set<uint32_t> notRun;
    for (const CommandSource& source : CommandSources(*module))
        if (!source.previewWindow && source.contextSubMenu < 0)
            for (uint32_t id : source.commands)
                if (!ran.count(id) && !kLeftDisabled.count(id))
                    notRun.insert(id);
    EXPECT_EQ(notRun, (std::set<uint32_t>{ID_APP_EXIT, ID_FILE_CLOSE, ID_TUTORIAL, ID_PRESENTATION_PREVIOUS,
                                          ID_EDIT_SCHEDULE, ID_DELETE_SCHEDULE}));
    EXPECT_GT(ran.size(), 180u);
    for (uint32_t id : {ID_INSERT_SIBLING, ID_FONT_DIALOG, ID_SCREEN_CAPTURE, ID_PAGE_SETUP, ID_WINDOWS_DIALOG,
                        ID_CUSTOMIZE_TOOLBARS, ID_LINE_DASH, ID_OPTIONS, ID_FIND_REPLACE})
        EXPECT_TRUE(ran.count(id)) << id;
    EXPECT_FALSE(dialogs.empty());

    // Closing the sample map and then the program end the walk.
    Settle();
    EXPECT_TRUE(Run(ID_FILE_CLOSE));
    Flush();
    view = nullptr;
    EXPECT_TRUE(Run(ID_APP_EXIT));
    Flush();
    EXPECT_FALSE(Frame() && Frame()->isVisible());
}

} // namespace
} // namespace apptest
