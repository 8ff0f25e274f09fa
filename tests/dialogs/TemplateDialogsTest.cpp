// The template dialogs over a folder of templates: the lists and their thumbnails, the chooser's two
// ways out, the name rules of saving and renaming, rename and delete.
#include "DialogTestSupport.h"

#include "dialogs/TemplateDialogs.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

namespace dialogtest {
namespace {

// Fixture that gives each test a temporary sandbox with its own empty template folder and its own
// data home. A test writes files into the folder, opens a dialog on it, then checks what the
// dialog lists, which message boxes were recorded in modal, and what is left on disk.
class TemplateDialogs : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // Deleted templates go to a trash of the test's own.
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", sandbox.filePath(QStringLiteral("data")).toUtf8());
        // The trailing slash matters: Touch, Thumbnail and the expected paths join folder and file
        // name by plain concatenation.
        folder = sandbox.filePath(QStringLiteral("Templates/"));
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    void TearDown() override
    {
        // Put back before the sandbox is removed with the fixture, so that later tests in the same
        // process do not resolve their data folder inside a deleted directory.
        qputenv("XDG_DATA_HOME", savedDataHome);
        DialogFixture::TearDown();
    }

    // The default bytes are no real map, which is enough where templates are only listed, moved or
    // deleted. A failed ASSERT leaves just this helper, and the calling test runs on.
    void Touch(const QString& file, const QByteArray& bytes = "map")
    {
        QFile out(folder + file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    // JPEG is lossy, so a colour read back may differ slightly from the one filled in; the checks
    // on pixels compare against a threshold of 200 instead of 255.
    void Thumbnail(const QString& file, QColor colour)
    {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(folder + file, "JPEG"));
    }
    static QStringList Names(const QListWidget& list)
    {
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << list.item(i)->text();
        return names;
    }
    // A template because the dialogs are separate types that each have a templateFolder member.
    // The folder has to be set before Create, since the tests expect the list to be filled once
    // Create returns.
    template <class Dialog>
    void Open(Dialog& dialog)
    {
        dialog.templateFolder = folder;
        ASSERT_TRUE(dialog.Create());
    }

    QTemporaryDir sandbox;
    QByteArray savedDataHome;
    QString folder;
};

TEST_F(TemplateDialogs, TheListShowsTemplatesWithAPictureOnly)
{
    Touch(QStringLiteral("Plan.clt"));
    Thumbnail(QStringLiteral("Plan.jpg"), Qt::red);
    Touch(QStringLiteral("Bare.clt"));    // no thumbnail of its own
    Touch(QStringLiteral("notes.txt"));   // no template
    // A directory whose name ends like a template's must not be listed either.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("Folder.clt")));
    {
        CPHTemplateDlg chooser;
        Open(chooser);
        EXPECT_EQ(Names(*chooser.List()), QStringList{QStringLiteral("Plan")}); // Bare has no picture at all
    }
    // From here on a template without a picture of its own can fall back on default.jpg, so Bare
    // joins the list. It comes before Plan although Plan was written first.
    Thumbnail(QStringLiteral("default.jpg"), Qt::blue);
    CPHTemplateDlg chooser;
    Open(chooser);
    EXPECT_EQ(Names(*chooser.List()), (QStringList{QStringLiteral("Bare"), QStringLiteral("Plan")}));
    EXPECT_EQ(chooser.List()->currentRow(), 0);
    // Bare wears the default thumbnail, Plan its own.
    EXPECT_GT(qBlue(chooser.Records()[0].picture->GetImage()->pixels.pixel(5, 5)), 200);
    EXPECT_GT(qRed(chooser.Records()[1].picture->GetImage()->pixels.pixel(5, 5)), 200);
    SavePicture(chooser, QStringLiteral("template-chooser"));
}

TEST_F(TemplateDialogs, OkAloneChoosesNothingADoubleClickChoosesTheTemplate)
{
    Touch(QStringLiteral("Plan.clt"));
    Thumbnail(QStringLiteral("Plan.jpg"), Qt::red);
    {
        CPHTemplateDlg chooser;
        Open(chooser);
        // Even with a row selected, OK closes the dialog with IDOK and leaves chosenPath empty. A
        // caller therefore has to look at the path and not only at the result.
        chooser.List()->setCurrentRow(0);
        EXPECT_EQ(Press(chooser, tw::IDOK), tw::IDOK);
        EXPECT_TRUE(chooser.chosenPath.isEmpty());
    }
    CPHTemplateDlg chooser;
    Open(chooser);
    QListWidget* list = chooser.List();
    // The signal is emitted directly, without a mouse event. The dialog is not running modally, so
    // its outcome is read from result().
    emit list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.chosenPath, folder + QStringLiteral("Plan.clt"));
}

TEST_F(TemplateDialogs, SavingRefusesSpecialCharactersAndAsksBeforeOverwritingAnyCase)
{
    {
        // No template yet: the question mark is refused all the same.
        CPTSaveTemplateDlg dialog;
        Open(dialog);
        dialog.ControlAs<QLineEdit>(1349)->setText(QStringLiteral("what?"));
        // IDCANCEL here means that OK was refused: the same dialog takes another name and another
        // OK below.
        EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDCANCEL);
        ASSERT_EQ(modal.boxes.size(), 1u);
        EXPECT_EQ(modal.boxes[0].text, QStringLiteral("파일 이름에 특수문자를 사용할 수 없습니다."));
        // An empty name (blanks only) stays without a word.
        dialog.ControlAs<QLineEdit>(1349)->setText(QStringLiteral("   "));
        EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDCANCEL);
        // Still the one box from the question mark; the blank name added none.
        EXPECT_EQ(modal.boxes.size(), 1u);
    }
    Touch(QStringLiteral("Plan.clt"));
    CPTSaveTemplateDlg dialog;
    Open(dialog);
    SavePicture(dialog, QStringLiteral("template-save"));
    auto* edit = dialog.ControlAs<QLineEdit>(1349);
    edit->setText(QStringLiteral("  PLAN "));
    dialog.ControlAs<QRadioButton>(1347)->setChecked(true);
    // One answer for each of the two OK presses below: No keeps the dialog, Yes lets it finish.
    // The box of the first dialog is still recorded as boxes[0], so the first question here is
    // boxes[1].
    modal.boxAnswers = {tw::IDNO, tw::IDYES};
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDCANCEL);
    ASSERT_EQ(modal.boxes.size(), 2u);
    EXPECT_EQ(modal.boxes[1].text, QStringLiteral("\"PLAN\" 템플릿 이름이 있습니다. 덮어쓰시겠습니까?"));
    EXPECT_EQ(modal.boxes[1].caption, QStringLiteral("템플릿으로 저장"));
    EXPECT_EQ(modal.boxes[1].style, uint32_t(tw::MB_YESNO | tw::MB_ICONWARNING));
    // After No the whole name is selected, ready to be typed over.
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_EQ(Press(dialog, tw::IDOK), tw::IDOK);
    // The blanks are trimmed but the case stays as typed, so the result is PLAN and not the
    // existing file's Plan.
    EXPECT_EQ(dialog.name, QStringLiteral("PLAN"));
    EXPECT_EQ(dialog.extent, 2); // all objects
}

TEST_F(TemplateDialogs, RenameMovesTheTemplateAndItsThumbnailUnderTheNameRules)
{
    Touch(QStringLiteral("Plan.clt"));
    Thumbnail(QStringLiteral("Plan.jpg"), Qt::red);
    CPTSaveTemplateDlg dialog;
    Open(dialog);
    QStringList typed = {QStringLiteral("../escape"), QStringLiteral("  Budget  ")};
    QStringList shownNames;
    // Plays the user in the nested rename dialog. Each showing takes the next entry of typed, so
    // the two OnRename calls use up exactly the two names. The cast to a reference throws if a
    // different dialog turns up.
    modal.dialogHandler = [&](QDialog& shown) {
        auto& rename = dynamic_cast<CPTDlgTemplateRename&>(shown);
        if (!rename.Create())
            return int32_t(tw::IDCANCEL);
        shownNames << rename.ControlAs<QLineEdit>(1350)->text();
        rename.ControlAs<QLineEdit>(1002)->setText(typed.takeFirst());
        return Press(rename, tw::IDOK);
    };
    // A name with a folder separator is refused: the rename dialog stays, and Cancel leaves all alone.
    dialog.OnRename();
    EXPECT_EQ(modal.boxes.size(), 1u);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Plan.clt")));
    dialog.OnRename();
    // The old name was Plan both times, so the refused attempt had changed nothing.
    EXPECT_EQ(shownNames, (QStringList{QStringLiteral("Plan"), QStringLiteral("Plan")}));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("Plan.clt")));
    // The blanks around Budget are trimmed, and the thumbnail moves along with the template, which
    // keeps the pair listed under the new name.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Budget.clt")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Budget.jpg")));
    EXPECT_EQ(Names(*dialog.List()), QStringList{QStringLiteral("Budget")});
    // Joined to the template folder, "../escape" would have landed one level up, directly in the
    // sandbox.
    EXPECT_FALSE(QFileInfo::exists(sandbox.filePath(QStringLiteral("escape.clt"))));
}

TEST_F(TemplateDialogs, DeleteAsksThenTrashesTheTemplateAndKeepsTheListIndex)
{
    // Each template gets its own picture, because without one, and with no default.jpg, it would
    // not be listed.
    for (const char* name : {"A", "B", "C"}) {
        Touch(QString::fromLatin1(name) + QStringLiteral(".clt"));
        Thumbnail(QString::fromLatin1(name) + QStringLiteral(".jpg"), Qt::green);
    }
    CPTSaveTemplateDlg dialog;
    Open(dialog);
    QListWidget* list = dialog.List();
    list->setCurrentRow(1);
    modal.boxAnswers = {tw::IDNO};
    dialog.OnDelete();
    EXPECT_EQ(Names(*list).size(), 3);
    EXPECT_EQ(modal.boxes.back().text, QStringLiteral("\"B\" 템플릿을 삭제하시겠습니까?"));

    modal.boxAnswers = {tw::IDYES};
    dialog.OnDelete();
    EXPECT_EQ(Names(*list), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    // C has moved up into row 1 and is now the current one, so the next delete acts on C.
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("B.clt")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("B.jpg")));

    // The last item gone, nothing is selected.
    modal.boxAnswers = {tw::IDYES};
    dialog.OnDelete();
    EXPECT_EQ(Names(*list), QStringList{QStringLiteral("A")});
    // Row 1 went with C and the selection does not fall back to A, so a further delete cannot hit
    // a template the user never picked.
    EXPECT_EQ(list->currentRow(), -1);
    // With nothing selected, delete does nothing.
    const size_t asked = modal.boxes.size();
    dialog.OnDelete();
    EXPECT_EQ(modal.boxes.size(), asked);
}

TEST_F(TemplateDialogs, TheRenameDialogKeepsAnEmptyNameOpen)
{
    CPTDlgTemplateRename rename;
    rename.currentName = QStringLiteral("Plan");
    ASSERT_TRUE(rename.Create());
    SavePicture(rename, QStringLiteral("template-rename"));
    EXPECT_TRUE(rename.ControlAs<QLineEdit>(1350)->isReadOnly());
    rename.ControlAs<QLineEdit>(1002)->setText(QStringLiteral("   "));
    EXPECT_EQ(Press(rename, tw::IDOK), tw::IDCANCEL);
    // The blanks are trimmed in the field itself, not just in the check. QString compares a null
    // and an empty string as equal.
    EXPECT_EQ(rename.ControlAs<QLineEdit>(1002)->text(), QString());
}

} // namespace
} // namespace dialogtest
