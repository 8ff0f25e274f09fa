// The presentation commands in the running program: send to PowerPoint writes the map on the installed
// template, and the import command reads it back into a new map.
#include "OfficeCommandsTestSupport.h"

#include "app/DocTemplate.h"
#include "app/LoomworkDoc.h"
#include "dialogs/SendToPowerPointDlg.h"
#include "model/CommandIds.h"
#include "model/Topic.h"
#include "platform/CommandActions.h"
#include "platform/TextCodec.h"
#include "resources/ResourceModuleSupport.h"

#include <QFile>

namespace apptest {
namespace {

class PowerPointCommands : public OfficeCommandsFixture {
protected:
    // Runs as the fixture's installation step. A failed ASSERT in it returns from this function
    // only, so the test body relies on its own checks for a missing template.
    void PrepareInstallation() override
    {
        // The installation's presentation template, as the build stages it.
        ASSERT_TRUE(QDir(installDir).mkpath(QStringLiteral("Templates")));
        // QFile::copy neither creates missing directories nor overwrites an existing file, so the
        // Templates directory has to be made first.
        ASSERT_TRUE(QFile::copy(resourcetest::StageDir() + QStringLiteral("/Templates/default.potx"),
                                installDir + QStringLiteral("/Templates/default.potx")));
    }
};

TEST_F(PowerPointCommands, SendToPowerPointAndImportFromIt)
{
    CLoomworkDoc* document = Frame()->NewMap();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->sheet.AddRootTopic({100, 100, 170, 150}, "Root"));
    // The root just added is the last top-level topic, so index 0 from the end reaches it without
    // counting the map's central topic.
    static_cast<CTopic*>(document->sheet.GetTopLevelTopicFromEnd(0))->AddChildWithText("Child", nullptr);

    const QString sent = Path(QStringLiteral("sent.pptx"));
    // Queued before the command runs, because the command takes its file name from this list
    // instead of a real file dialog.
    modal.fileAnswers.push_back(sent);
    QString templatePath;
    modal.dialogHandler = [&templatePath](QDialog& dialog) {
        auto* options = dynamic_cast<CSendToPowerPointDlg*>(&dialog);
        // Any other dialog is cancelled and leaves templatePath empty, so the comparison below
        // fails rather than passing on the wrong dialog.
        if (!options)
            return int32_t(tw::IDCANCEL);
        templatePath = options->templatePath;
        return int32_t(tw::IDOK);
    };
    EXPECT_TRUE(Frame()->Actions().Run(ID_SEND_TO_POWERPOINT));
    // The streamed text is evaluated only when the check fails, so indexing the first box is fine
    // although the list is normally empty.
    EXPECT_TRUE(modal.boxes.empty()) << modal.boxes[0].text.toStdString();
    EXPECT_EQ(templatePath, installDir + QStringLiteral("/Templates/default.potx"));
    ASSERT_TRUE(QFile::exists(sent));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(sent));

    modal.fileAnswers.push_back(sent);
    EXPECT_TRUE(Frame()->Actions().Run(ID_IMPORT_POWERPOINT));
    EXPECT_TRUE(modal.boxes.empty());
    // One request came from sending and one from importing, so index 1 is the import's.
    ASSERT_EQ(modal.fileRequests.size(), 2u);
    EXPECT_EQ(modal.fileRequests[1].defaultExtension, QStringLiteral("ppt"));
    EXPECT_TRUE(modal.fileRequests[1].filter.contains(QLatin1String("*.pptx;*.ppt")));
    // The sent map stays open beside the new one, and the import is appended last, which is why
    // back() finds it.
    ASSERT_EQ(app->DocTemplate().Documents().size(), 2u);
    const CLoomworkDoc* imported = app->DocTemplate().Documents().back();
    // The new map's central topic, then the root added, each a title slide.
    EXPECT_EQ(RootText(imported, 0), RootText(document, 0));
    EXPECT_EQ(RootText(imported, 1), "Root");
    const auto* root = static_cast<const CTopic*>(imported->sheet.GetRootTopic(1));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->children.GetSize(), 1);
    EXPECT_EQ(root->ChildAt(0)->GetText(false), "Child");
    EXPECT_TRUE(imported->IsModified());
}

} // namespace
} // namespace apptest
