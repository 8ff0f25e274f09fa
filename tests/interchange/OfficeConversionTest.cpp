/*
 * Checks which file names count as old Office formats, which name an export gets in their place,
 * and what a conversion answers when LibreOffice is absent or the source file does not exist.
 */
#include "interchange/OfficeConversion.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(OfficeConversion, OldExtensionsAreKnownInAnyCase)
{
    for (const char* name : {"a.doc", "b.PPT", "c.Xls", "/x/y/d.hwp"})
        EXPECT_TRUE(IsOldOfficeFormat(QString::fromLatin1(name))) << name;
    // Only a real extension counts: "doc" has no dot, and in /x/doc/plain the word is a folder.
    for (const char* name : {"a.docx", "b.pptx", "c.txt", "doc", "/x/doc/plain"})
        EXPECT_FALSE(IsOldOfficeFormat(QString::fromLatin1(name))) << name;
}

TEST(OfficeConversion, AnExportNamedWithAnOldExtensionGetsTheModernOne)
{
    struct Case {
        const char* given;
        const char* written;
    };
    // The old extension is replaced in any case, so plan.PPT becomes plan.pptx, and the folder is
    // kept. A modern, foreign or absent extension leaves the path alone.
    const Case cases[] = {{"/t/plan.doc", "/t/plan.docx"}, {"/t/plan.PPT", "/t/plan.pptx"},
                          {"plan.xls", "plan.xlsx"},       {"/t/plan.hwp", "/t/plan.hwpx"},
                          {"/t/plan.docx", "/t/plan.docx"}, {"/t/plan", "/t/plan"},
                          {"/t/doc/plan.txt", "/t/doc/plan.txt"}};
    for (const Case& c : cases)
        EXPECT_EQ(ModernExportPath(QString::fromLatin1(c.given)), QString::fromLatin1(c.written)) << c.given;
}

TEST(OfficeConversion, WithoutLibreOfficeTheAnswerIsNotAvailable)
{
    // An empty search path hides any installed LibreOffice from the conversion.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "");
    QTemporaryDir folder;
    OfficeConversion conversion;
    EXPECT_FALSE(OfficeConversion::IsAvailable());
    EXPECT_EQ(conversion.Convert(folder.filePath(QStringLiteral("x.doc")), QStringLiteral("docx")),
              OfficeConversion::kNotAvailable);
    EXPECT_TRUE(conversion.ConvertedPath().isEmpty());
    // The variable belongs to the whole process, so it is put back for later tests. The checks
    // above are EXPECTs, which do not return early and skip this.
    qputenv("PATH", path);
}

TEST(OfficeConversion, AMissingFileIsAFailure)
{
    // Without LibreOffice the answer would be kNotAvailable, not the kFailed expected here.
    if (!OfficeConversion::IsAvailable())
        GTEST_SKIP() << "LibreOffice is not installed";
    OfficeConversion conversion;
    EXPECT_EQ(conversion.Convert(QStringLiteral("/nonexistent/x.doc"), QStringLiteral("docx")), OfficeConversion::kFailed);
}
