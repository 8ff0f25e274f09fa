// The map sent to the HWP word processor: a document made from the HWP template in which every topic
// is a paragraph in the style of its depth with its hyperlinks as fields, its note a paragraph in the
// note style of its depth and its picture placed before it, saved as an OWPML package.
//
// The two roads differ as the word processor's automation object and its hidden control did: the
// control's road always starts from the installed template, places a root topic's picture after the
// root's paragraph, keeps the hyperlink kind it is given and leaves the final paragraph break.
#include "interchange/DocumentInterchange.h"

#include "app/LoomworkDoc.h"
#include "dialogs/SendToWordDlg.h"
#include "interchange/HwpDocument.h"
#include "interchange/HwpInterchange.h"
#include "interchange/HwpOperations.h"
#include "interchange/OfficeConversion.h"
#include "platform/DesktopServices.h"
#include "platform/TextCodec.h"
#include "platform/WaitCursor.h"
#include "sheet/ObjectKinds.h"
#include "app/LoomworkApp.h"
#include "platform/ResourceStrings.h"

#include <QUrl>

namespace {

constexpr uint32_t kNothingToExportString = 62049;
// The options dialog lists all eighteen styles by number; its rows start at the same numbers.
constexpr int32_t kOfferedStyles = hwp::kStyleCount;


// The writing operations of both roads over the program's HWP document.
class HwpTopicWriter {
public:
    HwpTopicWriter(CDocumentInterchange& interchange, CHwpDocument& document, hwp::Road road)
        : interchange_(interchange), document_(document), road_(road)
    {
    }

    // A root topic of the sheet's top-level list: on the control's road its picture follows its
    // paragraph.
    void WriteRootTopic(CTopic& topic)
    {
        if (road_ == hwp::Road::AutomationObject) {
            WriteTopic(topic);
            return;
        }
        WriteParagraph(topic);
        WritePicture(topic);
        WriteNote(topic);
        WriteHwpTopics(topic.children);
    }

    void WriteHwpTopics(const CObjectList& list)
    {
        for (int32_t i = 0; i < list.GetSize(); ++i)
            if (CTopic* topic = AsTopic(list.ItemAt<CMapObject>(i)))
                WriteTopic(*topic);
    }

private:
    void WriteTopic(CTopic& topic)
    {
        WritePicture(topic);
        WriteParagraph(topic);
        WriteNote(topic);
        WriteHwpTopics(topic.children);
    }

    void WriteParagraph(CTopic& topic)
    {
        const int32_t style = hwp::TopicStyle(topic.depth);
        InsertHwpText(tw::FromAnsi(topic.GetText(false)), style);
        if (interchange_.includeLinks)
            for (const HyperlinkEntry& link : topic.links)
                InsertHwpHyperlink(hwp::kDefaultLinkKind, tw::FromAnsi(link.Location()));
        InsertHwpText(QStringLiteral("\r\n"), style);
    }

    void WritePicture(CTopic& topic)
    {
        if (!interchange_.includePictures)
            return;
        const QString picture = interchange_.MakeTempPicture(&topic);
        if (!picture.isEmpty())
            InsertHwpPicture(picture);
        else
            PasteHwpOleItem(topic);
    }

    void WriteNote(CTopic& topic)
    {
        if (interchange_.includeNotes && !topic.note.empty())
            InsertHwpText(tw::FromAnsi(topic.note) + QStringLiteral("\r\n"), hwp::NoteStyle(topic.depth));
    }

    void InsertHwpText(const QString& text, int32_t style)
    {
        document_.ApplyStyle(style);
        document_.InsertText(text);
    }

    void InsertHwpHyperlink(int32_t kind, const QString& target)
    {
        document_.ApplyStyle(hwp::kLinkStyle);
        document_.InsertHyperlink(hwp::LinkText(target), hwp::LinkCommand(target, hwp::LinkKind(road_, kind, target)));
    }

    void InsertHwpPicture(const QString& file)
    {
        // A picture the document cannot take leaves the topic without one, as an unwritable one does.
        document_.InsertPicture(file);
    }

    // An embedded object went into the document through the clipboard as a live item of its program.
    // This platform keeps embedded objects as stored data only, with no item to hand over, so the
    // topic goes without it.
    void PasteHwpOleItem(CTopic&) {}

    CDocumentInterchange& interchange_;
    CHwpDocument& document_;
    hwp::Road road_;
};

void WriteRootTopics(CDocumentInterchange& interchange, CHwpDocument& document, hwp::Road road)
{
    HwpTopicWriter writer(interchange, document, road);
    const CObjectList& topLevel = interchange.document->sheet.topLevel;
    for (int32_t i = 0; i < topLevel.GetSize(); ++i) {
        if (CTopic* topic = AsTopic(topLevel.ItemAt<CMapObject>(i)))
            writer.WriteRootTopic(*topic);
    }
}

} // namespace

void CDocumentInterchange::ExportHwp(const QString& proposedName)
{
    QWidget* main = AppMainWindow();
    CSendToWordDlg dialog(main);

    QString name = proposedName.isEmpty() ? document->GetTitle() : proposedName;
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
        name.truncate(dot);
    tw::FileChoice choice;
    choice.open = false;
    choice.defaultExtension = QStringLiteral("hwpx");
    choice.fileName = ModernExportPath(name + QStringLiteral(".hwp"));
    choice.filter = tw::ResourceText(hwp::kHwpFilterString);
    choice.overwritePrompt = true;

    if (document->sheet.topLevel.IsEmpty()) {
        tw::Modal().MessageBox(main, tw::ResourceText(kNothingToExportString), QString(), tw::MB_ICONERROR);
        return;
    }
    if (!CanRunHwp())
        return;
    const std::optional<QString> chosen = tw::Modal().ChooseFile(main, choice);
    if (!chosen)
        return;
    const QString target = ModernExportPath(*chosen);

    std::vector<TemplateStyle> styles;
    for (int32_t number = 0; number < kOfferedStyles; ++number)
        styles.push_back(TemplateStyle{QString(), number});
    dialog.SetStyles(styles);
    for (int32_t row = 0; row < kOfferedStyles; ++row)
        dialog.SetRowStyle(row, row);
    dialog.targetKind = CSendToWordDlg::kTargetHwp;
    dialog.expanded = 1;
    dialog.templatePath = hwp::InstalledTemplate();
    dialog.includeLinks = dialog.includeNotes = dialog.includePictures = dialog.runWhenDone = 1;
    if (dialog.DoModal() != tw::IDOK)
        return;
    TakeSendOptions(dialog);

    if (hwp::ActiveRoad() == hwp::Road::Control) {
        ExportHwpByControl(target);
        return;
    }
    tw::WaitCursor wait;
    CHwpDocument hwpDocument;
    if (!hwpDocument.OpenTemplate(dialog.templatePath)) {
        wait.End();
        tw::Modal().MessageBox(main, tw::ResourceText(hwp::kExportFailedString), QString(), tw::MB_ICONERROR);
        return;
    }
    WriteRootTopics(*this, hwpDocument, hwp::Road::AutomationObject);
    // Takes back the break after the last paragraph.
    hwpDocument.DeleteBack();
    const bool saved = hwpDocument.SaveAs(target);
    RemoveTempFiles();
    wait.End();
    if (!saved) {
        tw::Modal().MessageBox(main, tw::ResourceText(hwp::kExportFailedString), tw::ResourceText(hwp::kProductNameString), tw::MB_OK);
        return;
    }
    if (runWhenDone)
        tw::OpenWithDesktop(QUrl::fromLocalFile(target));
}

void CDocumentInterchange::ExportHwpByControl(const QString& target)
{
    QWidget* main = AppMainWindow();
    tw::WaitCursor wait;
    // This road always starts from the installed template, whatever the dialog chose.
    CHwpDocument hwpDocument;
    if (!hwpDocument.OpenTemplate(hwp::InstalledTemplate())) {
        wait.End();
        tw::Modal().MessageBox(main, tw::ResourceText(hwp::kExportFailedString), QString(), tw::MB_ICONERROR);
        return;
    }
    WriteRootTopics(*this, hwpDocument, hwp::Road::Control);
    const bool saved = hwpDocument.SaveAs(target);
    RemoveTempFiles();
    wait.End();
    if (!saved) {
        tw::Modal().MessageBox(main, tw::ResourceText(hwp::kExportFailedString), tw::ResourceText(hwp::kProductNameString), tw::MB_OK);
        return;
    }
    if (runWhenDone)
        tw::OpenWithDesktop(QUrl::fromLocalFile(target));
}
