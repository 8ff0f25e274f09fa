// The presentation import: a map rebuilt from a presentation in the shape the presentation export
// writes it. A title slide opens a root topic (its subtitle the root's note), every other slide is a
// child of the current root (its notes page the child's note), the body's paragraphs by indent level
// are the deeper topics and tab-indented lines their notes; links go to the topic that shows their text.
#include "interchange/DocumentInterchange.h"

#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "interchange/OfficeConversion.h"
#include "interchange/PowerPointMessages.h"
#include "interchange/PowerPointReader.h"
#include "model/CommandIds.h"
#include "model/Topic.h"
#include "platform/DesktopServices.h"
#include "platform/TextCodec.h"
#include "platform/WaitCursor.h"

#include <QFileInfo>

namespace {

using namespace powerpoint;

constexpr uint32_t kDefaultTitleString = 61625;
constexpr uint32_t kImportFailedString = 61666;
constexpr size_t kTitleShape = 0;
constexpr size_t kBodyShape = 1;
constexpr size_t kNotesBodyPlaceholder = 1;
constexpr size_t kDescriptionBytes = 40;
constexpr size_t kLocationBytes = 255;
const QString kLineBreak = QStringLiteral("\r\n");

QString Unescaped(QString text)
{
    return text.replace(QLatin1String("%20"), QLatin1String(" "));
}

QString CutToBytes(const QString& text, size_t bytes)
{
    return tw::FromAnsi(tw::CutToBytes(tw::ToAnsi(text), bytes));
}

void AttachLinks(CTopic& topic, std::vector<HyperlinkEntry>& found)
{
    if (found.empty())
        return;
    topic.links.insert(topic.links.end(), found.begin(), found.end());
    topic.UpdateHyperlinkIndicator();
    found.clear();
}

} // namespace

// What the import carries from slide to slide: the topic made last at each depth (entry 0 the current
// root, entry 1 the current text slide's topic), the current root, and the links of the slide being
// read that wait for the text showing them.
struct CDocumentInterchange::PowerPointImportState {
    struct PendingLink {
        QString description;
        QString location;
    };
    std::vector<CTopic*> levelChain;
    CTopic* currentRoot = nullptr;
    std::vector<PendingLink> pending;
    QString presentationName;

    void SetChainEntry(size_t depth, CTopic* topic)
    {
        if (depth < levelChain.size())
            levelChain[depth] = topic;
        else
            levelChain.push_back(topic);
    }
};

void CDocumentInterchange::ImportPowerPoint(const QString& path)
{
    levelStyles.fill(kNoStyle);
    noteStyles.fill(kNoStyle);
    includeNotes = includePictures = includeLinks = runWhenDone = 0;
    levelFontSizes.fill(0);
    levelBullets.fill(0);

    std::optional<std::vector<ReadSlide>> slides;
    QString error;
    {
        tw::WaitCursor wait;
        OfficeConversion conversion;
        QString modern = path;
        if (IsOldOfficeFormat(path)) {
            switch (conversion.Convert(path, QStringLiteral("pptx"))) {
            case OfficeConversion::kNotAvailable:
                tw::Modal().MessageBox(AppMainWindow(), tw::ResourceText(kCannotStartString), tw::ResourceText(kProductNameString),
                                       tw::MB_OK);
                CloseNewDocument();
                return;
            case OfficeConversion::kFailed: error = conversion.ErrorText(); break;
            case OfficeConversion::kConverted: modern = conversion.ConvertedPath(); break;
            }
        }
        if (error.isEmpty()) {
            const std::optional<std::vector<PowerPointPart>> parts = ReadPowerPointParts(modern, error);
            slides = parts ? ReadPresentationSlides(*parts) : std::nullopt;
            if (parts && !slides)
                error = QStringLiteral("the presentation's parts are damaged");
        }
    }
    if (!slides) {
        tw::Modal().MessageBox(AppMainWindow(), error.left(kMaxErrorText), QString(), tw::MB_ICONERROR);
        CloseNewDocument();
        return;
    }

    CMapSheet& sheet = document->sheet;
    document->SetTitle(QString());
    sheet.DeleteContents();
    PowerPointImportState state;
    state.presentationName = QFileInfo(path).fileName();
    for (const ReadSlide& slide : *slides)
        ReadPowerPointSlide(state, slide);

    if (sheet.topLevel.IsEmpty()) {
        tw::Modal().MessageBox(AppMainWindow(), tw::ResourceText(kImportFailedString), QString(), tw::MB_ICONWARNING);
        CloseNewDocument();
        return;
    }
    ShowImportedMap();
}

void CDocumentInterchange::ReadPowerPointSlide(PowerPointImportState& state, const ReadSlide& slide)
{
    state.pending.clear();
    for (const ReadSlideLink& link : slide.links)
        state.pending.push_back({CutToBytes(Unescaped(link.text), kDescriptionBytes),
                                 CutToBytes(Unescaped(link.address), kLocationBytes)});
    QString text = slide.shapes.size() > kTitleShape ? slide.shapes[kTitleShape].Text() : QString();
    std::vector<HyperlinkEntry> found;
    if (slide.titleLayout) {
        TakeMatchingHyperlinks(text, state, found);
        CTopic* root = AddImportedRoot(tw::ToAnsi(text));
        if (!root)
            return;
        if (document->GetTitle().isEmpty()) {
            const QString title = QString(text).replace(kLineBreak, QStringLiteral(" ")).trimmed();
            document->SetTitle(title.isEmpty() ? tw::ResourceText(kDefaultTitleString) : title);
        }
        AttachLinks(*root, found);
        if (slide.shapes.size() > kBodyShape && !slide.shapes[kBodyShape].Text().isEmpty()) {
            root->note = tw::ToAnsi(slide.shapes[kBodyShape].Text());
            root->UpdateNoteIndicator();
        }
        state.SetChainEntry(0, root);
        state.currentRoot = root;
    } else {
        if (!state.currentRoot) {
            // A presentation that starts with text slides gets a root named after itself. It takes the
            // chain's first entry, so that the first slide's body finds its parent.
            const qsizetype cut = state.presentationName.toLower().indexOf(QLatin1String(".ppt"));
            state.currentRoot = AddImportedRoot(tw::ToAnsi(cut < 0 ? state.presentationName : state.presentationName.left(cut)));
            if (!state.currentRoot)
                return;
            state.SetChainEntry(0, state.currentRoot);
        }
        TakeMatchingHyperlinks(text, state, found);
        CTopic* child = state.currentRoot->AddChildWithText(tw::ToAnsi(text), nullptr);
        if (!child)
            return;
        AttachLinks(*child, found);
        state.SetChainEntry(1, child);
        if (slide.notesPlaceholders.size() > kNotesBodyPlaceholder) {
            const QString note = slide.notesPlaceholders[kNotesBodyPlaceholder].Text();
            if (!note.isEmpty()) {
                child->note = tw::ToAnsi(note);
                child->UpdateNoteIndicator();
            }
        }
        if (slide.shapes.size() > kBodyShape)
            ReadSlideBody(state, slide.shapes[kBodyShape]);
    }
    PlaceNewestRoot();
    GrowCanvasAroundNewest();
}

void CDocumentInterchange::ReadSlideBody(PowerPointImportState& state, const ReadShape& body)
{
    int32_t blockLevel = 1;
    QString block;
    for (size_t n = 0;; ++n) {
        // Past the last paragraph the text is empty, which ends the body as an empty paragraph does.
        const ReadParagraph* paragraph = n < body.paragraphs.size() ? &body.paragraphs[n] : nullptr;
        const QString text = paragraph && !paragraph->text.isEmpty() ? paragraph->text + kLineBreak : QString();
        const int32_t level = paragraph ? paragraph->indentLevel : blockLevel;
        if (level == blockLevel && !text.isEmpty()) {
            block += text;
        } else {
            if (size_t(blockLevel) < state.levelChain.size())
                ReadSlideOutline(state.levelChain[size_t(blockLevel)], block, state);
            block = text;
            blockLevel = level;
        }
        if (block.isEmpty())
            break;
    }
}

void CDocumentInterchange::TakeMatchingHyperlinks(QString& text, PowerPointImportState& state,
                                                  std::vector<HyperlinkEntry>& found)
{
    for (auto it = state.pending.begin(); it != state.pending.end();) {
        const qsizetype at = it->description.isEmpty() ? -1 : text.indexOf(it->description);
        if (at < 0) {
            ++it;
            continue;
        }
        text.remove(at, it->description.size());
        QString description = it->description;
        // Braces, and the brackets the export puts around a description, are no part of it.
        for (const auto& [open, close] : {std::pair{u'{', u'}'}, std::pair{u'(', u')'}}) {
            if (description.startsWith(QChar(open)))
                description.remove(0, 1);
            if (!description.isEmpty() && description.indexOf(QChar(close)) == description.size() - 1)
                description.chop(1);
        }
        QString location = it->location.toLower();
        const QLatin1String mailto("mailto:");
        if (const qsizetype mail = location.indexOf(mailto); mail >= 0)
            location = location.mid(mail + mailto.size());
        HyperlinkEntry entry;
        entry.SetDescription(tw::ToAnsi(description));
        entry.SetLocation(tw::ToAnsi(location));
        found.push_back(entry);
        it = state.pending.erase(it);
    }
}

void CDocumentInterchange::ReadSlideOutline(CTopic* parent, const QString& block, PowerPointImportState& state)
{
    if (!parent || block.isEmpty())
        return;
    QStringList lines = block.split(kLineBreak);
    if (lines.back().isEmpty())
        lines.removeLast();
    for (QString line : lines) {
        if (line.startsWith(QLatin1Char('\t'))) {
            // The export writes a topic's note lines right after the topic, one level deeper, where
            // its children go too: they belong to the block's parent.
            if (!parent->note.empty())
                parent->note += tw::ToAnsi(kLineBreak);
            parent->note += tw::ToAnsi(line.mid(1));
            parent->UpdateNoteIndicator();
            continue;
        }
        std::vector<HyperlinkEntry> found;
        TakeMatchingHyperlinks(line, state, found);
        CTopic* child = parent->AddChildWithText(tw::ToAnsi(line), nullptr);
        if (!child)
            continue;
        AttachLinks(*child, found);
        state.SetChainEntry(child->depth, child);
    }
}
