// The folder browser: typed paths checked name by name, missing folders made after a question, and
// folders that cannot be made reported.
#include "DialogTestSupport.h"

#include "dialogs/FolderBrowser.h"
#include "support/FileSystemGuards.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

namespace dialogtest {
namespace {

// Gives each test its own empty temporary folder. Path only joins a name to it and creates
// nothing, so a test can first ask whether a folder exists.
class FolderBrowserTest : public DialogFixture {
protected:
    QString Path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QTemporaryDir dir;
};

TEST_F(FolderBrowserTest, FolderNamesAreCheckedOneByOne)
{
    struct Case {
        const char* name;
        bool valid;
    };
    // Spaces and Korean are fine inside a name. A leading space or dot, a closing dot, a tab, a
    // backslash and characters such as : * ? | < make it invalid, as does an empty name.
    const Case names[] = {{"web", true},      {"a b", true},    {"", false},     {" lead", false}, {"trail.", false},
                          {".hidden", false}, {"tab\t", false}, {"a:b", false},  {"a*b", false},   {"a?b", false},
                          {"a|b", false},     {"a<b", false},   {"a\\b", false}, {"한글", true}};
    for (const Case& c : names)
        EXPECT_EQ(IsValidFolderName(QString::fromUtf8(c.name)), c.valid) << c.name;

    // The second argument chooses between checking alone (true) and creating the folders (false).
    EXPECT_EQ(CreateFolderPath(QString(), true), FOLDER_INVALID);
    EXPECT_EQ(CreateFolderPath(QStringLiteral("relative/path"), true), FOLDER_INVALID);
    EXPECT_EQ(CreateFolderPath(QStringLiteral("/"), false), FOLDER_DONE);
    // "x" is a valid name and comes first, but "bad." ends in a dot. The whole path is checked
    // before the first folder is made, so a refused path leaves nothing half built.
    EXPECT_EQ(CreateFolderPath(Path(QStringLiteral("x/bad./y")), false), FOLDER_INVALID);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("x")))); // nothing made before an invalid name
    EXPECT_EQ(CreateFolderPath(Path(QStringLiteral("only/checked")), true), FOLDER_DONE);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("only"))));
    // A closing separator names the same folder.
    EXPECT_EQ(CreateFolderPath(Path(QStringLiteral("closed/")), false), FOLDER_DONE);
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("closed"))).isDir());
}

TEST_F(FolderBrowserTest, ATypedMissingPathIsMadeAfterOneQuestion)
{
    CFolderBrowser browser(QStringLiteral("웹파일을 저장할 폴더를 선택하십시오."), QStringLiteral("폴더"), dir.path());
    EXPECT_EQ(browser.PathEdit()->text(), dir.path());
    SavePicture(browser, QStringLiteral("folder-browser"));
    const QString wanted = Path(QStringLiteral("one/two"));
    modal.boxAnswers = {tw::IDYES};
    // Plays the user while DoModal runs: it types the path and presses OK. The queued Yes answers
    // the question that this click brings up.
    modal.dialogHandler = [&](QDialog&) {
        browser.PathEdit()->setText(wanted);
        browser.OkButton()->click();
        return tw::IDOK;
    };
    EXPECT_EQ(browser.DoModal(), 1);
    EXPECT_EQ(browser.GetPath(), wanted);
    EXPECT_TRUE(QFileInfo(wanted).isDir());
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_TRUE(modal.boxes[0].text.contains(QStringLiteral("does not exist")));

    // An existing folder is taken without a question; No keeps the browser open.
    CFolderBrowser again(QString(), QString(), dir.path());
    again.PathEdit()->setText(Path(QStringLiteral("three")));
    again.OkButton()->click();
    // Rejected is also the value a QDialog starts with, so this shows that the click did not
    // accept the browser, which can then be used again below.
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("three"))));
    again.PathEdit()->setText(wanted);
    again.OkButton()->click();
    EXPECT_EQ(again.result(), QDialog::Accepted);
    // One question came from the first browser and one for "three"; the existing folder added
    // none.
    EXPECT_EQ(modal.boxes.size(), 2u);
}

TEST_F(FolderBrowserTest, AFolderWhereTheUserMayNotWriteIsRefused)
{
    const QString locked = Path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    const UnwritableFolder guard(locked);
    // Where the folder stays writable the refusal cannot be brought about, so the test is skipped
    // instead of failing.
    if (!guard.IsSet())
        GTEST_SKIP() << "the folder cannot be made unwritable here";
    // The name "inner" is valid, so the result differs from FOLDER_INVALID: the path is well
    // formed but the folder could not be made.
    EXPECT_EQ(CreateFolderPath(locked + QStringLiteral("/inner"), false), FOLDER_NOT_CREATED);

    CFolderBrowser browser(QString(), QString(), dir.path());
    modal.boxAnswers = {tw::IDYES};
    browser.PathEdit()->setText(locked + QStringLiteral("/inner"));
    browser.OkButton()->click();
    EXPECT_EQ(browser.result(), QDialog::Rejected);
    // First comes the question, answered with Yes, then the warning that the folder could not be
    // made.
    ASSERT_EQ(modal.boxes.size(), 2u);
    EXPECT_TRUE(modal.boxes[1].text.contains(QStringLiteral("can not be created")));
    EXPECT_EQ(modal.boxes[1].style, tw::MB_ICONWARNING);
}

TEST_F(FolderBrowserTest, AnEmptyPathCannotBeAccepted)
{
    CFolderBrowser browser(QString(), QString(), dir.path());
    EXPECT_TRUE(browser.OkButton()->isEnabled());
    browser.PathEdit()->clear();
    // QLineEdit sends textEdited for edits by the user and not for clear(), so the signal is sent
    // by hand. The key press below sends it by itself.
    emit browser.PathEdit()->textEdited(QString());
    EXPECT_FALSE(browser.OkButton()->isEnabled());
    QTest::keyClicks(browser.PathEdit(), QStringLiteral("/"));
    EXPECT_TRUE(browser.OkButton()->isEnabled());
}

} // namespace
} // namespace dialogtest
