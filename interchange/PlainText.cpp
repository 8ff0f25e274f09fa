// The map's outline as a plain text file and back: one line per topic, depth as leading tabs, notes in
// tab-indented lines framed by empty lines, twenty hyphens between the trees of the root topics. The
// text is the model's CP949 with CR LF line ends.
#include "interchange/DocumentInterchange.h"

#include "app/ChildFrame.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "app/MainFrame.h"
#include "model/CommandIds.h"
#include "model/MapViewServices.h"
#include "model/Topic.h"
#include "platform/AtomicFile.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

constexpr uint32_t kProductNameString = 61603;
constexpr uint32_t kTextFilterString = 61612;
constexpr uint32_t kDefaultTitleString = 61625;
constexpr uint32_t kTextExportFailedString = 61669;
constexpr uint32_t kNothingToExportString = 62049;
constexpr uint32_t kTextImportFailedString = 62050;

constexpr std::string_view kSeparator = "--------------------";
constexpr std::string_view kCrLf = "\r\n";
constexpr bool kJoinLineBreaks = false;
// A new root topic's box around the point it is placed at.

// A block as the text file stores it: each line break CR LF, as a file written in text mode has it.
void AppendAsFileText(std::string& out, std::string block)
{
    // Line breaks are brought to a bare LF first; a CR LF pair left as it was would come out as CR
    // CR LF below.
    CDocumentInterchange::ToLineFeeds(block);
    for (char c : block) {
        if (c == '\n')
            out += kCrLf;
        else
            out += c;
    }
}

} // namespace

// Puts count tabs before the text and after each CR LF; a lone CR or LF starts no new line here.
// With count 1, "a", an empty line and "b" become tab "a", a line holding just a tab, and tab "b".
// That tab on the blank line keeps ImportText from taking it for the empty line that ends a note.
// A negative count adds no tabs.
void CDocumentInterchange::IndentLines(int32_t count, std::string& text)
{
    const std::string tabs(std::size_t(std::max(count, 0)), '\t');
    std::string indented = tabs;
    for (std::size_t at = 0; at < text.size(); ++at) {
        indented += text[at];
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            indented += text[++at];
            indented += tabs;
        }
    }
    text = std::move(indented);
}

void CDocumentInterchange::ExportText(const QString& proposedName)
{
    if (document->sheet.topLevel.IsEmpty()) {
        tw::Modal().MessageBox(AppMainWindow(), tw::ResourceText(kNothingToExportString), QString(), tw::MB_ICONERROR);
        return;
    }
    QString path = proposedName;
    if (path.isEmpty()) {
        QString name = document->GetTitle();
        // Only the part from the last dot on goes: a title "Plan.v2.xyz" is proposed as
        // "Plan.v2.txt".
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            name.truncate(dot);
        tw::FileChoice choice;
        choice.open = false;
        choice.defaultExtension = QStringLiteral("txt");
        choice.fileName = name + QStringLiteral(".txt");
        choice.filter = tw::ResourceText(kTextFilterString);
        choice.overwritePrompt = true;
        const std::optional<QString> chosen = tw::Modal().ChooseFile(AppMainWindow(), choice);
        if (!chosen)
            return;
        path = *chosen;
    }

    std::string out;
    const CObjectList& topLevel = document->sheet.topLevel;
    for (int32_t i = 0; i < topLevel.GetSize(); ++i) {
        auto* object = topLevel.ItemAt<CMapObject>(i);
        if (!object || object->kind != KIND_TOPIC)
            continue;
        auto* topic = static_cast<CTopic*>(object);
        std::string block;
        if (i > 0)
            (block += kSeparator) += kCrLf;
        block += topic->GetText(kJoinLineBreaks);
        if (!topic->note.empty()) {
            std::string note = topic->note;
            IndentLines(1, note);
            ((((block += kCrLf) += kCrLf) += note) += kCrLf);
        }
        // Ends the line of a root without a note. After a note it makes the closing empty line:
        // root text, empty line, tabbed note, empty line.
        block += kCrLf;
        AppendAsFileText(out, std::move(block));
        if (!topic->children.IsEmpty())
            WriteTextTopics(out, topic->children);
    }
    if (!tw::WriteFileAtomically(path, QByteArray(out.data(), qsizetype(out.size())), false)) {
        tw::Modal().MessageBox(AppMainWindow(), tw::ResourceText(kTextExportFailedString), QString(), tw::MB_ICONERROR);
        return;
    }
    tw::OpenWithDesktop(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

// Writes one list of siblings, each followed by its own children. Depth 1 gets no tabs and depth 2
// gets one, the reverse of the tabs + 1 in ReadTextLine; a root's children therefore stand as far
// left as the root, which is known only by coming first in its tree. The first item's depth serves
// for the whole list.
void CDocumentInterchange::WriteTextTopics(std::string& out, const CObjectList& list)
{
    const CTopic* first = list.ItemAt<CTopic>(0);
    const int32_t tabs = first ? std::max(int32_t(first->depth) - 1, 0) : 0;
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        CTopic* topic = list.ItemAt<CTopic>(i);
        if (!topic)
            continue;
        std::string block(std::size_t(tabs), '\t');
        (block += topic->GetText(kJoinLineBreaks)) += kCrLf;
        if (!topic->note.empty()) {
            std::string note = topic->note;
            IndentLines(tabs + 1, note);
            (((block += kCrLf) += note) += kCrLf) += kCrLf;
        }
        AppendAsFileText(out, std::move(block));
        if (!topic->children.IsEmpty())
            WriteTextTopics(out, topic->children);
    }
}

// Replaces the document's contents with the trees read from the file. ReadTextLine gets each line
// with the state that carries over: levelChain holds topics by level, index 0 being the root, and
// noteMode tells whether the line lies between the empty lines around a note. When the file cannot
// be opened or yields no topic, the document is closed after a message.
void CDocumentInterchange::ImportText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        tw::Modal().MessageBox(AppMainWindow(), tw::ResourceText(kTextImportFailedString), tw::ResourceText(kProductNameString),
                               tw::MB_OK);
        CloseNewDocument();
        return;
    }
    CMapSheet& sheet = document->sheet;
    newRootPending_ = true;
    bool noteMode = false;
    std::vector<CTopic*> levelChain;
    sheet.DeleteContents();

    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        std::string line = bytes.toStdString();
        if (line == kSeparator) {
            // With the chain empty, no line of the next tree can land under the previous one; a
            // note left open ends here too.
            levelChain.clear();
            newRootPending_ = true;
            noteMode = false;
            continue;
        }
        if (!line.empty())
            ToCrLf(line);
        // An empty line switches note mode on or off, except while the map has no topic: then it
        // becomes a root with empty text.
        if (sheet.topLevel.IsEmpty() || !line.empty())
            ReadTextLine(levelChain, line, noteMode);
        else
            noteMode = !noteMode;
    }
    file.close();

    PlaceNewestRoot();
    if (CTopic* root = FindRootTopic(0)) {
        tw::Rect bounds = root->GetRect();
        root->UnionBounds(bounds);
        sheet.GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, nullptr);
    }
    if (sheet.topLevel.IsEmpty()) {
        tw::Modal().MessageBox(AppMainWindow(), tw::ResourceText(kNothingToExportString), tw::ResourceText(kProductNameString),
                               tw::MB_OK);
        CloseNewDocument();
        return;
    }
    QString title = QFileInfo(path).fileName();
    if (title.toLower().endsWith(QLatin1String(".txt")))
        title.chop(4);
    // Replaces the title that ReadTextLine may have taken from the first line.
    document->SetTitle(title);
    ShowImportedMap();
}

void CDocumentInterchange::ReadTextLine(std::vector<CTopic*>& levelChain, std::string& line, bool& noteMode)
{
    // find_first_not_of gives npos for an empty line or one of tabs only; min turns that into the
    // line's length, so the text becomes empty and the tabs still count.
    const std::size_t tabs = std::min(line.find_first_not_of('\t'), line.size());
    line.erase(0, tabs);
    if (noteMode) {
        if (tabs > 0) {
            // A root's note is written one tab deep, where the chain holds no topic yet: a note line
            // whose depth has no topic belongs to the topic read last.
            CTopic* owner = tabs < levelChain.size() ? levelChain[tabs]
                                                     : (levelChain.empty() ? nullptr : levelChain.back());
            if (owner) {
                owner->note += line;
                owner->UpdateNoteIndicator();
            }
            return;
        }
        // An untabbed line is not taken as part of a note: it ends note mode and starts another
        // root, which takes index 0 of the chain.
        CTopic* root = AddImportedRoot(line);
        if (root) {
            if (levelChain.empty())
                levelChain.push_back(root);
            else
                levelChain[0] = root;
        }
        GrowCanvasAroundNewest();
        noteMode = false;
        return;
    }
    if (newRootPending_) {
        CTopic* root = AddImportedRoot(line);
        if (document->GetTitle().isEmpty())
            document->SetTitle(line.empty() ? tw::ResourceText(kDefaultTitleString) : tw::FromAnsi(line));
        if (root)
            levelChain.push_back(root);
        newRootPending_ = false;
        return;
    }
    const std::size_t depth = tabs + 1;
    // Fills skipped levels with empty topics: after a root alone, a line with two tabs has depth
    // 3, so two fillers go in at indexes 1 and 2 and the line's topic hangs under the second.
    while (levelChain.size() < depth) {
        CTopic* filler = levelChain.empty() ? AddImportedRoot({}) : levelChain.back()->AddChildWithText({}, nullptr);
        if (!filler)
            return;
        levelChain.push_back(filler);
    }
    CTopic* child = levelChain[depth - 1]->AddChildWithText(line, nullptr);
    if (!child)
        return;
    // The newest topic takes its level's place, so deeper lines that follow attach to it: with
    // "A", "B" and a tabbed "C" below a root, B replaces A at index 1 and C becomes B's child.
    if (levelChain.size() > depth)
        levelChain[depth] = child;
    else
        levelChain.push_back(child);
    GrowCanvasAroundNewest();
}

void CDocumentInterchange::ShowImportedMap()
{
    document->SetModifiedFlag(true);
    if (MapViewServices* view = document->sheet.view) {
        view->UpdateAllViews();
        view->SendCommand(ID_FIT_TO_WINDOW);
    }
}

void CDocumentInterchange::CloseNewDocument()
{
    // Cleared first so that the close finds no changes to save.
    document->SetModifiedFlag(false);
    CLoomworkView* view = document->FindMapView();
    CChildFrame* frame = view ? view->GetFrame() : nullptr;
    if (!frame)
        return;
    // Closed once the import's command is over, as a posted close would; a frame gone by then is left.
    QMetaObject::invokeMethod(frame, [frame] { frame->RunCommand(ID_FILE_CLOSE); }, Qt::QueuedConnection);
}
