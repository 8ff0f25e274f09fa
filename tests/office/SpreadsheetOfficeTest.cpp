// The spreadsheet export as LibreOffice meets it: the workbook opens and prints with the outline's
// texts, and an old binary workbook made from it comes back as the same map.
#include "interchange/DocumentInterchange.h"
#include "interchange/OfficeConversion.h"
#include "support/InterchangeFixture.h"
#include "support/OfficeRendering.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Both tests start from the same exported map. The folder is a member, so the workbook outlives
// ExportSampleMap and is removed with the fixture.
class SpreadsheetInOffice : public InterchangeFixture {
protected:
    // A map of two roots with children and notes, sent to "map.xlsx".
    QString ExportSampleMap()
    {
        CTopic* plan = Root("계획");
        Child(plan, "Budget")->note = "ask the bank";
        Child(Child(plan, "People"), "Hiring");
        Child(Root("Later", {900, 500}), "Review");
        const QString path = folder.filePath(QStringLiteral("map.xlsx"));
        // Queued before the export, which takes its target path from here and not from its
        // argument.
        modal.fileAnswers.push_back(path);
        Interchange().ExportExcel(QString());
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns a QString.
        EXPECT_TRUE(modal.boxes.empty());
        return path;
    }
    // Gives the text of root n followed by those of its direct children. Deeper topics are left
    // out, and an unknown root gives an empty list.
    std::vector<std::string> RootChildren(int32_t n)
    {
        std::vector<std::string> texts;
        if (CTopic* root = Interchange().FindRootTopic(n)) {
            texts.push_back(Text(root));
            // The list holds untyped pointers, hence the cast back to CTopic.
            for (void* entry : root->children)
                texts.push_back(Text(static_cast<CTopic*>(entry)));
        }
        return texts;
    }

    QTemporaryDir folder;
};

TEST_F(SpreadsheetInOffice, TheExportedWorkbookPrintsWithItsOutline)
{
    TW_SKIP_WITHOUT_LIBREOFFICE();
    const std::optional<testsupport::RenderedDocument> pdf = testsupport::RenderWithLibreOffice(ExportSampleMap());
    ASSERT_TRUE(pdf) << "LibreOffice could not open the workbook";
    EXPECT_EQ(pdf->pages, 1);
    // The Korean text needs fromUtf8; Latin-1 would turn each of its bytes into a separate
    // character.
    for (const char* text : {"계획", "Budget", "ask the bank", "People", "Hiring", "Later", "Review"})
        EXPECT_TRUE(pdf->text.contains(QString::fromUtf8(text))) << text << " in " << pdf->text.toStdString();
}

TEST_F(SpreadsheetInOffice, AnOldBinaryWorkbookIsReadThroughItsConversion)
{
    TW_SKIP_WITHOUT_LIBREOFFICE();
    const QString exported = ExportSampleMap();
    OfficeConversion toOldFormat;
    ASSERT_EQ(toOldFormat.Convert(exported, QStringLiteral("xls")), OfficeConversion::kConverted)
        << toOldFormat.ErrorText().toStdString();
    const QString old = folder.filePath(QStringLiteral("old.xls"));
    // QFile::copy does not overwrite, which is no hindrance here as the folder is new for this
    // test.
    ASSERT_TRUE(QFile::copy(toOldFormat.ConvertedPath(), old));

    Interchange().ImportExcel(old);
    EXPECT_TRUE(modal.boxes.empty());
    // Roots are expected in reverse order of their making: index 1 is the first one, index 0 the
    // later one. Hiring is missing from the list because it is a grandchild.
    EXPECT_EQ(RootChildren(1), (std::vector<std::string>{"계획", "Budget", "People"}));
    EXPECT_EQ(RootChildren(0), (std::vector<std::string>{"Later", "Review"}));
    CTopic* budget = Interchange().FindRootTopic(1)->ChildAt(0);
    EXPECT_EQ(budget->note, "ask the bank");
}

} // namespace
