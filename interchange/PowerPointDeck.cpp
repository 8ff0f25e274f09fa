/*
 * Takes a presentation package apart into named parts, keeps the masters and layouts, and puts it
 * together again around new slides. Loading runs in a fixed order: the main part and its
 * relationships are checked, the old slides dropped, whatever only they reached removed, and the
 * layouts read from what is left. New slides and media wait in their own containers beside the
 * template's parts. Finish merges everything in local copies, so the deck itself stays as it was
 * and can be finished again.
 */
#include "interchange/PowerPointDeck.h"

#include "interchange/PowerPointShapes.h"
#include "interchange/PowerPointXml.h"

#include <QStringDecoder>

#include <algorithm>
#include <set>

namespace {

// The size a text level gets when neither the layout, the master's placeholder nor the master's
// text styles give one.
constexpr float kFallbackFontSize = 18;
constexpr int32_t kFirstSlideId = 256;
const QString kPackageRelationships = QStringLiteral("_rels/.rels");
const QString kContentTypesPart = QStringLiteral("[Content_Types].xml");
// Stem of the slide and notes page content types; the ending, such as "slide+xml", is appended
// directly, so the final dot has to stay.
const QByteArray kPresentationMl = "application/vnd.openxmlformats-officedocument.presentationml.";

bool IsTitleKind(const QByteArray& placeholderType)
{
    return placeholderType == "title" || placeholderType == "ctrTitle";
}

// Date, footer, slide number and header placeholders are not put on new slides.
bool IsPutOnSlides(const QByteArray& placeholderType)
{
    return placeholderType != "dt" && placeholderType != "ftr" && placeholderType != "sldNum" &&
           placeholderType != "hdr";
}

// Gives the master placeholder a layout's placeholder inherits from: "ctrTitle" and "title" look
// for "title", and every other type, an empty one included, looks for "body". The first match
// wins, and null means the master has none. The result points into master, which has to outlive
// it.
const ReadShape* MasterPlaceholderFor(const ReadShapeTree& master, const QByteArray& placeholderType)
{
    const QByteArray wanted = IsTitleKind(placeholderType) ? QByteArray("title") : QByteArray("body");
    for (const ReadShape& shape : master.shapes)
        if (shape.placeholder && shape.placeholderType == wanted)
            return &shape;
    return nullptr;
}

// The part names inside the package are kept without the leading slash.
QString PartNameOf(const QString& absolute)
{
    return absolute.startsWith(QLatin1Char('/')) ? absolute.mid(1) : absolute;
}

// The presentation's main part with its slide list replaced by one naming these relationships, put
// where the schema wants it (after the master lists, before the slide size); nothing when the part
// cannot be read.
std::optional<QByteArray> WithSlideList(const QByteArray& bytes, const std::vector<QString>& relationshipIds)
{
    // The reader counts positions in characters of the decoded part.
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    PartReader part(bytes);
    const QXmlStreamReader& xml = part.Xml();
    // Elements that may follow the slide list. The first one met directly under the root marks
    // where a missing list goes.
    static const std::set<QString> kAfterSlideList = {
        QStringLiteral("sldSz"),    QStringLiteral("notesSz"),          QStringLiteral("smartTags"),
        QStringLiteral("embeddedFontLst"), QStringLiteral("custShowLst"), QStringLiteral("photoAlbum"),
        QStringLiteral("custDataLst"), QStringLiteral("kinsoku"),       QStringLiteral("defaultTextStyle"),
        QStringLiteral("modifyVerifier"), QStringLiteral("extLst")};
    int depth = 0;
    QString prefix;
    qint64 listStart = -1;
    qint64 listEnd = -1;
    qint64 insertAt = -1;
    qint64 rootEnd = -1;
    // The reader reports only where a token ends. The end of the previous token is therefore kept
    // as the start of the current one, and has to be updated at the bottom of every round.
    qint64 tokenStart = 0;
    while (part.Next()) {
        if (xml.isStartElement()) {
            ++depth;
            if (depth == 1)
                prefix = xml.prefix().toString();
            if (depth == 2 && xml.name() == u"sldIdLst" && listStart < 0) {
                listStart = tokenStart;
                part.ElementText();
                // ElementText has read past the list's end tag, so the loop does not see that tag
                // and the depth is taken back here. The offset that follows is then the position
                // just behind the whole list.
                --depth;
                listEnd = xml.characterOffset();
            } else if (depth == 2 && insertAt < 0 && kAfterSlideList.contains(xml.name().toString())) {
                insertAt = tokenStart;
            }
        } else if (xml.isEndElement()) {
            // The depth is compared before it is lowered, so 1 means the root's own end tag. Its
            // start is the last place a list can be inserted.
            if (depth-- == 1)
                rootEnd = tokenStart;
        }
        tokenStart = xml.characterOffset();
    }
    if (!part.Ok() || rootEnd < 0)
        return std::nullopt;

    // New elements take the root's prefix, "p:" for a root written as p:presentation and nothing
    // for a default namespace.
    const QString p = prefix.isEmpty() ? QString() : prefix + QLatin1Char(':');
    QString list;
    if (!relationshipIds.empty()) {
        // The relationships namespace is bound on the list itself, so r:id resolves whatever
        // prefixes the root declares.
        list = QStringLiteral("<%1sldIdLst xmlns:r=\"%2\">").arg(p, QString::fromLatin1(openxml::kRelationshipsNamespace));
        int32_t id = kFirstSlideId;
        // Slides appear in the order of relationshipIds, with ids counted up from the first: three
        // slides get 256, 257 and 258.
        for (const QString& relationshipId : relationshipIds)
            list += QStringLiteral("<%1sldId id=\"%2\" r:id=\"%3\"/>").arg(p).arg(id++).arg(relationshipId);
        list += QStringLiteral("</%1sldIdLst>").arg(p);
    }
    // With no relationship ids the list is an empty string, so an existing list is cut out and a
    // missing one leaves the text unchanged.
    if (listStart >= 0)
        text.replace(listStart, listEnd - listStart, list);
    else
        text.insert(insertAt >= 0 ? insertAt : rootEnd, list);
    return text.toUtf8();
}

} // namespace

std::optional<PowerPointDeck> PowerPointDeck::Open(const std::vector<PowerPointPart>& parts, QString& error)
{
    // Loading works on a local deck, so a failure part way hands nothing half-filled to the
    // caller.
    PowerPointDeck deck;
    if (!deck.Load(parts, error))
        return std::nullopt;
    return deck;
}

const QByteArray* PowerPointDeck::Part(const QString& name) const
{
    // The pointer leads into parts_ and holds until that part is erased; adding other parts does
    // not disturb it.
    const auto found = parts_.find(name);
    return found == parts_.end() ? nullptr : &found->second;
}

bool PowerPointDeck::Load(const std::vector<PowerPointPart>& parts, QString& error)
{
    // Set in advance for the early returns below. It is not cleared on success, so callers have to
    // go by the result and not by the text.
    error = QStringLiteral("The file is no presentation.");
    std::optional<ContentTypes> types;
    for (const PowerPointPart& part : parts) {
        // The content types are kept parsed in types_ and not among the parts, because Finish
        // writes them anew. If a part name occurs twice, the later bytes win.
        if (part.name == kContentTypesPart)
            types = ContentTypes::Parse(part.bytes);
        else
            parts_[part.name] = part.bytes;
    }
    const QByteArray* rootLinks = Part(kPackageRelationships);
    const std::optional<Relationships> root = rootLinks ? Relationships::Parse(*rootLinks) : std::nullopt;
    const Relationship* main = root ? root->FirstOfType(openxml::kOfficeDocumentType) : nullptr;
    if (!types || !main)
        return false;
    types_ = *types;
    presentationPart_ = PartNameOf(main->target);
    const QByteArray* links = Part(RelationshipsPartOf(presentationPart_));
    std::optional<Relationships> presentationLinks = links ? Relationships::Parse(*links) : std::nullopt;
    // A trial run whose result is thrown away: it shows now that the main part can be read and its
    // slide list located, as Finish will need.
    if (!Part(presentationPart_) || !presentationLinks || !WithSlideList(*Part(presentationPart_), {}))
        return false;
    presentationLinks_ = *presentationLinks;
    // A notes master counts only if its part is really there. Otherwise the name stays empty,
    // HasNotesMaster says no and Finish leaves the notes out.
    if (const Relationship* notesMaster = presentationLinks_.FirstOfType(kNotesMasterRelationship))
        if (const auto part = ResolvePartTarget(presentationPart_, notesMaster->target); part && Part(*part))
            notesMasterPart_ = *part;
    // The local copy is passed because DropSlides removes entries from presentationLinks_ while it
    // goes through the list.
    DropSlides(*presentationLinks);
    DropUnreachableParts();
    return LoadLayouts(error);
}

void PowerPointDeck::DropSlides(const Relationships& presentationLinks)
{
    for (const Relationship& link : presentationLinks.All()) {
        if (link.type != kSlideRelationship)
            continue;
        presentationLinks_.Remove(link.id);
        if (const auto slide = ResolvePartTarget(presentationPart_, link.target)) {
            parts_.erase(*slide);
            parts_.erase(RelationshipsPartOf(*slide));
            types_.RemoveOverride(QLatin1Char('/') + *slide);
        }
    }
    // DropUnreachableParts reads the stored relationship parts and not presentationLinks_, so the
    // shortened list is written back first.
    parts_[RelationshipsPartOf(presentationPart_)] = presentationLinks_.Xml();
}

void PowerPointDeck::DropUnreachableParts()
{
    // What no relationship reaches from the package's root any more (the slides' notes pages and
    // pictures) goes with the slides.
    std::set<QString> reached;
    // The empty name stands for the package itself, whose relationships are in "_rels/.rels".
    std::vector<QString> pending = {QString()};
    while (!pending.empty()) {
        const QString from = pending.back();
        pending.pop_back();
        const QString linksPart = from.isEmpty() ? kPackageRelationships : RelationshipsPartOf(from);
        const QByteArray* bytes = Part(linksPart);
        if (!bytes)
            continue;
        // Relationship parts are not the target of any link followed here, so they are marked by
        // hand, or the sweep below would erase them.
        reached.insert(linksPart);
        const std::optional<Relationships> links = Relationships::Parse(*bytes);
        if (!links)
            continue;
        for (const Relationship& link : links->All()) {
            if (link.external)
                continue;
            // Targets are resolved against the part that holds them. The package has no part name,
            // so a made-up one at the top level makes its targets resolve from the root.
            const auto target = ResolvePartTarget(from.isEmpty() ? QStringLiteral("x") : from, link.target);
            // Only a part reached for the first time is queued. Masters and layouts link to each
            // other, and without this the walk would not end.
            if (target && Part(*target) && reached.insert(*target).second)
                pending.push_back(*target);
        }
    }
    for (auto it = parts_.begin(); it != parts_.end();) {
        if (reached.contains(it->first)) {
            ++it;
            continue;
        }
        types_.RemoveOverride(QLatin1Char('/') + it->first);
        it = parts_.erase(it);
    }
}

// Collects the layouts of every readable master in relationship order. A damaged master or layout
// is passed over; loading fails only if no layout is left.
bool PowerPointDeck::LoadLayouts(QString& error)
{
    for (const Relationship& masterLink : presentationLinks_.All()) {
        if (masterLink.type != kSlideMasterRelationship)
            continue;
        const auto masterPart = ResolvePartTarget(presentationPart_, masterLink.target);
        const QByteArray* masterBytes = masterPart ? Part(*masterPart) : nullptr;
        const QByteArray* masterLinkBytes = masterPart ? Part(RelationshipsPartOf(*masterPart)) : nullptr;
        if (!masterBytes || !masterLinkBytes)
            continue;
        const std::optional<ReadShapeTree> master = ReadShapes(*masterBytes);
        const std::optional<ReadTextStyles> styles = ReadMasterTextStyles(*masterBytes);
        const std::optional<Relationships> masterLinks = Relationships::Parse(*masterLinkBytes);
        if (!master || !styles || !masterLinks)
            continue;
        for (const Relationship& layoutLink : masterLinks->All()) {
            if (layoutLink.type != kSlideLayoutRelationship)
                continue;
            const auto layoutPart = ResolvePartTarget(*masterPart, layoutLink.target);
            const QByteArray* layoutBytes = layoutPart ? Part(*layoutPart) : nullptr;
            const std::optional<ReadShapeTree> layout = layoutBytes ? ReadShapes(*layoutBytes) : std::nullopt;
            if (!layout)
                continue;
            SlideLayout made{*layoutPart, layout->layoutType, {}};
            for (const ReadShape& shape : layout->shapes) {
                if (!shape.placeholder || !IsPutOnSlides(shape.placeholderType))
                    continue;
                const ReadShape* above = MasterPlaceholderFor(*master, shape.placeholderType);
                const SlideLevelStyles& textStyle = IsTitleKind(shape.placeholderType) ? styles->title : styles->body;
                SlideShape slideShape;
                slideShape.placeholderType = shape.placeholderType;
                slideShape.placeholderIndex = shape.placeholderIndex;
                slideShape.name = shape.name;
                // The layout's own frame comes first, then the master placeholder's; with neither,
                // the shape keeps its default position and size.
                if (const auto frame = shape.frame ? shape.frame : above ? above->frame : std::nullopt) {
                    slideShape.left = (*frame)[0];
                    slideShape.top = (*frame)[1];
                    slideShape.width = (*frame)[2];
                    slideShape.height = (*frame)[3];
                }
                for (size_t level = 0; level < size_t(SlideTextDefaults::kLevels); ++level) {
                    const SlideLevelStyles* sources[] = {&shape.listStyle, above ? &above->listStyle : nullptr,
                                                         &textStyle};
                    float size = kFallbackFontSize;
                    int32_t bullet = BULLET_NONE;
                    // The sources are listed from most to least specific and applied backwards, so
                    // a nearer one overrides. With 28 in the master's text style, nothing in its
                    // placeholder and 24 in the layout, the size goes 18, 28, 28, 24. Bullets are
                    // settled the same way, and separately from the sizes.
                    for (auto it = std::rbegin(sources); it != std::rend(sources); ++it) {
                        if (!*it)
                            continue;
                        size = (*it)->fontSizes[level].value_or(size);
                        bullet = (*it)->bullets[level].value_or(bullet);
                    }
                    slideShape.text.defaults.fontSizes[level] = size;
                    slideShape.text.defaults.bullets[level] = bullet;
                }
                made.shapes.push_back(std::move(slideShape));
            }
            layouts_.push_back(std::move(made));
        }
    }
    if (layouts_.empty()) {
        error = QStringLiteral("The presentation has no slide layout.");
        return false;
    }
    const auto find = [&](std::initializer_list<const char*> types) -> std::optional<size_t> {
        // Layouts are the outer loop, so the earliest layout of any wanted type wins and the order
        // of the types means nothing: a "tx" at 2 comes before an "obj" at 4.
        for (size_t i = 0; i < layouts_.size(); ++i)
            for (const char* type : types)
                if (layouts_[i].type == type)
                    return i;
        return std::nullopt;
    };
    // Indexes are stored and not pointers, so they stay right when the deck is moved out of Open.
    // The list is not empty here, so 0 is a valid fallback.
    titleLayout_ = find({"title"}).value_or(0);
    textLayout_ = find({"obj", "tx"}).value_or(layouts_.size() > 1 ? 1 : 0);
    return true;
}

PresentationSlide& PowerPointDeck::AddSlide(const SlideLayout& layout)
{
    // A deque does not move its elements when it grows at the end, so references given out earlier
    // stay valid. The shapes are copied, and filling a slide leaves its layout empty for the next
    // one.
    PresentationSlide& slide = slides_.emplace_back();
    slide.layoutPart = layout.part;
    slide.shapes = layout.shapes;
    return slide;
}

QString PowerPointDeck::AddMedia(const QByteArray& bytes, const QString& extension)
{
    QString name;
    for (size_t n = media_.size() + 1; name.isEmpty() || Part(name); ++n)
        name = QStringLiteral("ppt/media/export%1.%2").arg(n).arg(extension);
    // The bytes wait here until Finish. The returned name is what a slide's picture gives as its
    // mediaPart.
    media_.emplace_back(name, bytes);
    return name;
}

std::vector<PowerPointPart> PowerPointDeck::Finish() const
{
    std::map<QString, QByteArray> out = parts_;
    ContentTypes types = types_;
    // A template declares its main part as a template; this override makes the result a
    // presentation.
    types.AddOverride(QLatin1Char('/') + presentationPart_, kPresentationMainContentType);
    Relationships presentationLinks = presentationLinks_;
    std::vector<QString> slideIds;
    // Looks for the lowest free number in out, so a name is taken only once its part has been
    // stored there.
    const auto freeName = [&](const QString& pattern) {
        for (int n = 1;; ++n)
            if (const QString name = pattern.arg(n); !out.contains(name))
                return name;
    };
    for (const auto& [name, bytes] : media_) {
        out[name] = bytes;
        // The content type goes by the extension alone: "emf" is declared as EMF and anything else
        // as PNG, so media has to come in one of these two formats.
        const QString extension = name.section(QLatin1Char('.'), -1);
        types.AddDefault(extension.toUtf8(), extension == QLatin1String("emf") ? "image/x-emf" : "image/png");
    }
    for (const PresentationSlide& slide : slides_) {
        const QString slidePart = freeName(QStringLiteral("ppt/slides/slide%1.xml"));
        slideIds.push_back(presentationLinks.Add(kSlideRelationship, RelativeTarget(presentationPart_, slidePart)));
        types.AddOverride(QLatin1Char('/') + slidePart, kPresentationMl + "slide+xml");
        Relationships links;
        links.Add(kSlideLayoutRelationship, RelativeTarget(slidePart, slide.layoutPart));
        // The ids are gathered in the order of the slide's links and pictures, so entry n belongs
        // to link or picture n.
        SlideRelationshipIds ids;
        // Link addresses are marked external, as they name no part of the package.
        for (const QString& address : slide.links)
            ids.links.push_back(links.Add(openxml::kHyperlinkType, address, true));
        for (const SlidePicture& picture : slide.pictures)
            ids.pictures.push_back(links.Add(openxml::kImageType, RelativeTarget(slidePart, picture.mediaPart)));
        // A notes page links to its notes master and back to its slide, besides the slide's link
        // to it. Without a notes master the notes are skipped.
        if (slide.notes && HasNotesMaster()) {
            const QString notesPart = freeName(QStringLiteral("ppt/notesSlides/notesSlide%1.xml"));
            links.Add(kNotesSlideRelationship, RelativeTarget(slidePart, notesPart));
            Relationships notesLinks;
            notesLinks.Add(kNotesMasterRelationship, RelativeTarget(notesPart, notesMasterPart_));
            notesLinks.Add(kSlideRelationship, RelativeTarget(notesPart, slidePart));
            out[notesPart] = NotesSlideXml(*slide.notes);
            out[RelationshipsPartOf(notesPart)] = notesLinks.Xml();
            types.AddOverride(QLatin1Char('/') + notesPart, kPresentationMl + "notesSlide+xml");
        }
        out[slidePart] = SlideXml(slide, ids);
        out[RelationshipsPartOf(slidePart)] = links.Xml();
    }
    out[RelationshipsPartOf(presentationPart_)] = presentationLinks.Xml();
    // The new slide list refers to ids that exist only in the relationships written just above, so
    // both have to come from the same presentationLinks.
    if (const auto main = WithSlideList(out[presentationPart_], slideIds))
        out[presentationPart_] = *main;

    std::vector<PowerPointPart> package = {{kContentTypesPart, types.Xml()}};
    for (auto& [name, bytes] : out)
        package.push_back({name, bytes});
    return package;
}
