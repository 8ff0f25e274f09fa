/*
 * Turns a map's topic tree into slides. WriteMap hands each topic of the list to WriteRootSlides,
 * which makes the slides and passes deeper topics to the recursive WriteSlideOutline. Text on the
 * slides goes through WriteSlideText, which appends it to a shape, formats it, registers its links
 * and has the picture placed; outline notes branch off to WriteSlideLines. The steps share
 * currentSlideTopic_, which must be set before a topic's text is written, and the level cache,
 * which the first text at a level fills.
 */
#include "interchange/PowerPointOutline.h"

#include "model/OleItemObject.h"
#include "model/Topic.h"
#include "platform/TextCodec.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

namespace {

constexpr size_t kTitleShape = 0;
constexpr size_t kBodyShape = 1;
constexpr int32_t kCachedLevels = 6;
constexpr float kLinkFontSize = 12;
constexpr float kNoteLineFontSize = 12;
// Pictures go on slides at 150 x 100 points, 20 points above and left of a title.
constexpr int64_t kPictureWidth = 150 * kEmuPerPoint;
constexpr int64_t kPictureHeight = 100 * kEmuPerPoint;
constexpr int64_t kTitlePictureOffset = 20 * kEmuPerPoint;
constexpr int64_t kBelowPlaceholderGap = 100 * kEmuPerPoint;
const QString kLineBreak = QStringLiteral("\r\n");

constexpr bool kTitle = true;
constexpr bool kNotTitle = false;
constexpr bool kNotesLines = true;
constexpr bool kNotNotes = false;

QString TopicText(const CTopic& topic)
{
    return tw::FromAnsi(topic.GetText(false));
}

// Positions are kept to whole points.
int64_t WholePoints(int64_t emu)
{
    // Integer division drops the fraction towards zero: with 12700 EMU to a point, 30000 / 12700
    // is 2, which gives 25400.
    return emu / kEmuPerPoint * kEmuPerPoint;
}

// The picture as the package stores it: a metafile as it is, anything else as PNG.
std::optional<std::pair<QByteArray, QString>> PictureBytes(const QString& path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("emf"), Qt::CaseInsensitive) == 0) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return std::pair{file.readAll(), QStringLiteral("emf")};
    }
    const QImage image(path);
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return std::nullopt;
    return std::pair{png, QStringLiteral("png")};
}

} // namespace

// The deck and the options are kept by reference and the cache as spans over the caller's arrays,
// so all of them must outlive the writer.
PowerPointOutlineWriter::PowerPointOutlineWriter(PowerPointDeck& deck, const PowerPointOutlineOptions& options,
                                                 PowerPointLevelCache cache)
    : deck_(deck), options_(options), cache_(cache)
{
}

void PowerPointOutlineWriter::WriteMap(const CObjectList& topLevel)
{
    for (int32_t i = 0; i < topLevel.GetSize(); ++i) {
        auto* object = topLevel.ItemAt<CMapObject>(i);
        if (object && object->kind == KIND_TOPIC)
            WriteRootSlides(*static_cast<CTopic*>(object));
    }
}

QString PowerPointOutlineWriter::PictureOf(CTopic& topic) const
{
    return options_.includePictures && options_.makePicture ? options_.makePicture(topic) : QString();
}

void PowerPointOutlineWriter::WriteRootSlides(CTopic& root)
{
    PresentationSlide& title = deck_.AddSlide(deck_.TitleLayout());
    currentSlideTopic_ = &root;
    WriteSlideText(title, kTitleShape, TopicText(root), 0, PictureOf(root), options_.includeLinks ? &root.links : nullptr,
                   kTitle, kNotNotes);
    if (options_.includeNotes && !root.note.empty())
        WriteSlideText(title, kBodyShape, tw::FromAnsi(root.note), 0, {}, nullptr, kNotTitle, kNotNotes);
    for (int32_t i = 0; i < root.children.GetSize(); ++i) {
        CTopic* child = root.ChildAt(i);
        if (!child)
            continue;
        PresentationSlide& slide = deck_.AddSlide(deck_.TextLayout());
        currentSlideTopic_ = child;
        WriteSlideText(slide, kTitleShape, TopicText(*child), 0, PictureOf(*child),
                       options_.includeLinks ? &child->links : nullptr, kTitle, kNotNotes);
        // Without a notes master the child's note is left out, while the root's note above still
        // appears, as it stands on the slide itself.
        if (options_.includeNotes && !child->note.empty() && deck_.HasNotesMaster()) {
            slide.notes.emplace();
            slide.notes->InsertAfter(tw::FromAnsi(child->note));
        }
        if (child->children.GetSize() > 0)
            WriteSlideOutline(slide, kBodyShape, child->children);
    }
    currentSlideTopic_ = nullptr;
}

void PowerPointOutlineWriter::WriteSlideOutline(PresentationSlide& slide, size_t shape, const CObjectList& siblings)
{
    const CTopic* first = siblings.ItemAt<CTopic>(0);
    if (!first)
        return;
    // Siblings share one level, taken from the first: at depth 3 they are written at level 2, and
    // their children, at depth 4, at level 3.
    const int32_t level = first->depth - 1;
    for (int32_t i = 0; i < siblings.GetSize(); ++i) {
        CTopic* topic = siblings.ItemAt<CTopic>(i);
        if (!topic)
            continue;
        currentSlideTopic_ = topic;
        WriteSlideText(slide, shape, TopicText(*topic) + kLineBreak, level, PictureOf(*topic),
                       options_.includeLinks ? &topic->links : nullptr, kNotTitle, kNotNotes);
        if (options_.includeNotes && !topic->note.empty())
            WriteSlideText(slide, shape, tw::FromAnsi(topic->note), level, {}, nullptr, kNotTitle, kNotesLines);
        if (topic->children.GetSize() > 0)
            WriteSlideOutline(slide, shape, topic->children);
    }
}

void PowerPointOutlineWriter::FormatRange(SlideText& text, const SlideText::Range& range, int32_t level)
{
    // The indent level is set first, so that the size and bullet read below are those of the new
    // level.
    if (level > 0)
        text.SetIndentLevel(range, level);
    if (level >= 0 && level < kCachedLevels) {
        const size_t l = size_t(level);
        // 0 means not yet known. The first text at a level supplies the size, and later text at
        // that level is set to it even if its own shape would give another.
        if (cache_.fontSizes[l] == 0)
            cache_.fontSizes[l] = text.FontSize(range);
        text.SetFontSize(range, cache_.fontSizes[l]);
        if (cache_.bullets[l] == 0)
            cache_.bullets[l] = text.Bullet(range);
    } else {
        // Levels from 6 on have no cache entry and share the size of level 5 less 2: with 14
        // points at level 5, levels 6, 7 and deeper get 12.
        text.SetFontSize(range, cache_.fontSizes[kCachedLevels - 1] - 2);
    }
}

QString PowerPointOutlineWriter::LinkAddress(const QString& location)
{
    QString address;
    if (location.contains(QLatin1Char('@'))) {
        address = QStringLiteral("mailto:") + location;
    } else if (location.contains(QLatin1String(":\\")) || location.contains(QLatin1String(".\\")) ||
               location.contains(QLatin1String("./")) || location.startsWith(QLatin1Char('/'))) {
        address = QStringLiteral("file://") + QString(location).replace(QLatin1Char('\\'), QLatin1Char('/'));
    } else {
        address = location;
    }
    // A relationship's target is an address, which holds no blanks.
    return address.replace(QLatin1Char(' '), QLatin1String("%20"));
}

void PowerPointOutlineWriter::WriteSlideText(PresentationSlide& slide, size_t shape, const QString& text,
                                             int32_t level, const QString& picture,
                                             const std::vector<HyperlinkEntry>* links, bool title, bool notes)
{
    if (shape >= slide.shapes.size())
        return; // the template's layout has no such placeholder
    SlideText& range = slide.shapes[shape].text;
    if (notes) {
        WriteSlideLines(range, text, level);
        return;
    }
    // The text is cut at its first line break so that links land at the end of the first line:
    // "Plan\r\n" with a link described as "Site" comes out as "Plan(Site)\r\n". The rest keeps its
    // leading break.
    const qsizetype lineBreak = text.indexOf(kLineBreak);
    const QString firstLine = lineBreak < 0 ? text : text.left(lineBreak);
    const QString rest = lineBreak < 0 ? QString() : text.mid(lineBreak);
    if (!firstLine.isEmpty())
        FormatRange(range, range.InsertAfter(firstLine), level);
    if (links) {
        for (const HyperlinkEntry& link : *links) {
            const SlideText::Range inserted =
                range.InsertAfter(QStringLiteral("(%1)").arg(tw::FromAnsi(link.Description())));
            range.SetFontSize(inserted, kLinkFontSize);
            // The run refers to its address by index into slide.links, so the size is taken before
            // the address is pushed: the first link gets 0.
            range.SetLink(inserted, int32_t(slide.links.size()));
            slide.links.push_back(LinkAddress(tw::FromAnsi(link.Location())));
        }
    }
    if (!rest.isEmpty())
        FormatRange(range, range.InsertAfter(rest), level);
    if (!picture.isEmpty() && !(currentSlideTopic_ && HasOleItem(*currentSlideTopic_)))
        PlacePicture(slide, picture, title);
}

void PowerPointOutlineWriter::WriteSlideLines(SlideText& text, const QString& note, int32_t level)
{
    // split returns at least one entry, so back() is valid. "a\r\nb\r\n" gives "a", "b" and an
    // empty entry, which is dropped; an empty note leaves no lines at all.
    QStringList lines = note.split(kLineBreak);
    if (lines.back().isEmpty())
        lines.removeLast();
    for (const QString& line : lines) {
        const SlideText::Range range = text.InsertAfter(QLatin1Char('\t') + line + kLineBreak);
        if (level >= 1)
            text.SetIndentLevel(range, level + 1);
        // The cache is filled for the level below the topic's, and before the range is set to 12
        // points without a bullet; read afterwards, those values would be remembered for that
        // level. The bound keeps level + 1 within the cache: level 4 fills entry 5.
        if (level >= 0 && level < kCachedLevels - 1) {
            const size_t next = size_t(level + 1);
            if (cache_.fontSizes[next] == 0)
                cache_.fontSizes[next] = text.FontSize(range);
            if (cache_.bullets[next] == 0)
                cache_.bullets[next] = text.Bullet(range);
        }
        text.SetFontSize(range, kNoteLineFontSize);
        text.SetNoBullet(range);
    }
}

bool PowerPointOutlineWriter::HasOleItem(const CTopic& topic)
{
    const auto* item = static_cast<const COleItemObject*>(topic.FindPart(KIND_OLE_ITEM));
    return item && item->HasRecordContent();
}

void PowerPointOutlineWriter::PlacePicture(PresentationSlide& slide, const QString& picture, bool title)
{
    const auto bytes = PictureBytes(picture);
    // A picture that cannot be read or encoded is left out without a report; the slide keeps its
    // text.
    if (!bytes)
        return;
    SlidePicture placed;
    if (title) {
        // WriteSlideText has checked that the slide has the shape it wrote to, so index 0 exists
        // here.
        placed.left = slide.shapes[kTitleShape].left - kTitlePictureOffset;
        placed.top = slide.shapes[kTitleShape].top - kTitlePictureOffset;
    } else {
        // Below the lowest further placeholder, when the layout has more than two; else right of the body.
        std::optional<int64_t> left;
        std::optional<int64_t> top;
        for (size_t i = 2; i < slide.shapes.size(); ++i) {
            // The largest left and the largest top are sought separately and may come from
            // different shapes: with (10, 300) and (200, 50) in points, the picture goes to left
            // 200 and top 300 + 100 = 400.
            left = std::max(left.value_or(slide.shapes[i].left), slide.shapes[i].left);
            top = std::max(top.value_or(slide.shapes[i].top), slide.shapes[i].top);
        }
        const SlideShape& body = slide.shapes[slide.shapes.size() > kBodyShape ? kBodyShape : kTitleShape];
        placed.left = left ? *left : body.left + body.width;
        placed.top = top ? *top + kBelowPlaceholderGap : body.top;
    }
    placed.left = WholePoints(placed.left);
    placed.top = WholePoints(placed.top);
    placed.width = kPictureWidth;
    placed.height = kPictureHeight;
    placed.mediaPart = deck_.AddMedia(bytes->first, bytes->second);
    slide.pictures.push_back(placed);
}
