/*
 * Builds slide text as paragraphs of runs and turns slides and notes pages into PresentationML.
 * InsertAfter appends text and returns a Range of paragraph and run indices, which the setters and
 * getters then use to format or query that text. SlideXml and NotesSlideXml both drive one
 * SlideXmlWriter in a fixed order: StartRoot, the shapes, EndRoot. StartRoot leaves the shape tree
 * open, so whatever is written before EndRoot lands inside it.
 */
#include "interchange/PowerPointSlides.h"

#include "interchange/PowerPointXml.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

// Splits at every line break (CR LF, a lone CR or a lone LF): n breaks give n + 1 pieces.
QStringList LinePieces(const QString& text)
{
    QString unified = text;
    // CR LF has to be folded first: if lone CRs were replaced before it, "a\r\nb" would become
    // "a\n\nb" and give three pieces instead of two.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

// XML holds no control characters but tab; a map text might.
QString XmlSafe(const QString& text)
{
    // Line breaks are dropped here too. InsertAfter has already split the text at them, so its
    // runs lose nothing by that.
    QString safe;
    safe.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t'))
            safe += c;
    return safe;
}

// Turns a one-based indent level into a zero-based index that fits the SlideTextDefaults arrays: 1
// gives 0, 9 gives 8, and out-of-range levels are pulled in, so 0 gives 0 and 12 gives 8.
size_t LevelIndex(int32_t indentLevel)
{
    return size_t(std::clamp(indentLevel, 1, SlideTextDefaults::kLevels) - 1);
}

class SlideXmlWriter {
public:
    // The stream writer keeps a pointer to out, so the byte array must outlive this object.
    explicit SlideXmlWriter(QByteArray& out) : xml_(&out)
    {
        xml_.writeStartDocument(QStringLiteral("1.0"), true);
    }

    void StartRoot(const char* element)
    {
        // Namespaces declared before an element is open are attached to the next one started, here
        // the root. Later calls pass namespace URIs, and the writer finds the prefixes a, r and p
        // from these declarations.
        xml_.writeNamespace(QString::fromLatin1(openxml::kDrawingNamespace), QStringLiteral("a"));
        xml_.writeNamespace(QString::fromLatin1(openxml::kRelationshipsNamespace), QStringLiteral("r"));
        xml_.writeNamespace(QString::fromLatin1(kPresentationNamespace), QStringLiteral("p"));
        Start("p", element);
        // cSld and spTree stay open when StartRoot returns; EndRoot closes them.
        Start("p", "cSld");
        Start("p", "spTree");
        Start("p", "nvGrpSpPr");
        // The root group takes id 1, which is why callers number their shapes from 2.
        Empty("p", "cNvPr", {{"id", "1"}, {"name", ""}});
        Empty("p", "cNvGrpSpPr");
        Empty("p", "nvPr");
        xml_.writeEndElement();
        Start("p", "grpSpPr");
        Start("a", "xfrm");
        Empty("a", "off", {{"x", "0"}, {"y", "0"}});
        Empty("a", "ext", {{"cx", "0"}, {"cy", "0"}});
        Empty("a", "chOff", {{"x", "0"}, {"y", "0"}});
        Empty("a", "chExt", {{"cx", "0"}, {"cy", "0"}});
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

    void EndRoot()
    {
        xml_.writeEndElement(); // spTree
        xml_.writeEndElement(); // cSld
        Start("p", "clrMapOvr");
        Empty("a", "masterClrMapping");
        xml_.writeEndElement();
        // The root element has no end call of its own: writeEndDocument closes what is still open.
        xml_.writeEndDocument();
    }

    // Writes a placeholder shape. An empty type or index leaves out that attribute, as for a
    // content placeholder, which has no type. A null text leaves out the text body altogether. The
    // empty spPr lets position and size come from the layout's placeholder.
    void Placeholder(int id, const QString& name, const QByteArray& type, const QByteArray& index,
                     const SlideText* text, const std::vector<QString>& linkIds)
    {
        Start("p", "sp");
        Start("p", "nvSpPr");
        Empty("p", "cNvPr", {{"id", QString::number(id)}, {"name", name}});
        Start("p", "cNvSpPr");
        Empty("a", "spLocks", {{"noGrp", "1"}});
        xml_.writeEndElement();
        Start("p", "nvPr");
        // An empty element's tag stays open for attributes until the next element is written, so
        // type and idx must follow at once.
        xml_.writeEmptyElement(QString::fromLatin1(kPresentationNamespace), QStringLiteral("ph"));
        if (!type.isEmpty())
            xml_.writeAttribute(QStringLiteral("type"), QString::fromLatin1(type));
        if (!index.isEmpty())
            xml_.writeAttribute(QStringLiteral("idx"), QString::fromLatin1(index));
        xml_.writeEndElement();
        xml_.writeEndElement();
        Empty("p", "spPr");
        if (text)
            TextBody(*text, linkIds);
        xml_.writeEndElement();
    }

    void Picture(int id, const SlidePicture& picture, const QString& relationshipId)
    {
        Start("p", "pic");
        Start("p", "nvPicPr");
        // The name is one behind the id because the group took 1: a picture with id 4 is called
        // "Picture 3".
        Empty("p", "cNvPr", {{"id", QString::number(id)}, {"name", QStringLiteral("Picture %1").arg(id - 1)}});
        Start("p", "cNvPicPr");
        Empty("a", "picLocks", {{"noChangeAspect", "1"}});
        xml_.writeEndElement();
        Empty("p", "nvPr");
        xml_.writeEndElement();
        Start("p", "blipFill");
        xml_.writeEmptyElement(QString::fromLatin1(openxml::kDrawingNamespace), QStringLiteral("blip"));
        // The picture is named by relationship id, not by path, so relationshipId must exist in
        // the slide's relationships part.
        xml_.writeAttribute(QString::fromLatin1(openxml::kRelationshipsNamespace), QStringLiteral("embed"), relationshipId);
        Start("a", "stretch");
        Empty("a", "fillRect");
        xml_.writeEndElement();
        xml_.writeEndElement();
        Start("p", "spPr");
        Start("a", "xfrm");
        Empty("a", "off", {{"x", QString::number(picture.left)}, {"y", QString::number(picture.top)}});
        Empty("a", "ext", {{"cx", QString::number(picture.width)}, {"cy", QString::number(picture.height)}});
        xml_.writeEndElement();
        Start("a", "prstGeom", {{"prst", "rect"}});
        Empty("a", "avLst");
        xml_.writeEndElement();
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

private:
    using Attributes = std::initializer_list<std::pair<const char*, QString>>;

    QString Namespace(const char* prefix) const
    {
        // Looks at the first letter only: 'a' is the drawing namespace and anything else the
        // presentation one. Elements or attributes of the relationships namespace must therefore
        // pass their URI directly.
        return QString::fromLatin1(prefix[0] == 'a' ? openxml::kDrawingNamespace : kPresentationNamespace);
    }
    // The element needs a matching writeEndElement, and its tag still accepts attributes until a
    // child or text is written.
    void Start(const char* prefix, const char* name, Attributes attributes = {})
    {
        xml_.writeStartElement(Namespace(prefix), QString::fromLatin1(name));
        for (const auto& [key, value] : attributes)
            xml_.writeAttribute(QString::fromLatin1(key), value);
    }
    void Empty(const char* prefix, const char* name, Attributes attributes = {})
    {
        xml_.writeEmptyElement(Namespace(prefix), QString::fromLatin1(name));
        for (const auto& [key, value] : attributes)
            xml_.writeAttribute(QString::fromLatin1(key), value);
    }

    void TextBody(const SlideText& text, const std::vector<QString>& linkIds)
    {
        Start("p", "txBody");
        Empty("a", "bodyPr");
        Empty("a", "lstStyle");
        for (const SlideParagraph& paragraph : text.paragraphs) {
            Start("a", "p");
            // pPr appears only when the paragraph differs from the inherited formatting. A
            // paragraph without runs is still written, which keeps blank lines.
            if (paragraph.indentLevel > 1 || paragraph.noBullet) {
                Start("a", "pPr");
                // The format counts levels from 0, so indent level 3 becomes lvl="2". The
                // attribute has to precede buNone, since a child closes the start tag.
                if (paragraph.indentLevel > 1)
                    xml_.writeAttribute(QStringLiteral("lvl"), QString::number(LevelIndex(paragraph.indentLevel)));
                if (paragraph.noBullet)
                    Empty("a", "buNone");
                xml_.writeEndElement();
            }
            for (const SlideRun& run : paragraph.runs) {
                Start("a", "r");
                Start("a", "rPr", {{"lang", "ko-KR"}, {"altLang", "en-US"}, {"dirty", "0"}});
                // sz is in hundredths of a point: 10.5 becomes 1050. A size of 0 writes nothing
                // and keeps the inherited one.
                if (run.fontSize > 0)
                    xml_.writeAttribute(QStringLiteral("sz"), QString::number(std::lround(run.fontSize * 100)));
                // A link of -1, or one past the end of linkIds, gives plain text without a
                // hyperlink.
                if (run.link >= 0 && size_t(run.link) < linkIds.size()) {
                    xml_.writeEmptyElement(QString::fromLatin1(openxml::kDrawingNamespace), QStringLiteral("hlinkClick"));
                    xml_.writeAttribute(QString::fromLatin1(openxml::kRelationshipsNamespace), QStringLiteral("id"),
                                        linkIds[size_t(run.link)]);
                }
                xml_.writeEndElement();
                xml_.writeTextElement(Namespace("a"), QStringLiteral("t"), XmlSafe(run.text));
                xml_.writeEndElement();
            }
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }

    QXmlStreamWriter xml_;
};

} // namespace

QString SlideParagraph::Text() const
{
    QString text;
    for (const SlideRun& run : runs)
        text += run.text;
    return text;
}

// Starting with one empty paragraph lets InsertAfter use back() and size() - 1 without a check.
SlideText::SlideText() : paragraphs(1) {}

// Inserting "A\nB" after "X" adds run A to paragraph 0 and makes paragraph 1 with run B. The range
// is paragraphs 0 to 1 with runs (0,1) and (1,0). Paragraph setters on it therefore also affect X,
// while run setters leave X alone.
SlideText::Range SlideText::InsertAfter(const QString& text)
{
    Range range;
    range.firstParagraph = paragraphs.size() - 1;
    const QStringList pieces = LinePieces(text);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            // A new paragraph keeps the formatting of the one it was split from.
            SlideParagraph next;
            next.indentLevel = paragraphs.back().indentLevel;
            next.noBullet = paragraphs.back().noBullet;
            paragraphs.push_back(next);
        }
        // An empty piece makes no run, so a range may span paragraphs and yet hold no runs.
        if (!pieces[i].isEmpty()) {
            paragraphs.back().runs.push_back({pieces[i]});
            range.runs.emplace_back(paragraphs.size() - 1, paragraphs.back().runs.size() - 1);
        }
    }
    // A text that ends with a line break reaches only that break: the empty paragraph after it
    // keeps the formatting it was made with.
    range.lastParagraph = paragraphs.size() - (pieces.size() > 1 && pieces.back().isEmpty() ? 2 : 1);
    return range;
}

// The indices are used unchecked, so the range must come from this text. Later insertions only
// append and leave older ranges valid.
void SlideText::SetIndentLevel(const Range& range, int32_t level)
{
    for (size_t p = range.firstParagraph; p <= range.lastParagraph; ++p)
        paragraphs[p].indentLevel = std::clamp(level, 1, SlideTextDefaults::kLevels);
}

// Touches just the runs that insertion made; a range without runs changes nothing.
void SlideText::SetFontSize(const Range& range, float size)
{
    for (const auto& [p, r] : range.runs)
        paragraphs[p].runs[r].fontSize = size;
}

void SlideText::SetNoBullet(const Range& range)
{
    for (size_t p = range.firstParagraph; p <= range.lastParagraph; ++p)
        paragraphs[p].noBullet = true;
}

void SlideText::SetLink(const Range& range, int32_t link)
{
    for (const auto& [p, r] : range.runs)
        paragraphs[p].runs[r].link = link;
}

float SlideText::FontSize(const Range& range) const
{
    if (!range.runs.empty()) {
        const auto& [p, r] = range.runs.front();
        if (paragraphs[p].runs[r].fontSize > 0)
            return paragraphs[p].runs[r].fontSize;
    }
    // With no explicit size, the level decides: a first paragraph at level 2 reads fontSizes[1].
    return defaults.fontSizes[LevelIndex(paragraphs[range.firstParagraph].indentLevel)];
}

int32_t SlideText::Bullet(const Range& range) const
{
    const SlideParagraph& paragraph = paragraphs[range.firstParagraph];
    return paragraph.noBullet ? BULLET_NONE : defaults.bullets[LevelIndex(paragraph.indentLevel)];
}

QString SlideText::Text() const
{
    QStringList lines;
    for (const SlideParagraph& paragraph : paragraphs)
        lines << paragraph.Text();
    return lines.join(QStringLiteral("\r\n"));
}

QByteArray SlideXml(const PresentationSlide& slide, const SlideRelationshipIds& ids)
{
    QByteArray out;
    SlideXmlWriter writer(out);
    writer.StartRoot("sld");
    // One counter runs through shapes and then pictures to keep ids unique: two shapes take 2 and
    // 3, and the first picture takes 4.
    int id = 2;
    for (const SlideShape& shape : slide.shapes)
        writer.Placeholder(id++, shape.name, shape.placeholderType, shape.placeholderIndex, &shape.text, ids.links);
    // Stops at the shorter list, so a picture without a relationship id is not written.
    for (size_t i = 0; i < slide.pictures.size() && i < ids.pictures.size(); ++i)
        writer.Picture(id++, slide.pictures[i], ids.pictures[i]);
    writer.EndRoot();
    return out;
}

QByteArray NotesSlideXml(const SlideText& notes)
{
    QByteArray out;
    SlideXmlWriter writer(out);
    writer.StartRoot("notes");
    // The slide image has no text body, hence the null text. Both calls pass no link ids, so links
    // in notes runs are not written.
    writer.Placeholder(2, QStringLiteral("Slide Image Placeholder 1"), "sldImg", {}, nullptr, {});
    writer.Placeholder(3, QStringLiteral("Notes Placeholder 2"), "body", "1", &notes, {});
    writer.EndRoot();
    return out;
}
