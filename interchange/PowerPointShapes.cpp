/*
 * Parses the XML of presentation parts in a single forward pass. ReadShapes finds the shape tree
 * and hands each top-level shape to ReadOneShape, which hands list styles to ReadLevelStyles;
 * ReadMasterTextStyles uses the latter too. They share one PartReader, and each helper reads
 * through the end of the element it was started on, so a caller that counts depth must take that
 * element off again. The helpers report no errors: broken XML ends their loops, and the two public
 * readers then check Ok.
 */
#include "interchange/PowerPointShapes.h"

#include "interchange/PowerPointXml.h"

namespace {

// "lvl3pPr" is level 3; anything else is no level.
std::optional<size_t> LevelOfStyleElement(QStringView name)
{
    if (name.size() == 7 && name.startsWith(u"lvl") && name.endsWith(u"pPr")) {
        // The result is an index, so "lvl3pPr" gives 2. digitValue is -1 for anything but a digit,
        // which the range check refuses.
        const int level = name[3].digitValue();
        if (level >= 1 && level <= SlideTextDefaults::kLevels)
            return size_t(level - 1);
    }
    return std::nullopt;
}

// Reads the list style the reader stands in (its start element just read) up to its end.
void ReadLevelStyles(PartReader& part, SlideLevelStyles& styles)
{
    const QXmlStreamReader& xml = part.Xml();
    int depth = 0;
    std::optional<size_t> level;
    while (part.Next()) {
        if (xml.isEndElement()) {
            // depth counts the elements open inside the list style, so an end at depth 0 is that
            // of the list style itself.
            if (depth-- == 0)
                return;
            if (LevelOfStyleElement(xml.name()))
                level.reset();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        ++depth;
        if (const auto found = LevelOfStyleElement(xml.name())) {
            level = found;
        } else if (level && xml.name() == u"defRPr") {
            bool ok = false;
            // sz is in hundredths of a point: 1800 gives 18. A missing, unreadable or zero size
            // leaves the level unset.
            const int size = xml.attributes().value(QLatin1String("sz")).toInt(&ok);
            if (ok && size > 0)
                styles.fontSizes[*level] = float(size) / 100;
        } else if (level && xml.name() == u"buNone") {
            styles.bullets[*level] = BULLET_NONE;
        } else if (level && xml.name() == u"buChar") {
            styles.bullets[*level] = BULLET_UNNUMBERED;
        } else if (level && xml.name() == u"buAutoNum") {
            styles.bullets[*level] = BULLET_NUMBERED;
        }
    }
}

int64_t Coordinate(const QXmlStreamAttributes& attributes, QStringView name)
{
    return attributes.value(name.toString()).toLongLong();
}

// Reads one top-level shape, its start element just read, up to its end.
void ReadOneShape(PartReader& part, ReadShape& shape)
{
    const QXmlStreamReader& xml = part.Xml();
    int depth = 0;
    bool inFrame = false;
    std::array<int64_t, 4> frame{};
    ReadParagraph* paragraph = nullptr;
    QString linkId;
    while (part.Next()) {
        if (xml.isEndElement()) {
            if (depth-- == 0)
                return;
            if (xml.name() == u"xfrm")
                inFrame = false;
            else if (xml.name() == u"r")
                linkId.clear();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        ++depth;
        const QStringView name = xml.name();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (name == u"cNvPr" && shape.name.isEmpty()) {
            shape.name = attributes.value(QLatin1String("name")).toString();
        } else if (name == u"ph") {
            shape.placeholder = true;
            shape.placeholderType = attributes.value(QLatin1String("type")).toUtf8();
            shape.placeholderIndex = attributes.value(QLatin1String("idx")).toUtf8();
        } else if (name == u"xfrm" && !shape.frame && !paragraph) {
            // Only the first frame counts, so a group keeps its own and not that of a shape inside
            // it. inFrame is needed because ext also names the entries of extension lists, which
            // are not sizes.
            inFrame = true;
        } else if (inFrame && name == u"off") {
            frame[0] = Coordinate(attributes, u"x");
            frame[1] = Coordinate(attributes, u"y");
        } else if (inFrame && name == u"ext") {
            frame[2] = Coordinate(attributes, u"cx");
            frame[3] = Coordinate(attributes, u"cy");
            shape.frame = frame;
        } else if (name == u"txBody") {
            shape.hasText = true;
        } else if (name == u"lstStyle") {
            ReadLevelStyles(part, shape.listStyle);
            // ReadLevelStyles has consumed the end of lstStyle, which would otherwise have lowered
            // the depth.
            --depth;
        } else if (name == u"p" && shape.hasText) {
            // Growing the vector can move its paragraphs, so the pointer is taken anew after each
            // addition.
            shape.paragraphs.emplace_back();
            paragraph = &shape.paragraphs.back();
        } else if (paragraph && name == u"pPr") {
            // lvl counts from 0 and indentLevel from 1: lvl 2 becomes 3. Without the attribute the
            // paragraph stays at level 1.
            if (attributes.hasAttribute(QLatin1String("lvl")))
                paragraph->indentLevel = std::clamp(attributes.value(QLatin1String("lvl")).toInt() + 1, 1, SlideTextDefaults::kLevels);
        } else if (paragraph && name == u"hlinkClick") {
            // The link stands in the run's properties, ahead of its text, so the id is kept until
            // the text arrives and cleared at the end of the run.
            linkId = attributes.value(QLatin1String(openxml::kRelationshipsNamespace), QLatin1String("id")).toString();
        } else if (paragraph && name == u"br") {
            paragraph->text += QStringLiteral("\r\n");
        } else if (paragraph && name == u"t") {
            const QString text = part.ElementText();
            --depth;
            paragraph->text += text;
            if (!linkId.isEmpty()) {
                // A link spread over several runs is one link.
                if (!paragraph->links.empty() && paragraph->links.back().relationshipId == linkId)
                    paragraph->links.back().text += text;
                else
                    paragraph->links.push_back({text, linkId});
            }
        }
    }
}

// The shape tree's other children, such as the group's own properties, are no shapes.
bool IsShapeElement(QStringView name)
{
    return name == u"sp" || name == u"pic" || name == u"grpSp" || name == u"graphicFrame" || name == u"cxnSp" ||
           name == u"contentPart";
}

} // namespace

QString ReadShape::Text() const
{
    QStringList lines;
    for (const ReadParagraph& paragraph : paragraphs)
        lines << paragraph.text;
    return lines.join(QStringLiteral("\r\n"));
}

std::optional<ReadShapeTree> ReadShapes(const QByteArray& xml)
{
    ReadShapeTree tree;
    PartReader part(xml);
    const QXmlStreamReader& reader = part.Xml();
    int depth = 0;
    int treeDepth = -1; // the depth of the shape tree's children
    while (part.Next()) {
        if (reader.isEndElement()) {
            // Example: sld, cSld and spTree open at depths 1, 2 and 3, so treeDepth is 4. The end
            // of a child brings depth to 3, which changes nothing; the end of spTree brings it to
            // 2, below 4 - 1, and the tree is closed.
            if (--depth < treeDepth - 1)
                treeDepth = -1;
            continue;
        }
        if (!reader.isStartElement())
            continue;
        ++depth;
        if (depth == 1 && reader.name() == u"sldLayout")
            tree.layoutType = reader.attributes().value(QLatin1String("type")).toUtf8();
        if (reader.name() == u"spTree" && treeDepth < 0) {
            treeDepth = depth + 1;
        } else if (depth == treeDepth && IsShapeElement(reader.name())) {
            tree.shapes.emplace_back();
            ReadOneShape(part, tree.shapes.back());
            --depth;
        }
    }
    if (!part.Ok())
        return std::nullopt;
    return tree;
}

std::optional<ReadTextStyles> ReadMasterTextStyles(const QByteArray& xml)
{
    ReadTextStyles styles;
    PartReader part(xml);
    // No depth count is needed here: ReadLevelStyles stops at the end of its style, and the loop
    // goes on with the next start element.
    while (part.NextStart()) {
        const QStringView name = part.Xml().name();
        if (name == u"titleStyle")
            ReadLevelStyles(part, styles.title);
        else if (name == u"bodyStyle")
            ReadLevelStyles(part, styles.body);
        else if (name == u"otherStyle")
            ReadLevelStyles(part, styles.other);
    }
    if (!part.Ok())
        return std::nullopt;
    return styles;
}
