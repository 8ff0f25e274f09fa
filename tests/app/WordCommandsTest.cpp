// The Word commands in the running program: sending the map to a document and importing one into a
// new map, the send-to dialog accepted as it opens.
#include "AppTestSupport.h"

#include "app/DocTemplate.h"
#include "app/LoomworkDoc.h"
#include "model/CommandIds.h"
#include "model/Topic.h"
#include "platform/CommandActions.h"
#include "platform/TextCodec.h"
#include "support/WordDocuments.h"

#include <QDir>
#include <QFile>

namespace apptest {
namespace {

// Starts the program with the Word template installed and replaces the desktop's way of opening
// files with a recorder, so the tests can check what would be opened without any word processor
// starting.
class WordCommands : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Install();
        // The export starts from the installed template.
        ASSERT_TRUE(QDir(installDir).mkpath(QStringLiteral("Templates")));
        ASSERT_TRUE(QFile::copy(StagedFile(QStringLiteral("Templates/default.dotx")),
                                installDir + QStringLiteral("/Templates/default.dotx")));
        ASSERT_TRUE(Start());
        // Returning true reports the document as opened. The function holds a pointer to this
        // fixture, so TearDown removes it first.
        tw::SetDesktopOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        AcceptStartOffer();
    }
    void TearDown() override
    {
        tw::SetDesktopOpener({});
        AppFixture::TearDown();
    }
    // A missing topic gives a text of its own, so a comparison fails readably where a null pointer
    // would otherwise be used.
    static std::string TextOf(const CTopic* topic)
    {
        return topic ? tw::FromAnsi(topic->GetText(false)).toStdString() : "<none>";
    }

    // The addresses handed to the desktop, in the order they came.
    std::vector<QUrl> opened;
};

TEST_F(WordCommands, SendToWordWritesTheDocumentAndOpensIt)
{
    CLoomworkDoc* document = Frame()->NewMap();
    ASSERT_NE(document, nullptr);
    const QString sent = Path(QStringLiteral("sent.docx"));
    // Queued before the command runs, since the command asks for the file name itself.
    modal.fileAnswers.push_back(sent);
    EXPECT_TRUE(Frame()->Actions().Run(ID_SEND_TO_WORD));
    EXPECT_TRUE(QFile::exists(sent));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(sent));
}

TEST_F(WordCommands, ImportFromWordReadsTheChosenDocumentIntoANewMap)
{
    const QString path = Path(QStringLiteral("outline.docx"));
    // Style ids S2 and S3 belong to the second and third names, Central Title and Level 1, so Plan
    // becomes the root topic and Budget its child.
    ASSERT_TRUE(testsupport::WriteWordPackage(
        path, testsupport::WordStylesXml({QStringLiteral("Normal"), QStringLiteral("Central Title"), QStringLiteral("Level 1")}),
        testsupport::WordDocumentXml("<w:p><w:pPr><w:pStyle w:val=\"S2\"/></w:pPr><w:r><w:t>Plan</w:t></w:r></w:p>"
                                     "<w:p><w:pPr><w:pStyle w:val=\"S3\"/></w:pPr><w:r><w:t>Budget</w:t></w:r></w:p>")));
    modal.fileAnswers.push_back(path);
    EXPECT_TRUE(Frame()->Actions().Run(ID_IMPORT_WORD));
    ASSERT_EQ(modal.fileRequests.size(), 1u);
    EXPECT_TRUE(modal.fileRequests[0].filter.contains(QStringLiteral("*.docx")));
    const auto& documents = app->DocTemplate().Documents();
    ASSERT_EQ(documents.size(), 1u);
    CLoomworkDoc* document = documents.back();
    const auto* root = static_cast<const CTopic*>(document->sheet.GetRootTopic(0));
    EXPECT_EQ(TextOf(root), "Plan");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->children.GetSize(), 1);
    EXPECT_EQ(TextOf(root->ChildAt(0)), "Budget");
    // The title comes from the root topic and not from the file name, outline.docx.
    EXPECT_EQ(document->GetTitle(), QStringLiteral("Plan"));
    EXPECT_TRUE(document->IsModified());
}

} // namespace
} // namespace apptest
