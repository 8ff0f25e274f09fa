/*
 * Opens saved maps as web documents and checks that each one carries the record's name and
 * description and its tab's code. It is expected to be read-only, in its flag and in its title,
 * exactly where the tab's rights lack "modify".
 */
#include "AppTestSupport.h"

#include "app/LoomworkDoc.h"
#include "app/WebDocumentFiles.h"
#include "platform/TextCodec.h"

namespace apptest {
namespace {

using WebDocument = AppFixture;

TEST_F(WebDocument, AFetchedMapOpensWithItsWebIdentityAndReadOnlyWithoutTheRightToChange)
{
    Install();
    ASSERT_TRUE(Start());
    const QString folder = WebTempFolder(Shell().g_userDataDir);
    ASSERT_FALSE(folder.isEmpty());
    WebFileRecord record;
    record.name = tw::ToAnsi(QStringLiteral("계획"));
    record.share = "1";
    record.description = "quarter";

    const struct {
        const char* what;
        WebTabRecord tab;
        int32_t readOnly;
    } cases[] = {
        {"a tab that allows changes", {"Private", "P1", "modify delete"}, 0},
        {"a shared tab", {"Shared", "S1", "delete"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The tab code names the file, so the two cases use different paths, P1.cld and S1.cld.
        const QString path = SaveClosedMap(folder + QStringLiteral("/%1.cld").arg(QString::fromLatin1(c.tab.code)));
        CLoomworkDoc* document = OpenWebDocument(*Frame(), path, record, c.tab);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->GetWebFileInfo().name, record.name);
        EXPECT_EQ(document->GetWebFileInfo().isPublic, 1);
        EXPECT_EQ(document->GetWebFileInfo().description, "quarter");
        EXPECT_EQ(document->GetWebFileInfo().tabCode, c.tab.code);
        EXPECT_EQ(document->readOnly, c.readOnly);
        // Comparing both ways also catches an editable map whose title wrongly carries the
        // read-only mark.
        EXPECT_EQ(document->GetTitle().endsWith(QStringLiteral("-(읽기전용)")), c.readOnly == 1);
    }
}

} // namespace
} // namespace apptest
