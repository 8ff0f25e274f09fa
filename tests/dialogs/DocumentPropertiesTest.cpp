// The document properties sheet: the file's details, the information texts and what OK writes back.
#include "DialogTestSupport.h"

#include "app/LoomworkDoc.h"
#include "dialogs/FileInfoPage.h"
#include "dialogs/FileInfoSheet.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace dialogtest {
namespace {

// Each test starts from a document that has no path yet but carries a version and two information
// texts. The tests follow one path: LoadFromDocument fills the sheet, Create builds the page's
// controls, and those controls are read or edited by their number. A sheet is then closed with
// accept or reject, and the document is compared with a copy or with expected texts.
class DocumentProperties : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        document.file.header.version = 2007.0f;
        document.file.infoStrings[DocumentFileData::TITLE] = "Plan";
        document.file.infoStrings[DocumentFileData::AUTHOR] = "Kim";
    }

    // A saved file of that many bytes as the document's file.
    void SaveFileOfSize(qint64 bytes)
    {
        const QString path = folder.filePath(QStringLiteral("plan.cld"));
        QFile file(path);
        // ASSERT_TRUE leaves the function it stands in with a plain return, so this helper has to
        // return void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // resize gives the file its length without any content, which is enough because the tests
        // look at size, name, folder and time.
        ASSERT_TRUE(file.resize(bytes));
        file.close();
        // The path is what ties the document to the file on disk; without one the sheet leaves the
        // file fields empty.
        document.SetPathName(path, false);
    }

    // Tries the control as a label, then as a one-line edit, and takes what is left as a
    // multi-line edit. The number must therefore belong to one of these three kinds, because the
    // last cast is used without a check.
    QString Shown(CPSFileInfoSheet& sheet, uint32_t id)
    {
        QWidget* control = sheet.InfoPage().Control(id);
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text();
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            return edit->text();
        return qobject_cast<QPlainTextEdit*>(control)->toPlainText();
    }

    QTemporaryDir folder;
    CLoomworkDoc document;
};

TEST_F(DocumentProperties, SizesShowInKilobytesBelowAMegabyteAndInMegabytesFrom)
{
    // The unit follows from the byte count before rounding: 1,048,575 / 1024 is 1023.999, which
    // rounds to 1024.00 but stays in KByte because the count is one byte short of a megabyte.
    // Likewise 999 / 1024 is 0.9756 and shows as 0.98.
    const struct {
        uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0.00 KByte ( 0 Bytes )"},
        {999, "0.98 KByte ( 999 Bytes )"},
        {1536, "1.50 KByte ( 1,536 Bytes )"},
        {1048575, "1024.00 KByte ( 1,048,575 Bytes )"},
        {2097152, "2.00 MB ( 2,097,152 Bytes )"},
        // Only the low 32 bits are counted.
        {(uint64_t(1) << 32) + 1536, "1.50 KByte ( 1,536 Bytes )"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPSFileInfo::SizeText(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

TEST_F(DocumentProperties, ShowsTheSavedFilesDetailsAndTheTexts)
{
    // The file has to exist before LoadFromDocument, which takes the size, name, folder and time
    // from it.
    SaveFileOfSize(1536);
    CPSFileInfoSheet sheet(QStringLiteral("문서 정보"));
    sheet.LoadFromDocument(document);
    ASSERT_TRUE(sheet.InfoPage().Create());
    EXPECT_EQ(Shown(sheet, 1011), QStringLiteral("1.50 KByte ( 1,536 Bytes )"));
    EXPECT_EQ(Shown(sheet, 1015), QStringLiteral("2007"));
    EXPECT_EQ(Shown(sheet, 1012), QStringLiteral("Thoughtweaver"));
    EXPECT_EQ(Shown(sheet, 1020), QStringLiteral("plan.cld"));
    // The folder is shown with its closing separator, whereas QTemporaryDir gives the path without
    // one.
    EXPECT_EQ(Shown(sheet, 1010), folder.path() + QLatin1Char('/'));
    EXPECT_EQ(Shown(sheet, 1054), QStringLiteral("Plan"));
    EXPECT_EQ(Shown(sheet, 1058), QStringLiteral("Kim"));
    // The written time names its weekday among the seven of the resources.
    const QString written = Shown(sheet, 1014);
    // The file is written while the test runs, so the pattern fixes the form and not the moment: a
    // single character before 요일 stands for the weekday. There is no end anchor, so more text may
    // follow the seconds and the space.
    EXPECT_TRUE(written.contains(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d .요일, \\d\\d:\\d\\d:\\d\\d "))))
        << written.toStdString();
    SavePicture(sheet, QStringLiteral("document-properties"));
}

TEST_F(DocumentProperties, AMapNeverSavedShowsNoFileDetails)
{
    CPSFileInfoSheet sheet(QStringLiteral("문서 정보"));
    sheet.LoadFromDocument(document);
    ASSERT_TRUE(sheet.InfoPage().Create());
    // These fields describe a file on disk. The version checked below comes from the document's
    // own header and is shown even without a file.
    for (uint32_t id : {1009u, 1010u, 1011u, 1013u, 1014u, 1020u})
        EXPECT_TRUE(Shown(sheet, id).isEmpty()) << id;
    EXPECT_EQ(Shown(sheet, 1015), QStringLiteral("2007"));
}

TEST_F(DocumentProperties, VersionsNoWholeNumberHoldsShowAsZero)
{
    // Converting a float to an integer type that cannot hold it is undefined in C++, so such
    // values must be caught before the conversion. 1e20 is finite but beyond 64 bits, which end
    // near 1.8e19.
    for (float version : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e20f}) {
        document.file.header.version = version;
        // The page is loaded directly and its version text read from the field, so no sheet or
        // control is needed here.
        CPSFileInfo page;
        page.Load(QString(), document.file);
        EXPECT_EQ(page.version, QStringLiteral("0")) << version;
    }
}

TEST_F(DocumentProperties, OkWritesTheTextsBackAndAlwaysCountsAsAChange)
{
    // A full copy, so the comparison after the first OK covers the whole file data and not just
    // the texts on the page.
    const DocumentFileData before = document.file;
    {
        CPSFileInfoSheet sheet(QStringLiteral("문서 정보"));
        sheet.LoadFromDocument(document);
        ASSERT_TRUE(sheet.InfoPage().Create());
        sheet.accept();
        ASSERT_EQ(sheet.result(), QDialog::Accepted);
        // Nothing was changed, yet the document is to be marked modified.
        EXPECT_TRUE(sheet.SaveToDocument(document));
        EXPECT_EQ(document.file, before);
    }
    CPSFileInfoSheet sheet(QStringLiteral("문서 정보"));
    sheet.LoadFromDocument(document);
    ASSERT_TRUE(sheet.InfoPage().Create());
    // Three kinds of edit are written back together: a cleared title, a Korean one-line text and a
    // text with a line break. The author is left untouched to show that it survives.
    sheet.InfoPage().ControlAs<QLineEdit>(1054)->clear();
    sheet.InfoPage().ControlAs<QLineEdit>(1056)->setText(QStringLiteral("기획부"));
    sheet.InfoPage().ControlAs<QPlainTextEdit>(1057)->setPlainText(QStringLiteral("첫 줄\n둘째 줄"));
    sheet.accept();
    EXPECT_TRUE(sheet.SaveToDocument(document));
    EXPECT_EQ(document.file.infoStrings[DocumentFileData::TITLE], "");
    // The information texts are kept as ANSI bytes, so Korean has to be decoded before it is
    // compared. "Kim" below is plain ASCII and can be compared as it is.
    EXPECT_EQ(tw::FromAnsi(document.file.infoStrings[DocumentFileData::DEPARTMENT]), QStringLiteral("기획부"));
    EXPECT_EQ(tw::FromAnsi(document.file.infoStrings[DocumentFileData::DESCRIPTION]), QStringLiteral("첫 줄\n둘째 줄"));
    EXPECT_EQ(document.file.infoStrings[DocumentFileData::AUTHOR], "Kim");
}

TEST_F(DocumentProperties, CancelLeavesTheDocumentAlone)
{
    const DocumentFileData before = document.file;
    CPSFileInfoSheet sheet(QStringLiteral("문서 정보"));
    sheet.LoadFromDocument(document);
    ASSERT_TRUE(sheet.InfoPage().Create());
    // The edit goes to the control alone. The document stays equal to the copy because nothing is
    // written to it before SaveToDocument.
    sheet.InfoPage().ControlAs<QLineEdit>(1054)->setText(QStringLiteral("changed"));
    sheet.reject();
    EXPECT_EQ(document.file, before);
}

TEST_F(DocumentProperties, TheFileNameFieldGivesTheFocusBack)
{
    SaveFileOfSize(10);
    CPSFileInfoSheet sheet(QStringLiteral("문서 정보"));
    sheet.LoadFromDocument(document);
    sheet.show();
    // Qt gives the keyboard focus to widgets of the active window, so the focus checks mean
    // something only once the sheet is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    QWidget* keywords = sheet.InfoPage().Control(1055);
    keywords->setFocus();
    QCoreApplication::processEvents();
    // Fixes the starting point; without it the last check could not show that the focus came back
    // to where it was.
    ASSERT_EQ(QApplication::focusWidget(), keywords);
    sheet.InfoPage().Control(1020)->setFocus();
    // The focus is checked after pending events have run, so the field may hand it back either at
    // once or through a queued event.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), keywords);
}

} // namespace
} // namespace dialogtest
