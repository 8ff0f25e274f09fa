// The map written as a word-processing document (.docx): each topic a paragraph in the style chosen for
// its depth, its note after it in the note style of that depth, its picture at the start of its
// paragraph and its first hyperlink at the end, on the styles of a template.
#include "interchange/DocumentInterchange.h"

#include "app/AppState.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/MainFrame.h"
#include "dialogs/HyperlinkDlg.h"
#include "dialogs/SendToWordDlg.h"
#include "interchange/OfficeConversion.h"
#include "interchange/OfficePackage.h"
#include "interchange/WordDocumentReader.h"
#include "platform/WaitCursor.h"
#include "interchange/WordDocumentWriter.h"
#include "interchange/WordPackage.h"
#include "model/Topic.h"
#include "platform/DesktopServices.h"
#include "platform/Geometry.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {

constexpr uint32_t kNothingToSendString = 62049;
constexpr uint32_t kCannotStartWordString = 62174;
constexpr uint32_t kSendingFailedString = 61667;
constexpr uint32_t kWordFilterString = 61610;
constexpr char kDefaultTemplate[] = "Templates/default.dotx";
// Pictures go into their paragraph this wide, their height in proportion.
constexpr int32_t kPictureWidthPt = 60;

// The export's failure with what went wrong, when that is known.
QString FailureText(const QString& detail)
{
    const QString text = tw::ResourceText(kSendingFailedString);
    return detail.isEmpty() ? text : text + QStringLiteral("\n\n") + detail;
}

// The address a link goes to from the document: a web address without a scheme gets one, a location
// relative to the map's file is taken from the map's folder.
QString WordLinkAddress(const HyperlinkEntry& link, const QString& mapPath)
{
    QString address = tw::FromAnsi(link.Location());
    if (address.startsWith(QLatin1Char('.')) && !mapPath.isEmpty()) {
        address = CHyperlinkDlg::AbsoluteForm(QFileInfo(mapPath).absolutePath(), address);
    } else if (address.startsWith(QLatin1String("www"), Qt::CaseInsensitive)) {
        address = QStringLiteral("http://%1").arg(address);
    }
    return address;
}

} // namespace

bool CDocumentInterchange::CanRunWord()
{
    // The documents are written and read by the program itself.
    return true;
}

void CDocumentInterchange::ExportWord(const QString& proposedName)
{
    if (!document)
        return;
    // The proposed name: everything from the first dot on goes.
    QString name = proposedName.isEmpty() ? document->GetTitle() : proposedName;
    name = name.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".docx");
    if (document->sheet.topLevel.GetSize() == 0) {
        AppMessageBox(tw::ResourceText(kNothingToSendString), tw::MB_ICONERROR);
        return;
    }
    if (!CanRunWord())
        return;
    QWidget* owner = TheApp() ? TheApp()->MainFrame() : nullptr;
    tw::FileChoice choice;
    choice.open = false;
    choice.defaultExtension = QStringLiteral("docx");
    choice.fileName = name;
    choice.filter = tw::ResourceText(kWordFilterString);
    choice.overwritePrompt = true;
    const std::optional<QString> chosen = tw::Modal().ChooseFile(owner, choice);
    if (!chosen)
        return;
    const QString target = ModernExportPath(QFileInfo(*chosen).absoluteFilePath());

    // The styles of the installed template, mapped to the rows by their names.
    const QString defaultTemplate = Shell().g_installDir + QLatin1String(kDefaultTemplate);
    CSendToWordDlg dialog(owner);
    {
        tw::WaitCursor wait;
        dialog.templatePath = defaultTemplate;
        if (!dialog.ReadTemplateStyles())
            return;
    }
    dialog.expanded = 1;
    dialog.includeLinks = dialog.includeNotes = dialog.includePictures = dialog.runWhenDone = 1;
    if (dialog.DoModal() != tw::IDOK)
        return;
    TakeSendOptions(dialog);

    QString failure;
    {
        tw::WaitCursor wait;
        failure = WriteWordDocument(dialog.templatePath, target);
        RemoveTempFiles();
    }
    if (!failure.isNull()) {
        AppMessageBox(failure, tw::MB_ICONERROR);
        return;
    }
    if (runWhenDone && !tw::OpenWithDesktop(QUrl::fromLocalFile(target)))
        AppMessageBox(tw::ResourceText(kCannotStartWordString), tw::MB_ICONERROR);
}

QString CDocumentInterchange::WriteWordDocument(const QString& templatePath, const QString& target)
{
    OfficeConversion conversion;
    OfficePackageReader templatePackage;
    QString error;
    if (wordml::OpenWordFile(templatePath, conversion, templatePackage, error) != wordml::OpenResult::kOpened)
        return FailureText(error);
    const std::optional<std::vector<WordStyle>> styles = ReadPackageStyles(templatePackage);
    if (!styles)
        return FailureText(templatePackage.ErrorText());
    tempFiles.clear();
    WordDocumentWriter writer(*styles);
    for (int32_t i = 0; i < document->sheet.topLevel.GetSize(); ++i) {
        auto* object = document->sheet.topLevel.ItemAt<CMapObject>(i);
        if (object && object->kind == KIND_TOPIC && !WriteWordTopic(writer, *static_cast<CTopic*>(object)))
            return FailureText(writer.ErrorText());
    }
    if (!writer.Write(templatePackage, target))
        return FailureText(writer.ErrorText());
    return {};
}

bool CDocumentInterchange::WriteWordTopic(WordDocumentWriter& writer, CTopic& topic)
{
    const size_t level = std::min<size_t>(topic.depth, kStyleLevels - 1);
    const int32_t style = levelStyles[level];
    // No style for the depth: the topic stays out with everything below it.
    if (style < 0)
        return true;
    const QString picture = includePictures ? MakeTempPicture(&topic) : QString();
    const std::vector<HyperlinkEntry>* links = includeLinks ? &topic.links : nullptr;
    if (!WriteWordParagraph(writer, style, tw::FromAnsi(topic.GetText(false)), picture, links))
        return false;
    if (includeNotes && !topic.note.empty() && noteStyles[level] >= 0) {
        // Each line of the note is a paragraph of its own.
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        for (const QString& line : tw::FromAnsi(topic.note).split(lineBreak))
            if (!WriteWordParagraph(writer, noteStyles[level], line, {}, nullptr))
                return false;
    }
    for (int32_t i = 0; i < topic.children.GetSize(); ++i)
        if (CTopic* child = topic.ChildAt(i); child && !WriteWordTopic(writer, *child))
            return false;
    return true;
}

bool CDocumentInterchange::WriteWordParagraph(WordDocumentWriter& writer, int32_t style, const QString& text,
                                              const QString& picture, const std::vector<HyperlinkEntry>* links)
{
    std::optional<WordDocumentWriter::Picture> inserted;
    if (!picture.isEmpty()) {
        // Scaled to the paragraph's picture width; a picture that cannot be measured stays out.
        inserted = WordDocumentWriter::MeasurePicture(picture);
        if (inserted) {
            inserted->heightPt = std::max(1, tw::MulDiv(inserted->heightPt, kPictureWidthPt, inserted->widthPt));
            inserted->widthPt = kPictureWidthPt;
        }
    }
    std::optional<WordDocumentWriter::Link> link;
    if (links && !links->empty()) {
        const HyperlinkEntry& first = links->front();
        const QString address = WordLinkAddress(first, document->GetPathName());
        const QString description = tw::FromAnsi(first.Description());
        // A link shows its description, or its address when it has none.
        link = WordDocumentWriter::Link{StoredAddress(address), description.isEmpty() ? address : description};
    }
    return writer.AddParagraph(style, text, inserted, link);
}
