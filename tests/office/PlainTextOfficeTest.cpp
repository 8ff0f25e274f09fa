// The plain-text export opened by LibreOffice, and an old binary document read through the conversion.
#include "interchange/OfficeConversion.h"
#include "interchange/OfficePackage.h"
#include "support/InterchangeFixture.h"
#include "support/OfficeRendering.h"

#include <QFile>
#include <QTemporaryDir>

using OfficeTextTest = InterchangeFixture;

TEST_F(OfficeTextTest, TheTextExportOpensWithItsOutline)
{
    // Comes before any work, as everything below needs an installed LibreOffice.
    TW_SKIP_WITHOUT_LIBREOFFICE();
    QTemporaryDir folder;
    CTopic* root = Root("Plan");
    Child(root, "Budget");
    Child(Child(root, "People"), "Hiring");
    const QString path = folder.filePath(QStringLiteral("plan.txt"));
    Interchange().ExportText(path);
    const std::optional<testsupport::RenderedDocument> pdf = testsupport::RenderWithLibreOffice(path);
    // Stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pages, 1);
    // Each level of the outline is searched by itself, so the check does not depend on indentation
    // or bullets between the texts.
    for (const char* text : {"Plan", "Budget", "People", "Hiring"})
        EXPECT_TRUE(pdf->text.contains(QLatin1String(text))) << text << " in " << pdf->text.toStdString();
}

TEST(OfficeConversionTest, AnOldWordDocumentIsReadThroughItsModernForm)
{
    TW_SKIP_WITHOUT_LIBREOFFICE();
    QTemporaryDir folder;
    const QString text = folder.filePath(QStringLiteral("old.txt"));
    {
        // The inner block ends the life of the QFile, which flushes and closes it before
        // LibreOffice reads the path.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Converted outline\n");
    }
    // LibreOffice itself makes the old binary document the import then meets.
    OfficeConversion makeOld;
    ASSERT_EQ(makeOld.Convert(text, QStringLiteral("doc")), OfficeConversion::kConverted) << makeOld.ErrorText().toStdString();
    ASSERT_TRUE(IsOldOfficeFormat(makeOld.ConvertedPath()));

    // A second converter, so that makeOld keeps naming its .doc while that file is the input here.
    OfficeConversion conversion;
    ASSERT_EQ(conversion.Convert(makeOld.ConvertedPath(), QStringLiteral("docx")), OfficeConversion::kConverted);
    EXPECT_TRUE(conversion.ConvertedPath().endsWith(QLatin1String(".docx")));
    OfficePackageReader package;
    ASSERT_TRUE(package.Open(conversion.ConvertedPath())) << package.ErrorText().toStdString();
    // A .docx is a ZIP package whose body text lies in this part.
    const std::optional<QByteArray> document = package.Read(QStringLiteral("word/document.xml"));
    ASSERT_TRUE(document);
    // The raw XML is searched, so the phrase has to stand unbroken within one run of text.
    EXPECT_TRUE(document->contains("Converted outline"));
}
