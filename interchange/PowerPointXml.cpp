/*
 * Reads, edits and writes the two bookkeeping parts of an Open XML package, content types and
 * relationships, and converts between part names and relationship targets. Both Parse functions
 * walk the start tags through PartReader and fill a list, which Xml() writes back in stored order.
 * The path functions work on text alone and do not look whether a part exists.
 */
#include "interchange/PowerPointXml.h"

#include <QXmlStreamWriter>

#include <algorithm>

std::optional<ContentTypes> ContentTypes::Parse(const QByteArray& xml)
{
    ContentTypes types;
    bool sawTypes = false;
    PartReader part(xml);
    while (part.NextStart()) {
        const QXmlStreamReader& reader = part.Xml();
        const auto attributes = reader.attributes();
        if (reader.name() == u"Types")
            sawTypes = true;
        else if (reader.name() == u"Default")
            types.AddDefault(attributes.value(QLatin1String("Extension")).toUtf8(), attributes.value(QLatin1String("ContentType")).toUtf8());
        else if (reader.name() == u"Override")
            types.AddOverride(attributes.value(QLatin1String("PartName")).toString(), attributes.value(QLatin1String("ContentType")).toUtf8());
    }
    // Well-formed XML of another kind would otherwise pass as an empty list, so the Types element
    // must have been seen.
    if (!part.Ok() || !sawTypes)
        return std::nullopt;
    return types;
}

// Extensions are stored in lower case and an existing one is kept: adding "PNG" after "png"
// changes nothing.
void ContentTypes::AddDefault(const QByteArray& extension, const QByteArray& type)
{
    const QByteArray lower = extension.toLower();
    if (std::none_of(defaults_.begin(), defaults_.end(), [&](const auto& entry) { return entry.first == lower; }))
        defaults_.emplace_back(lower, type);
}

// Removing first keeps one entry per part name and means a replaced override moves to the end.
void ContentTypes::AddOverride(const QString& partName, const QByteArray& type)
{
    RemoveOverride(partName);
    overrides_.emplace_back(partName, type);
}

// Part names are compared without regard to case, as the package format does.
void ContentTypes::RemoveOverride(const QString& partName)
{
    std::erase_if(overrides_,
                  [&](const auto& entry) { return entry.first.compare(partName, Qt::CaseInsensitive) == 0; });
}

// Empty means there is no override; the default for the extension is not consulted.
QByteArray ContentTypes::OverrideOf(const QString& partName) const
{
    for (const auto& [name, type] : overrides_)
        if (name.compare(partName, Qt::CaseInsensitive) == 0)
            return type;
    return {};
}

QByteArray ContentTypes::Xml() const
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    writer.writeStartElement(QStringLiteral("Types"));
    // Written while the Types tag is still open, so it becomes that tag's xmlns and the unprefixed
    // children fall under it.
    writer.writeDefaultNamespace(QString::fromLatin1(openxml::kContentTypesNamespace));
    for (const auto& [extension, type] : defaults_) {
        writer.writeEmptyElement(QStringLiteral("Default"));
        writer.writeAttribute(QStringLiteral("Extension"), QString::fromUtf8(extension));
        writer.writeAttribute(QStringLiteral("ContentType"), QString::fromUtf8(type));
    }
    for (const auto& [name, type] : overrides_) {
        writer.writeEmptyElement(QStringLiteral("Override"));
        writer.writeAttribute(QStringLiteral("PartName"), name);
        writer.writeAttribute(QStringLiteral("ContentType"), QString::fromUtf8(type));
    }
    writer.writeEndDocument();
    return xml;
}

std::optional<Relationships> Relationships::Parse(const QByteArray& xml)
{
    Relationships relationships;
    bool sawRelationships = false;
    PartReader part(xml);
    while (part.NextStart()) {
        const QXmlStreamReader& reader = part.Xml();
        const auto attributes = reader.attributes();
        if (reader.name() == u"Relationships")
            sawRelationships = true;
        else if (reader.name() == u"Relationship")
            relationships.items_.push_back({attributes.value(QLatin1String("Id")).toString(), attributes.value(QLatin1String("Type")).toUtf8(),
                                            attributes.value(QLatin1String("Target")).toString(),
                                            attributes.value(QLatin1String("TargetMode")) == u"External"});
    }
    if (!part.Ok() || !sawRelationships)
        return std::nullopt;
    return relationships;
}

// Takes the lowest free number: with rId1 and rId3 present the new id is rId2. An id freed by
// Remove can thus be given out again.
QString Relationships::Add(const QByteArray& type, const QString& target, bool external)
{
    int number = 1;
    while (Find(QStringLiteral("rId%1").arg(number)))
        ++number;
    const QString id = QStringLiteral("rId%1").arg(number);
    items_.push_back({id, type, target, external});
    return id;
}

void Relationships::Remove(const QString& id)
{
    std::erase_if(items_, [&](const Relationship& item) { return item.id == id; });
}

// Null when there is no such id. The pointer leads into items_, so do not hold it across Add or
// Remove.
const Relationship* Relationships::Find(const QString& id) const
{
    const auto found = std::find_if(items_.begin(), items_.end(), [&](const Relationship& item) { return item.id == id; });
    return found == items_.end() ? nullptr : &*found;
}

// When several have the type, the earliest in stored order is returned.
const Relationship* Relationships::FirstOfType(const QByteArray& type) const
{
    const auto found =
        std::find_if(items_.begin(), items_.end(), [&](const Relationship& item) { return item.type == type; });
    return found == items_.end() ? nullptr : &*found;
}

QByteArray Relationships::Xml() const
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    writer.writeStartElement(QStringLiteral("Relationships"));
    writer.writeDefaultNamespace(QString::fromLatin1(openxml::kPackageRelationshipsNamespace));
    for (const Relationship& item : items_) {
        writer.writeEmptyElement(QStringLiteral("Relationship"));
        writer.writeAttribute(QStringLiteral("Id"), item.id);
        writer.writeAttribute(QStringLiteral("Type"), QString::fromUtf8(item.type));
        writer.writeAttribute(QStringLiteral("Target"), item.target);
        // Internal is the format's default and is left unwritten.
        if (item.external)
            writer.writeAttribute(QStringLiteral("TargetMode"), QStringLiteral("External"));
    }
    writer.writeEndDocument();
    return xml;
}

// "ppt/slides/slide1.xml" gives "ppt/slides/_rels/slide1.xml.rels". Without a slash lastIndexOf
// returns -1, so the folder is empty, and an empty name gives "_rels/.rels", the package's own
// relationships.
QString RelationshipsPartOf(const QString& partName)
{
    const qsizetype slash = partName.lastIndexOf(QLatin1Char('/'));
    return partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
}

// From "ppt/slides/slide1.xml", "../media/image1.png" gives "ppt/media/image1.png". A target with
// a leading slash starts at the package root instead.
std::optional<QString> ResolvePartTarget(const QString& partName, const QString& target)
{
    QStringList parts;
    if (!target.startsWith(QLatin1Char('/')))
        parts = partName.split(QLatin1Char('/'));
    if (!parts.isEmpty())
        parts.removeLast(); // the part's own name; its folder stays
    for (const QString& piece : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String("..")) {
            // A target that climbs above the package root has no part name.
            if (parts.isEmpty())
                return std::nullopt;
            parts.removeLast();
        } else if (piece != QLatin1String(".")) {
            parts << piece;
        }
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QLatin1Char('/'));
}

// The reverse of ResolvePartTarget: shared leading folders are dropped, then one ".." is added per
// folder left. From "ppt/slides/slide1.xml" to "ppt/media/image1.png" only "slides" is left,
// giving "../media/image1.png".
QString RelativeTarget(const QString& partName, const QString& part)
{
    QStringList from = partName.split(QLatin1Char('/'));
    from.removeLast();
    QStringList to = part.split(QLatin1Char('/'));
    // The size check keeps the file name from being taken for a shared folder.
    while (!from.isEmpty() && to.size() > 1 && from.first() == to.first()) {
        from.removeFirst();
        to.removeFirst();
    }
    QStringList steps(from.size(), QStringLiteral(".."));
    return (steps + to).join(QLatin1Char('/'));
}

// False means either the end or an error, so callers check Ok() after their loop to tell them
// apart.
bool PartReader::Next()
{
    const QXmlStreamReader::TokenType token = reader_.ReadNext();
    return token != QXmlStreamReader::Invalid && token != QXmlStreamReader::EndDocument;
}
