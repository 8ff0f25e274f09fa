// The interchange's commands in the running program: the office import road, the text import from the
// command, from opening and from dropping a file, the send-to-text command and Save As with a text name.
#include "OfficeCommandsTestSupport.h"

#include "app/DocTemplate.h"
#include "app/LoomworkDoc.h"
#include "interchange/DocumentInterchange.h"
#include "model/CommandIds.h"
#include "model/Topic.h"
#include "platform/CommandActions.h"
#include "dialogs/FolderBrowser.h"
#include "platform/TextCodec.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace apptest {
namespace {

// A leading tab makes a line the child of the one above, and the row of dashes ends one root
// topic's tree. This gives two roots, Plan with the child Budget, and People.
constexpr const char* kOutline = "Plan\r\n\tBudget\r\n--------------------\r\nPeople\r\n";

class InterchangeCommands : public OfficeCommandsFixture {
protected:
    // Returns the full path. The file closes as the local QFile goes out of scope, so the bytes
    // are on disk before a caller hands the path on. The open is checked with EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    QString WriteText(const char* name, const QByteArray& bytes)
    {
        const QString path = Path(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The newest document is the last in the template's list. The list must not be empty, so the
    // tests assert the document count before they come here.
    CLoomworkDoc* Newest() const { return app->DocTemplate().Documents().back(); }
    // The outline of kOutline read into the newest document.
    void ExpectOutlineRead(const char* title)
    {
        CLoomworkDoc* document = Newest();
        EXPECT_EQ(RootText(document, 0), "Plan");
        EXPECT_EQ(RootText(document, 1), "People");
        // The title is the file's name without its extension: Outline.txt gives "Outline".
        EXPECT_EQ(document->GetTitle(), QString::fromLatin1(title));
        EXPECT_TRUE(document->IsModified());
    }
};

// Two callbacks stand in for the office back end, so the test sees the order of the steps: canRun
// first, then the file chooser, then the new map and the import into it.
TEST_F(InterchangeCommands, AnImportWhoseBackEndIsMissingAsksNothingAndMakesNothing)
{
    int checks = 0;
    std::vector<QString> imported;
    OfficeImportRoad road;
    road.filterString = 61610;
    road.defaultExtension = QStringLiteral("doc");
    // The question is put before any map exists, so the interchange passed in has no document.
    road.canRun = [&checks](CDocumentInterchange& scratch) {
        ++checks;
        EXPECT_EQ(scratch.document, nullptr);
        return false;
    };
    road.import = [&imported](CDocumentInterchange& interchange, const QString& path) {
        EXPECT_NE(interchange.document, nullptr);
        imported.push_back(path);
    };
    // A refusal has to come before the chooser. No file request may be recorded, and canRun is
    // asked just once.
    EXPECT_EQ(Frame()->RunOfficeImport(road), nullptr);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(modal.fileRequests.empty());
    EXPECT_EQ(DocumentCount(), 0u);

    // With the back end there: the chooser offers the modern and the old file; cancel makes nothing.
    road.canRun = [](CDocumentInterchange&) { return true; };
    // No answer is queued in fileAnswers, which counts as cancelling the chooser.
    EXPECT_EQ(Frame()->RunOfficeImport(road), nullptr);
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_TRUE(modal.fileRequests[0].open);
    EXPECT_EQ(modal.fileRequests[0].defaultExtension, QStringLiteral("doc"));
    // The filter is a chain of label and pattern pairs parted by bars. Only the first pair is
    // compared, as it is the one that must offer both endings.
    EXPECT_TRUE(modal.fileRequests[0].filter.startsWith(QString::fromUtf8("마이크로소프트 워드 파일 (*.docx;*.doc)|*.docx;*.doc|")));
    EXPECT_EQ(DocumentCount(), 0u);

    // No such file is written: the import callback merely notes the path it is given.
    modal.fileAnswers.push_back(Path(QStringLiteral("chosen.docx")));
    CLoomworkDoc* document = Frame()->RunOfficeImport(road);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(DocumentCount(), 1u);
    // One entry in all shows that neither the refused run nor the cancelled one reached the
    // import.
    EXPECT_EQ(imported, std::vector<QString>{Path(QStringLiteral("chosen.docx"))});
}

TEST_F(InterchangeCommands, TheTextImportCommandReadsTheFileIntoANewMap)
{
    // Answers are queued before the command runs, because its dialogs are answered while Run is
    // still under way.
    modal.fileAnswers.push_back(WriteText("Outline.txt", kOutline));
    AcceptStartOffer();
    EXPECT_TRUE(Frame()->Actions().Run(ID_IMPORT_TEXT));
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_EQ(modal.fileRequests[0].defaultExtension, QStringLiteral("txt"));
    EXPECT_EQ(modal.fileRequests[0].filter, QString::fromUtf8("텍스트 파일 (*.txt)|*.txt|모든 파일 (*.*)|*.*||"));
    ASSERT_EQ(DocumentCount(), 1u);
    ExpectOutlineRead("Outline");
}

TEST_F(InterchangeCommands, OpeningOrDroppingATextFileImportsIt)
{
    // The upper-case ending checks that a text file is recognised whatever the case of its
    // extension.
    const QString path = WriteText("opened.TXT", kOutline);
    // Cancelling the template chooser ends it all.
    EXPECT_EQ(Frame()->OpenMap(path), nullptr);
    EXPECT_EQ(DocumentCount(), 0u);

    // This one call serves both the opening and the drop that follows.
    AcceptStartOffer();
    ASSERT_NE(Frame()->OpenMap(path), nullptr);
    ASSERT_EQ(DocumentCount(), 1u);
    ExpectOutlineRead("opened");

    Frame()->OnDropFiles({WriteText("dropped.txt", kOutline)});
    ASSERT_EQ(DocumentCount(), 2u);
    ExpectOutlineRead("dropped");
}

TEST_F(InterchangeCommands, ATextFileWithoutTopicsClosesTheNewMapAgain)
{
    AcceptStartOffer();
    // A separator line alone yields no topic. The result of OpenMap is left unchecked, since what
    // counts is the message and that no map remains after Flush.
    Frame()->OpenMap(WriteText("empty.txt", "--------------------\r\n"));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].caption, QStringLiteral("Thoughtweaver"));
    Flush();
    EXPECT_EQ(DocumentCount(), 0u);
}

// Both roads must write the same bytes. The expected outline passes the central topic's text
// through ToAnsi because the file holds ANSI text, not UTF-8; "Root" is plain ASCII and needs no
// conversion.
TEST_F(InterchangeCommands, SendToTextAndSaveAsTextWriteTheOutlineAndKeepTheDocument)
{
    CLoomworkDoc* document = Frame()->NewMap();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->sheet.AddRootTopic({100, 100, 170, 150}, "Root"));
    const QString title = document->GetTitle();
    // The new map's central topic, then the root added.
    const QByteArray outline = QByteArray::fromStdString(tw::ToAnsi(QString::fromStdString(RootText(document, 0)))) +
                               "\r\n--------------------\r\nRoot\r\n";

    const QString sent = Path(QStringLiteral("sent.txt"));
    modal.fileAnswers.push_back(sent);
    EXPECT_TRUE(Frame()->Actions().Run(ID_SEND_TO_TEXT));
    QFile sentFile(sent);
    ASSERT_TRUE(sentFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(sentFile.readAll(), outline);
    // Sending also opens the written file, as a local file address. Save As adds no further check
    // of this kind.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(sent));

    const QString saved = Path(QStringLiteral("saved.txt"));
    modal.fileAnswers.push_back(saved);
    document->OnFileSaveAs();
    QFile savedFile(saved);
    ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(savedFile.readAll(), outline);
    // The count covers the whole test: one chooser for sending and one for Save As.
    EXPECT_EQ(modal.fileRequests.size(), 2u) << "no second question after the Save As chooser";
    // Writing text is an export. The map keeps its title and its empty path, so it is not tied to
    // saved.txt.
    EXPECT_EQ(document->GetTitle(), title);
    EXPECT_TRUE(document->GetPathName().isEmpty());
}

TEST_F(InterchangeCommands, SaveHtmlWritesThePageIntoTheSecondFolderChosen)
{
    CLoomworkDoc* document = Frame()->NewMap();
    ASSERT_NE(document, nullptr);
    const QString target = Path(QStringLiteral("web"));
    ASSERT_TRUE(QDir().mkpath(target));
    int browsers = 0;
    // The handler answers whatever dialog comes up. Folder browsers get the target folder and are
    // counted; others are cancelled. The casts give both returns the same type, which the lambda's
    // deduced return type requires.
    modal.dialogHandler = [&browsers, target](QDialog& dialog) {
        auto* browser = dynamic_cast<CFolderBrowser*>(&dialog);
        if (!browser)
            return int32_t(tw::IDCANCEL);
        ++browsers;
        browser->SelectFolder(target);
        browser->accept();
        return int32_t(tw::IDOK);
    };
    EXPECT_TRUE(Frame()->Actions().Run(ID_SAVE_AS_WEB_PAGE));
    EXPECT_EQ(browsers, 2) << "the template folder, then the target folder";
    // completeBaseName cuts only the last ending, so a title such as "Map(1).cld" gives the page
    // name "Map(1)".
    const QString name = QFileInfo(document->GetTitle()).completeBaseName();
    QFile page(target + QLatin1Char('/') + name + QStringLiteral(".html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
    const QString html = QString::fromUtf8(page.readAll());
    // The closing tag is left out of the comparison, so the item may go on after the topic's text,
    // for instance with a nested list.
    EXPECT_TRUE(html.contains(QStringLiteral("<li>") + QString::fromStdString(RootText(document, 0))));
    EXPECT_TRUE(QFile::exists(target + QLatin1Char('/') + name + QStringLiteral(".png")));
    EXPECT_TRUE(modal.boxes.empty());
}

} // namespace
} // namespace apptest
