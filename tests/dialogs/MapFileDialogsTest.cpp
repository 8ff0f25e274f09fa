// The map file dialogs: the open dialog's live preview of the file under the selection, and the save
// dialog, both around the desktop's chooser.
#include "DialogTestSupport.h"

#include "app/LoomworkDoc.h"
#include "app/StillMapWindow.h"
#include "dialogs/MapFileDialogs.h"
#include "model/Topic.h"
#include "sheet/StyleRecord.h"
#include "support/TestImages.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

namespace dialogtest {
namespace {

constexpr int32_t kSaveAllTopics = 1;
constexpr tw::ColorRef kBackground = 0x0099CCFF; // a light orange, 0x00BBGGRR
const QSize kPreviewSize(200, 150);

// The maps are written by the program's own save code and then read back through the dialog, so
// the tests need no stored sample files. They lie in a temporary folder that goes away with the
// fixture.
class MapFileDialogs : public DialogFixture {
protected:
    // A map file of the central topic and that many children on the background colour.
    QString WriteMap(const QString& name, int children)
    {
        const QString path = folder.filePath(name);
        CLoomworkDoc document;
        StillMapWindow window(document.file);
        // The style is prepared before the view is attached, because attaching creates the central
        // topic. The background colour set here is saved with the map and identifies it later in
        // the preview.
        InitTextFormatRecord(document.file.style.nodeFormat, window.GetScreenDpi());
        document.file.style.backgroundColor = kBackground;
        EXPECT_EQ(document.sheet.AttachView(&window, 0, 0), 1);
        auto* root = static_cast<CTopic*>(document.sheet.GetRootTopic(0));
        // These helpers return a value, so they can use EXPECT but not ASSERT. The loop therefore
        // tests the root itself and adds nothing when it is null.
        for (int i = 0; root && i < children; ++i)
            root->AddChildWithText("Branch", nullptr);
        EXPECT_EQ(document.sheet.SaveToFile(path, kSaveAllTopics), 1);
        // The topics are deleted while the window they were created for still exists; the window
        // is destroyed before the document at the end of the function.
        document.sheet.DeleteContents();
        return path;
    }

    QString WriteText(const QString& name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a plain text\n");
        return path;
    }

    static tw::FileChoice OpenChoice()
    {
        tw::FileChoice choice;
        // The filter lists pairs of a label and a pattern separated by bars, and a double bar ends
        // it.
        choice.filter = QStringLiteral("Thoughtweaver 파일 (*.cld)|*.cld|텍스트 파일 (*.txt)|*.txt||");
        return choice;
    }

    static bool IsWhite(const QImage& image)
    {
        return !HasInk(image, image.rect()) && image.pixelColor(0, 0) == QColor(Qt::white);
    }

    QTemporaryDir folder;
};

TEST_F(MapFileDialogs, AMapShowsInMiniatureOnItsBackgroundAndATextFileLeavesWhite)
{
    const QString map = WriteMap(QStringLiteral("plan.cld"), 3);
    const QString text = WriteText(QStringLiteral("notes.txt"));
    tw::FileChoice choice = OpenChoice();
    choice.folder = folder.path();
    CPSOpenFile dialog(choice);
    ASSERT_TRUE(dialog.Create());
    ASSERT_NE(dialog.Preview(), nullptr);
    // Before a file is selected the preview is plain white, which differs from the map's colour,
    // so the later checks cannot pass by accident.
    EXPECT_TRUE(IsWhite(dialog.Preview()->Render(kPreviewSize)));

    // The change is reported by a direct call in place of a selection in the chooser, which makes
    // the test independent of how the chooser lists the folder.
    dialog.OnFileNameChange(map);
    EXPECT_EQ(dialog.loaded, 1);
    // Three children and the central topic make four.
    EXPECT_EQ(dialog.PreviewSheet().topics.GetSize(), 4);
    const QImage shown = dialog.Preview()->Render(kPreviewSize);
    EXPECT_EQ(shown.pixelColor(0, 0), tw::ToQColor(kBackground));
    // The topics' texts and outlines differ from the background somewhere in the middle.
    bool drawn = false;
    for (int y = 0; y < shown.height() && !drawn; ++y)
        for (int x = 0; x < shown.width() && !drawn; ++x)
            drawn = shown.pixelColor(x, y) != tw::ToQColor(kBackground);
    EXPECT_TRUE(drawn);
    SavePicture(dialog, QStringLiteral("open-file"));

    // A text file cannot be loaded as a map. The map shown before must go as well, so that the
    // preview never shows a file other than the selected one.
    dialog.OnFileNameChange(text);
    EXPECT_EQ(dialog.loaded, 0);
    EXPECT_TRUE(IsWhite(dialog.Preview()->Render(kPreviewSize)));
}

TEST_F(MapFileDialogs, WithThePreviewOffNothingIsReadUntilTheSelectionChanges)
{
    const QString first = WriteMap(QStringLiteral("a.cld"), 1);
    const QString second = WriteMap(QStringLiteral("b.cld"), 2);
    CPSOpenFile dialog(OpenChoice());
    ASSERT_TRUE(dialog.Create());
    auto* check = dialog.ControlAs<QAbstractButton>(1025);
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isChecked());
    check->click();
    EXPECT_EQ(dialog.previewOn, 0);
    // With the preview off the selection leaves the file unread. Turning it on again does not
    // catch up on that, and the preview stays white until another file is selected.
    dialog.OnFileNameChange(first);
    EXPECT_EQ(dialog.loaded, 0);
    check->click();
    EXPECT_EQ(dialog.previewOn, 1);
    EXPECT_TRUE(IsWhite(dialog.Preview()->Render(kPreviewSize)));
    // A different file is needed here, since selecting the same one again counts as no change. Its
    // two children and the central topic give the 3 below.
    dialog.OnFileNameChange(second);
    EXPECT_EQ(dialog.loaded, 1);
    EXPECT_EQ(dialog.PreviewSheet().topics.GetSize(), 3);
}

TEST_F(MapFileDialogs, TheSameFileSelectedTwiceIsReadOnce)
{
    const QString map = WriteMap(QStringLiteral("a.cld"), 2);
    const QString other = WriteMap(QStringLiteral("b.cld"), 1);
    CPSOpenFile dialog(OpenChoice());
    ASSERT_TRUE(dialog.Create());
    dialog.OnFileNameChange(map);
    ASSERT_EQ(dialog.loaded, 1);
    // The file changes on the disk; selecting it again does not read it again.
    QFile::remove(map);
    // A text file takes the map's name, so reading it again would be noticed: loaded would drop to
    // 0. It stays 1 with the 3 topics of the old map, which shows that the path alone is compared.
    WriteText(QStringLiteral("a.cld"));
    dialog.OnFileNameChange(map);
    EXPECT_EQ(dialog.loaded, 1);
    EXPECT_EQ(dialog.PreviewSheet().topics.GetSize(), 3);
    dialog.OnFileNameChange(other);
    // Only the last path is remembered. Selecting the other file in between makes this a change
    // again, and now the text on the disk is read and fails to load.
    dialog.OnFileNameChange(map);
    EXPECT_EQ(dialog.loaded, 0);
}

TEST_F(MapFileDialogs, TheChoiceOfTheChooserEndsTheDialogWithItsPath)
{
    const QString map = WriteMap(QStringLiteral("a.cld"), 1);
    // Choosers run as real dialogs from here on instead of taking queued answers, and the handler
    // acts in place of the user.
    modal.runChoosers = true;
    modal.dialogHandler = [&](QDialog& shown) -> int32_t {
        auto& open = dynamic_cast<CPSOpenFile&>(shown);
        EXPECT_TRUE(open.Create());
        // The signal is the one the chooser sends when the user confirms a file. It must both end
        // the surrounding dialog as accepted and leave the path for RunFileChooser to return.
        emit open.Chooser()->fileSelected(map);
        return open.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
    };
    CPSOpenFile dialog(OpenChoice());
    EXPECT_EQ(tw::Modal().RunFileChooser(nullptr, dialog, OpenChoice()), map);

    modal.dialogHandler = [](QDialog& shown) -> int32_t {
        auto& save = dynamic_cast<CPSSaveAs&>(shown);
        EXPECT_TRUE(save.Create());
        emit save.Chooser()->rejected();
        return save.result() == QDialog::Accepted ? tw::IDOK : tw::IDCANCEL;
    };
    tw::FileChoice saving = OpenChoice();
    saving.open = false;
    CPSSaveAs save(saving);
    // A rejected chooser gives no value at all, which a caller can tell apart from a path.
    EXPECT_EQ(tw::Modal().RunFileChooser(nullptr, save, saving), std::nullopt);
}

TEST_F(MapFileDialogs, TheSaveDialogAsksToSaveAndOffersHelp)
{
    tw::FileChoice choice = OpenChoice();
    // The choice has to say that it is for saving before the dialog is built, because the
    // chooser's mode and suffix are derived from it.
    choice.open = false;
    choice.defaultExtension = QStringLiteral("cld");
    CPSSaveAs dialog(choice);
    ASSERT_TRUE(dialog.Create());
    ASSERT_NE(dialog.Chooser(), nullptr);
    EXPECT_EQ(dialog.Chooser()->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.Chooser()->defaultSuffix(), QStringLiteral("cld"));
    EXPECT_NE(dialog.Control(1035), nullptr);
    SavePicture(dialog, QStringLiteral("save-as"));
}

} // namespace
} // namespace dialogtest
