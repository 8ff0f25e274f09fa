// The spreadsheet's commands in the running program: a map sent to a workbook, and a new map read
// from one.
#include "OfficeCommandsTestSupport.h"

#include "app/DocTemplate.h"
#include "app/LoomworkDoc.h"
#include "model/CommandIds.h"
#include "model/Topic.h"
#include "platform/CommandActions.h"
#include "platform/TextCodec.h"

#include <QFile>

namespace apptest {
namespace {

class SpreadsheetCommands : public OfficeCommandsFixture {};

TEST_F(SpreadsheetCommands, AMapSentToAWorkbookComesBackAsANewMap)
{
    CLoomworkDoc* sent = Frame()->NewMap();
    ASSERT_NE(sent, nullptr);
    ASSERT_TRUE(sent->sheet.AddRootTopic({100, 100, 170, 150}, "Second"));
    // Read from the map instead of written out here, so the test doesn't depend on the wording a
    // new map gets.
    const std::string central = RootText(sent, 0);

    const QString workbook = Path(QStringLiteral("sent.xlsx"));
    // File dialogs are answered from this list, so the answer has to be there before the command
    // runs.
    modal.fileAnswers.push_back(workbook);
    EXPECT_TRUE(Frame()->Actions().Run(ID_SEND_TO_EXCEL));
    ASSERT_TRUE(QFile::exists(workbook));
    // Sending also opens the finished workbook, exactly once.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(workbook));

    modal.fileAnswers.push_back(workbook);
    EXPECT_TRUE(Frame()->Actions().Run(ID_IMPORT_EXCEL));
    ASSERT_EQ(modal.fileRequests.size(), 2u);
    EXPECT_TRUE(modal.fileRequests[1].open);
    EXPECT_TRUE(modal.fileRequests[1].filter.contains(QStringLiteral("*.xlsx;*.xls")));
    // Importing leaves the sent map open and adds a second document.
    ASSERT_EQ(DocumentCount(), 2u);
    CLoomworkDoc* read = app->DocTemplate().Documents().back();
    EXPECT_EQ(RootText(read, 0), central);
    EXPECT_EQ(RootText(read, 1), "Second");
    // The map was read from a workbook and not from a map file, so it counts as unsaved.
    EXPECT_TRUE(read->IsModified());
    EXPECT_TRUE(modal.boxes.empty());
}

// The name has the right ending but the content is plain text, so only reading the file can turn
// it down. One box tells the user.
TEST_F(SpreadsheetCommands, AFileThatIsNoWorkbookClosesTheNewMapAgain)
{
    const QString path = Path(QStringLiteral("not a workbook.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain words");
    file.close();

    modal.fileAnswers.push_back(path);
    EXPECT_TRUE(Frame()->Actions().Run(ID_IMPORT_EXCEL));
    ASSERT_EQ(modal.boxes.size(), 1u);
    // The new map is closed while events are handled, so the count is right only after this.
    Flush();
    EXPECT_EQ(DocumentCount(), 0u);
}

} // namespace
} // namespace apptest
