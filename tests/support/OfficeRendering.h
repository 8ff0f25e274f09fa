#pragma once
// Checking an exported office file the way a user would meet it: LibreOffice opens it and prints it to
// PDF (no repair prompt possible in headless mode: a file it cannot open gives no PDF), and the PDF's
// page count and text are read with poppler's tools. Tests skip where LibreOffice is not installed:
//
//   TW_SKIP_WITHOUT_LIBREOFFICE();
//   const auto pdf = testsupport::RenderWithLibreOffice(path);
//   ASSERT_TRUE(pdf); EXPECT_EQ(pdf->pages, 1); EXPECT_TRUE(pdf->text.contains(u"Topic"));
#include <QString>

#include <optional>

namespace testsupport {

struct RenderedDocument {
    int pages = 0;
    QString text;
};

// Whether LibreOffice (soffice) and poppler's pdfinfo and pdftotext are installed.
bool CanRenderOfficeFiles();
// The file printed to PDF by LibreOffice: its page count and text; nothing when LibreOffice could not
// open or convert it.
std::optional<RenderedDocument> RenderWithLibreOffice(const QString& path);

} // namespace testsupport

#define TW_SKIP_WITHOUT_LIBREOFFICE()                                                                    \
    if (!testsupport::CanRenderOfficeFiles())                                                            \
    GTEST_SKIP() << "LibreOffice (soffice) or poppler-utils is not installed: scripts/office-tests.sh"
