/*
 * Reads a presentation package into slides by following relationships from part to part.
 * ReadPowerPointParts loads the package file into memory as named parts; ReadPresentationSlides
 * takes such parts and goes from the package's own relationships to the presentation part, along
 * its slide list to the slides, and from each slide to its layout and notes page. A slide, layout
 * or notes page that is missing is passed over, but one that is there and cannot be read makes the
 * whole read fail.
 */
#include "interchange/PowerPointReader.h"

#include "interchange/OfficePackage.h"
#include "interchange/PowerPointXml.h"

#include <map>

namespace {

class PackageParts {
public:
    // Only pointers to the caller's bytes are kept, so the vector must stay unchanged while this
    // object is used. If two parts have the same name, the later one wins.
    explicit PackageParts(const std::vector<PowerPointPart>& parts)
    {
        for (const PowerPointPart& part : parts)
            parts_[part.name] = &part.bytes;
    }
    const QByteArray* Find(const QString& name) const
    {
        const auto found = parts_.find(name);
        return found == parts_.end() ? nullptr : found->second;
    }
    // The part's relationships; an empty set when it has none, nothing when they cannot be read.
    std::optional<Relationships> LinksOf(const QString& part) const
    {
        const QByteArray* bytes = Find(part.isEmpty() ? QStringLiteral("_rels/.rels") : RelationshipsPartOf(part));
        return bytes ? Relationships::Parse(*bytes) : std::optional<Relationships>(Relationships());
    }
    // The part that the first relationship of that type of part leads to, when it is there.
    std::optional<QString> Linked(const QString& part, const Relationships& links, const QByteArray& type) const
    {
        const Relationship* link = links.FirstOfType(type);
        if (!link || link->external)
            return std::nullopt;
        // The package itself has no part name. Its targets are resolved from the root, as are
        // those of a part without a folder, such as "x".
        auto target = ResolvePartTarget(part.isEmpty() ? QStringLiteral("x") : part, link->target);
        // A name that is returned is in the package, which lets callers dereference Find on it
        // without a test.
        if (target && !Find(*target))
            target.reset();
        return target;
    }

private:
    std::map<QString, const QByteArray*> parts_;
};

// The slide relationships of the presentation, in the order of its slide list.
std::optional<std::vector<QString>> SlideListIds(const QByteArray& presentation)
{
    std::vector<QString> ids;
    PartReader part(presentation);
    // An sldId element has a plain id, such as 256, and one in the relationships namespace, such
    // as rId2; only the second leads to the slide part.
    while (part.NextStart())
        if (part.Xml().name() == u"sldId")
            ids.push_back(part.Xml().attributes().value(QLatin1String(openxml::kRelationshipsNamespace), QLatin1String("id")).toString());
    if (!part.Ok())
        return std::nullopt;
    return ids;
}

std::optional<ReadSlide> ReadOneSlide(const PackageParts& package, const QString& slidePart)
{
    const QByteArray* bytes = package.Find(slidePart);
    const std::optional<Relationships> links = package.LinksOf(slidePart);
    const std::optional<ReadShapeTree> tree = bytes ? ReadShapes(*bytes) : std::nullopt;
    if (!tree || !links)
        return std::nullopt;
    ReadSlide slide;
    slide.shapes = tree->shapes;
    if (const auto layoutPart = package.Linked(slidePart, *links, kSlideLayoutRelationship)) {
        const std::optional<ReadShapeTree> layout = ReadShapes(*package.Find(*layoutPart));
        if (!layout)
            return std::nullopt;
        slide.titleLayout = layout->layoutType == "title";
    }
    // A link run holds only a relationship id; the address stands in the slide's relationships. A
    // run whose id is not found there, or is not of the hyperlink type, gives no link.
    for (const ReadShape& shape : slide.shapes)
        for (const ReadParagraph& paragraph : shape.paragraphs)
            for (const ReadLinkRun& run : paragraph.links)
                if (const Relationship* link = links->Find(run.relationshipId); link && link->type == openxml::kHyperlinkType)
                    slide.links.push_back({run.text, link->target});
    if (const auto notesPart = package.Linked(slidePart, *links, kNotesSlideRelationship)) {
        const std::optional<ReadShapeTree> notes = ReadShapes(*package.Find(*notesPart));
        if (!notes)
            return std::nullopt;
        for (const ReadShape& shape : notes->shapes)
            if (shape.placeholder)
                slide.notesPlaceholders.push_back(shape);
    }
    return slide;
}

} // namespace

std::optional<std::vector<ReadSlide>> ReadPresentationSlides(const std::vector<PowerPointPart>& parts)
{
    const PackageParts package(parts);
    const std::optional<Relationships> root = package.LinksOf({});
    const auto presentationPart = root ? package.Linked({}, *root, openxml::kOfficeDocumentType) : std::nullopt;
    if (!presentationPart)
        return std::nullopt;
    const std::optional<Relationships> links = package.LinksOf(*presentationPart);
    const auto ids = SlideListIds(*package.Find(*presentationPart));
    if (!links || !ids)
        return std::nullopt;
    std::vector<ReadSlide> slides;
    for (const QString& id : *ids) {
        const Relationship* link = links->Find(id);
        // Entries that lead to no slide part are skipped, so the result can be shorter than the
        // slide list and an index into it need not be the slide's place there.
        if (!link || link->type != kSlideRelationship || link->external)
            continue;
        const auto slidePart = ResolvePartTarget(*presentationPart, link->target);
        if (!slidePart || !package.Find(*slidePart))
            continue;
        std::optional<ReadSlide> slide = ReadOneSlide(package, *slidePart);
        if (!slide)
            return std::nullopt;
        slides.push_back(std::move(*slide));
    }
    return slides;
}

std::optional<std::vector<PowerPointPart>> ReadPowerPointParts(const QString& path, QString& error)
{
    OfficePackageReader reader;
    if (!reader.Open(path)) {
        error = reader.ErrorText();
        return std::nullopt;
    }
    std::vector<PowerPointPart> parts;
    // One unreadable entry refuses the whole package. The error text is written only on failure.
    for (const QString& name : reader.Entries()) {
        const std::optional<QByteArray> bytes = reader.Read(name);
        if (!bytes) {
            error = reader.ErrorText();
            return std::nullopt;
        }
        parts.push_back({name, *bytes});
    }
    return parts;
}
