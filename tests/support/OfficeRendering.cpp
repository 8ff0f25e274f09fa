/*
 * Turns an office file into a PDF through OfficeConversion, then reads that PDF with two
 * command-line tools: pdfinfo for the page count and pdftotext for the text. Any step that fails
 * ends the call with an empty optional, so a RenderedDocument is never half filled.
 */
#include "support/OfficeRendering.h"

#include "interchange/OfficeConversion.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace testsupport {
namespace {

constexpr int kToolTimeoutMs = 60000;

std::optional<QString> RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // waitForFinished also returns false for a tool that could not be started. One still running
    // at the timeout is killed when process goes out of scope.
    if (!process.waitForFinished(kToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

bool CanRenderOfficeFiles()
{
    return OfficeConversion::IsAvailable() && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

std::optional<RenderedDocument> RenderWithLibreOffice(const QString& path)
{
    OfficeConversion conversion;
    if (conversion.Convert(path, QStringLiteral("pdf")) != OfficeConversion::kConverted)
        return std::nullopt;
    const std::optional<QString> info = RunTool(QStringLiteral("pdfinfo"), {conversion.ConvertedPath()});
    // The final "-" sends the text to standard output, which is what RunTool returns.
    const std::optional<QString> text =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), conversion.ConvertedPath(), QStringLiteral("-")});
    if (!info || !text)
        return std::nullopt;
    // With MultilineOption the ^ matches at the start of each line, so "Pages:   3" in the middle
    // of pdfinfo's output gives 3.
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"),
                                                             QRegularExpression::MultilineOption)
                                              .match(*info);
    if (!pages.hasMatch())
        return std::nullopt;
    return RenderedDocument{pages.captured(1).toInt(), *text};
}

} // namespace testsupport
