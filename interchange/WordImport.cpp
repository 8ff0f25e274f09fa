// A new map built from a word-processing document: the user maps the document's styles to topic
// levels and note levels, and each paragraph becomes root topics, child topics or a note by its style;
// the hyperlinks of a paragraph go into its topic's links.
#include "interchange/DocumentInterchange.h"

#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "app/MainFrame.h"
#include "dialogs/SendToWordDlg.h"
#include "interchange/OfficeConversion.h"
#include "interchange/OfficePackage.h"
#include "platform/WaitCursor.h"
#include "interchange/WordDocumentReader.h"
#include "interchange/WordPackage.h"
#include "model/CommandIds.h"
#include "model/Topic.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "sheet/MapSheet.h"

#include <algorithm>

namespace {

constexpr uint32_t kCannotStartWordString = 62174;
constexpr uint32_t kImportFailedString = 61665;
constexpr uint32_t kUntitledTopicString = 61625;
constexpr std::string_view kCrLf = "\r\n";

// The lines of a text, each without its CR LF; a last piece without one is not a line when
// onlyEnded is set.
std::vector<std::string> SplitLines(const std::string& text, bool onlyEnded)
{
    // Empty lines count: "A\r\n\r\nB" gives "A" and an empty line, then "B" unless onlyEnded is
    // set. A text that ends with CR LF gets no extra empty line after it.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find(kCrLf); end != std::string::npos; end = text.find(kCrLf, start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + kCrLf.size();
    }
    if (!onlyEnded && start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

} // namespace

// Gives the record's own index, not its position in the list, because levelStyles and noteStyles
// are compared with that number. Of two records with the same name the first wins.
int CDocumentInterchange::FindStyleRecord(const std::vector<TemplateStyle>& records, const QString& name)
{
    for (const TemplateStyle& record : records)
        if (record.name == name)
            return record.index;
    return CSendToWordDlg::kNoStyle;
}

// Works on a document that already exists for the import: past the null test, each way out either
// closes it with CloseNewDocument or goes on to FinishWordImport.
void CDocumentInterchange::ImportWord(const QString& path)
{
    if (!document)
        return;
    QWidget* owner = TheApp() ? TheApp()->MainFrame() : nullptr;
    CSendToWordDlg dialog(CSendToWordDlg::kImportMode, owner);

    std::optional<std::vector<WordParagraph>> paragraphs;
    std::optional<std::vector<WordStyle>> styles;
    QString failure;
    wordml::OpenResult opened;
    {
        // The block ends the wait cursor before a message or the dialog appears. The package is
        // declared after the conversion and so is destroyed first, while the converted copy it may
        // have been opened from still exists.
        tw::WaitCursor wait;
        OfficeConversion conversion;
        OfficePackageReader package;
        opened = wordml::OpenWordFile(path, conversion, package, failure);
        if (opened == wordml::OpenResult::kOpened) {
            styles = ReadPackageStyles(package);
            paragraphs = ReadWordParagraphs(package);
            // Taken after both reads, so that a failure in either can show up in it; it is shown
            // only when the styles or the paragraphs are missing.
            failure = package.ErrorText();
        }
    }
    if (opened == wordml::OpenResult::kNoConverter) {
        AppMessageBox(tw::ResourceText(kCannotStartWordString), tw::MB_OK);
        CloseNewDocument();
        return;
    }
    // An unreadable file ends up here too: neither value was ever set, and failure holds what
    // OpenWordFile reported.
    if (!styles || !paragraphs) {
        // A damaged document: what went wrong, as far as it is known.
        QString text = tw::ResourceText(kImportFailedString);
        if (!failure.isEmpty())
            text += QStringLiteral("\n\n") + failure;
        AppMessageBox(text, tw::MB_ICONERROR);
        CloseNewDocument();
        return;
    }
    // The dialog and the build share these records, so a style number picked in the dialog means
    // the same style when a paragraph's style is looked up by name.
    const std::vector<TemplateStyle> records = TemplateStylesOf(*styles);
    dialog.TakeStyles(records);
    dialog.templatePath.clear();
    if (dialog.DoModal() != tw::IDOK) {
        CloseNewDocument();
        return;
    }
    // Has to come before the build, which sorts the paragraphs by levelStyles and noteStyles.
    TakeSendOptions(dialog);

    {
        tw::WaitCursor wait;
        BuildMapFromWordParagraphs(*paragraphs, records);
    }
    FinishWordImport();
}

// The row is the depth itself for a topic level, kNoteRow plus the depth for a note, and -1 for a
// style that is not mapped. Topic levels are searched first, from the root down, so a style chosen
// more than once counts for its shallowest topic level, and for a note only when no topic level
// has it.
int CDocumentInterchange::WordRowOfStyle(int32_t style) const
{
    // Without this test an unknown style would match the first row that itself holds kNoStyle.
    if (style == CSendToWordDlg::kNoStyle)
        return -1;
    for (int depth = 0; depth < kStyleLevels; ++depth)
        if (levelStyles[size_t(depth)] == style)
            return depth;
    for (int depth = 0; depth < kStyleLevels; ++depth)
        if (noteStyles[size_t(depth)] == style)
            return CSendToWordDlg::kNoteRow + depth;
    return -1;
}

void CDocumentInterchange::BuildMapFromWordParagraphs(const std::vector<WordParagraph>& paragraphs,
                                                      const std::vector<TemplateStyle>& records)
{
    CMapSheet& sheet = document->sheet;
    sheet.DeleteContents();
    // levelChain[d] is the topic most recently made at depth d. It grows by one level at a time
    // and has no gaps, so its size tells how deep the next topic may go.
    std::vector<CTopic*> levelChain;
    const tw::Size canvas = sheet.view ? sheet.view->GetCanvasSize()
                                       : tw::Size{CMapSheet::kDefaultCanvasWidth, CMapSheet::kDefaultCanvasHeight};
    const tw::Point centre{canvas.cx / 2, canvas.cy / 2};
    int32_t x = centre.x;
    bool titled = false;
    // Links wait for the next paragraph that becomes a topic.
    std::vector<WordParagraph::Link> heldLinks;

    for (const WordParagraph& paragraph : paragraphs) {
        heldLinks.insert(heldLinks.end(), paragraph.links.begin(), paragraph.links.end());
        std::string text = tw::ToAnsi(paragraph.text);
        if (!heldLinks.empty()) {
            text.erase(0, text.find_first_not_of("\r\n") == std::string::npos ? text.size()
                                                                               : text.find_first_not_of("\r\n"));
            // A paragraph made of a link alone is named by the link.
            if (text.empty())
                text = tw::ToAnsi(heldLinks.front().text);
        }
        // The paragraph's own mark ends its last line.
        text += kCrLf;
        // SplitLines breaks at CR LF alone, so other line breaks have to be converted before the
        // text is split.
        ToCrLf(text);

        const int row = WordRowOfStyle(FindStyleRecord(records, paragraph.styleName));
        if (row == 0) {
            // As the text now ends with CR LF, no line is lost to onlyEnded. An empty paragraph
            // still gives one empty line and so a root topic without text, whereas deeper levels
            // skip empty lines.
            for (const std::string& line : SplitLines(text, true)) {
                // The previous root is placed only now, when its children and notes have been
                // added. The new one then starts from that root's right edge plus kRootStep; the
                // first root stays at the centre of the canvas.
                if (sheet.topLevel.GetSize() > 0) {
                    PlaceNewestRoot();
                    if (CTopic* newest = FindRootTopic(0))
                        x = newest->rect.right + kRootStep;
                }
                if (!sheet.AddRootTopic({x - kRootHalfWidth, centre.y - kRootHalfHeight, x + kRootHalfWidth,
                                         centre.y + kRootHalfHeight},
                                        line))
                    continue;
                if (!titled) {
                    QString title = tw::FromAnsi(line).simplified();
                    if (title.isEmpty())
                        title = tw::ResourceText(kUntitledTopicString);
                    document->SetTitle(title);
                    titled = true;
                }
                auto* root = static_cast<CTopic*>(sheet.GetTopLevelTopicFromEnd(0));
                root->SetTextAndRelayout(line, nullptr, nullptr);
                if (levelChain.empty())
                    levelChain.push_back(root);
                else
                    levelChain[0] = root;
                AddImportedParagraph(levelChain, line, 0);
            }
        } else {
            AddImportedParagraph(levelChain, text, row);
        }
        // Row -1 leaves the links held for a later paragraph. When a paragraph gave several
        // topics, the links go to the last of them, since that is the one left in levelChain.
        if (!heldLinks.empty() && row >= 0 && size_t(row) < levelChain.size()) {
            CTopic* topic = levelChain[size_t(row)];
            for (const WordParagraph::Link& found : heldLinks) {
                HyperlinkEntry link;
                link.SetLocation(tw::ToAnsi(found.address));
                link.SetDescription(tw::ToAnsi(found.text));
                topic->links.push_back(link);
            }
            topic->UpdateHyperlinkIndicator();
            heldLinks.clear();
        }
    }
    // Inside the loop a root is placed when the next one arrives, which never happens for the
    // last.
    PlaceNewestRoot();
    GrowCanvasAroundNewest();
}

// Takes a row from WordRowOfStyle. Root topics are not created here: row 0 only sets the text of
// the root the caller has just put in levelChain[0].
void CDocumentInterchange::AddImportedParagraph(std::vector<CTopic*>& levelChain, const std::string& text, int row)
{
    if (row < 0)
        return;
    if (row >= CSendToWordDlg::kNoteRow) {
        const size_t depth = size_t(row - CSendToWordDlg::kNoteRow);
        // A note that comes before any topic of its depth has nothing to belong to and is dropped.
        if (depth >= levelChain.size())
            return;
        // Each paragraph is a line of the note; the note does not end with a break of its own.
        std::string line = text;
        if (line.ends_with(kCrLf))
            line.resize(line.size() - kCrLf.size());
        CTopic* topic = levelChain[depth];
        // The break goes in front of a line, and only when the note has text: "a" then "b" gives
        // "a\r\nb". Empty paragraphs at the start of a note therefore leave no trace.
        if (!topic->note.empty())
            topic->note += kCrLf;
        topic->note += line;
        topic->UpdateNoteIndicator();
        return;
    }
    std::vector<std::string> lines = SplitLines(text, false);
    std::erase_if(lines, [](const std::string& line) { return line.empty(); });
    if (row == 0) {
        if (!levelChain.empty())
            levelChain[0]->SetTextAndRelayout(lines.empty() ? std::string() : lines.front(), nullptr, nullptr);
        return;
    }
    const size_t depth = size_t(row);
    // A level whose parent level has no topic yet is left out.
    if (levelChain.size() < depth)
        return;
    // Fetched once before the loop, so the lines of one paragraph become siblings under the same
    // parent.
    CTopic* parent = levelChain[depth - 1];
    for (const std::string& line : lines) {
        CTopic* child = parent->AddChildWithText(line, nullptr);
        if (!child)
            continue;
        // The first topic at this depth extends the chain; later ones replace the entry, so that
        // following paragraphs attach to the newest.
        if (levelChain.size() == depth)
            levelChain.push_back(child);
        else
            levelChain[depth] = child;
    }
}

// Without a root paragraph the map stays empty, as deeper levels and notes need a topic above
// them; the new document is then closed instead of shown.
void CDocumentInterchange::FinishWordImport()
{
    if (document->sheet.topLevel.GetSize() == 0) {
        AppMessageBox(tw::ResourceText(kImportFailedString), tw::MB_ICONWARNING);
        CloseNewDocument();
        return;
    }
    ShowImportedMap();
}
