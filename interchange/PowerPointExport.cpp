// The presentation export: the map as a presentation written by our own package code on the installed
// template "default.potx" (or the user's template, or the built-in presentation), one title slide per
// root topic and one slide per child, then opened with the desktop's program when asked.
#include "interchange/DocumentInterchange.h"

#include "app/AppState.h"
#include "app/LoomworkDoc.h"
#include "dialogs/SendToPowerPointDlg.h"
#include "interchange/OfficeConversion.h"
#include "interchange/OfficePackage.h"
#include "interchange/PowerPointDeck.h"
#include "interchange/PowerPointMessages.h"
#include "interchange/PowerPointOutline.h"
#include "interchange/PowerPointReader.h"
#include "platform/DesktopServices.h"
#include "platform/WaitCursor.h"

#include <QFileInfo>
#include <QUrl>

namespace {

using namespace powerpoint;

constexpr uint32_t kPowerPointFilterString = 61611;
constexpr uint32_t kNothingToExportString = 62049;
// The first presentation program version that writes these packages; the exporter answers as one.
constexpr float kOpenXmlPresentationVersion = 12;
const QString kDefaultTemplate = QStringLiteral("Templates/default.potx");

// The parts of the presentation to start from: the template (an old binary one converted first), or
// the built-in presentation; nothing, with why, when the template cannot be read.
std::optional<std::vector<PowerPointPart>> StartingParts(bool useTemplate, const QString& templatePath, QString& error)
{
    if (!useTemplate)
        return DefaultPowerPointParts(PowerPointPackageKind::Presentation);
    OfficeConversion conversion;
    QString path = templatePath;
    // An old binary template (".pot") is converted as an old presentation is.
    if (IsOldOfficeFormat(path) || QFileInfo(path).suffix().compare(QLatin1String("pot"), Qt::CaseInsensitive) == 0) {
        if (conversion.Convert(path, QStringLiteral("pptx")) != OfficeConversion::kConverted) {
            error = conversion.ErrorText();
            return std::nullopt;
        }
        path = conversion.ConvertedPath();
    }
    return ReadPowerPointParts(path, error);
}

} // namespace

bool CDocumentInterchange::CanRunPowerPoint()
{
    // The presentation back end is our own package code: always there.
    return true;
}

void CDocumentInterchange::ExportPowerPoint(const QString& proposedName)
{
    CMapSheet& sheet = document->sheet;
    if (sheet.topLevel.IsEmpty()) {
        tw::Modal().MessageBox(AppMainWindow(), tw::ResourceText(kNothingToExportString), QString(), tw::MB_ICONERROR);
        return;
    }
    if (!CanRunPowerPoint())
        return;
    const QString defaultTemplate = Shell().g_installDir + kDefaultTemplate;
    QString name = proposedName.isEmpty() ? document->GetTitle() : proposedName;
    if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0)
        name.truncate(dot);
    tw::FileChoice choice;
    choice.open = false;
    choice.defaultExtension = QStringLiteral("pptx");
    choice.fileName = name + QStringLiteral(".pptx");
    choice.filter = tw::ResourceText(kPowerPointFilterString);
    choice.overwritePrompt = true;
    const std::optional<QString> chosen = tw::Modal().ChooseFile(AppMainWindow(), choice);
    if (!chosen)
        return;
    const QString target = ModernExportPath(*chosen);

    CSendToPowerPointDlg dialog(AppMainWindow());
    dialog.useTemplate = 1;
    dialog.includeNotes = 1;
    dialog.includePictures = 1;
    dialog.includeLinks = 1;
    dialog.runWhenDone = 1;
    dialog.templatePath = defaultTemplate;
    if (dialog.DoModal() != tw::IDOK)
        return;
    levelStyles.fill(kNoStyle);
    noteStyles.fill(kNoStyle);
    includeNotes = dialog.includeNotes;
    includePictures = dialog.includePictures;
    includeLinks = dialog.includeLinks;
    runWhenDone = dialog.runWhenDone;

    QString error;
    {
        tw::WaitCursor wait;
        presentationVersion = kOpenXmlPresentationVersion;
        tempFiles.clear();
        error = WritePowerPoint(target, dialog.useTemplate != 0, dialog.templatePath);
        RemoveTempFiles();
    }
    if (!error.isEmpty()) {
        tw::Modal().MessageBox(AppMainWindow(), error.left(kMaxErrorText), QString(), tw::MB_ICONERROR);
        return;
    }
    if (runWhenDone)
        tw::OpenWithDesktop(QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()));
}

QString CDocumentInterchange::WritePowerPoint(const QString& target, bool useTemplate, const QString& templatePath)
{
    QString error;
    const std::optional<std::vector<PowerPointPart>> parts = StartingParts(useTemplate, templatePath, error);
    std::optional<PowerPointDeck> deck = parts ? PowerPointDeck::Open(*parts, error) : std::nullopt;
    if (!deck)
        return error;
    PowerPointOutlineOptions options;
    options.includeNotes = includeNotes != 0;
    options.includePictures = includePictures != 0;
    options.includeLinks = includeLinks != 0;
    options.makePicture = [this](CTopic& topic) { return MakeTempPicture(&topic); };
    PowerPointOutlineWriter writer(*deck, options, {levelFontSizes, levelBullets});
    writer.WriteMap(document->sheet.topLevel);
    OfficePackageWriter package;
    for (const PowerPointPart& part : deck->Finish())
        package.Add(part.name, part.bytes);
    if (!package.Commit(target))
        return package.ErrorText();
    return {};
}
