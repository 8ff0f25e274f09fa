// The Word export opened by LibreOffice: the document converts to PDF with every topic and note.
#include "interchange/WordInterchangeSupport.h"
#include "support/OfficeRendering.h"

namespace wordtest {
namespace {

using WordOfficeTest = WordInterchangeTest;

TEST_F(WordOfficeTest, TheExportedDocumentOpensWithItsOutlineNotesAndLink)
{
    TW_SKIP_WITHOUT_LIBREOFFICE();
    CTopic* root = Root("Plan 2027");
    root->note = "Central note";
    // The note has a Windows line break, so its two lines are looked for separately below; the PDF
    // text need not keep them together. Of the link, the title is expected in print.
    CTopic* budget = AddChild(root, "Budget", "Two lines\r\nof note", {{"www.example.com", "Example site"}});
    AddChild(budget, "Hiring");
    AddChild(root, "계획");
    // A small picture, so that the page count below also covers a document with an embedded image.
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(GivePicture(budget, image));
    const QString path = Export();
    // An empty path means the export failed, and there is nothing to render.
    ASSERT_FALSE(path.isEmpty());
    const std::optional<testsupport::RenderedDocument> pdf = testsupport::RenderWithLibreOffice(path);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->pages, 1);
    for (const char* text : {"Plan 2027", "Central note", "Budget", "Two lines", "of note", "Example site", "Hiring", "계획"})
        EXPECT_TRUE(pdf->text.contains(QString::fromUtf8(text))) << text << " in " << pdf->text.toStdString();
}

} // namespace
} // namespace wordtest
