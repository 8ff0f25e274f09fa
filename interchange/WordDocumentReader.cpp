/*
 * Pulls the paragraphs out of a Word document's XML in one forward pass, and converts link
 * addresses between their stored and readable forms. ReadWordParagraphs fetches the main part, its
 * relationships and the styles from the package and gives up if one of them is missing;
 * ParseWordParagraphs then runs a ParagraphWalk over the XML. The walk reacts to start tags in
 * Open and to end tags in Close, while AddText sends text to the paragraph or to the innermost
 * open link. Styles and link ids are looked up in the lists handed in, which must outlive the
 * walk.
 */
#include "interchange/WordDocumentReader.h"

#include "interchange/OfficePackage.h"
#include "interchange/SafeXml.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// Elements whose content is no text of the paragraph that holds them.
bool IsSkipped(QStringView name)
{
    // A text box holds whole paragraphs of its own; entering one would start a new paragraph and
    // lose the one being read.
    return name == u"drawing" || name == u"pict" || name == u"object" || name == u"instrText" ||
           name == u"delText" || name == u"del" || name == u"txbxContent" || name == u"footnoteReference" ||
           name == u"endnoteReference";
}

// A break that starts a new line (page and column breaks do not).
bool IsLineBreak(const QXmlStreamAttributes& attributes)
{
    const QStringView type = wordml::AttributeValue(attributes, wordml::kMainNamespace, "type");
    // An absent type gives an empty value and counts as a line break, the default in the format.
    return type.isEmpty() || type == u"textWrapping";
}

// The address of a simple field's hyperlink instruction: HYPERLINK "address" \o "tip"; empty for other fields.
QString FieldHyperlinkAddress(const QString& instruction)
{
    // The quoted address must follow the keyword directly: HYPERLINK "page.htm" \o "Tip" gives
    // page.htm, while HYPERLINK \l "mark" does not match and gives an empty address.
    static const QRegularExpression hyperlink(QStringLiteral("^\\s*HYPERLINK\\s+\"([^\"]*)\""));
    const QRegularExpressionMatch match = hyperlink.match(instruction);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Reads one document part and is good for one Read call, since that moves the result out. The
// optional paragraph_ doubles as the sign of being inside a paragraph: Open sets it, Close hands
// it over and clears it, and text outside a paragraph is dropped.
class ParagraphWalk {
public:
    ParagraphWalk(const std::vector<WordStyle>& styles, const std::vector<wordml::Relationship>& relationships)
        : styles_(styles), relationships_(relationships)
    {
    }

    std::optional<std::vector<WordParagraph>> Read(const QByteArray& xml)
    {
        SafeXmlReader reader(xml);
        std::vector<QString> open; // the names of the elements around the current token
        for (;;) {
            const QXmlStreamReader::TokenType token = reader.ReadNext();
            if (token == QXmlStreamReader::Invalid)
                return std::nullopt;
            if (token == QXmlStreamReader::EndDocument)
                break;
            const QXmlStreamReader& stream = reader.Stream();
            if (token == QXmlStreamReader::EndElement) {
                if (!open.empty())
                    open.pop_back();
                Close(stream.name());
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = stream.name();
            const bool word = wordml::InNamespace(stream.namespaceUri(), wordml::kMainNamespace);
            if (!word && (name == u"AlternateContent" || name == u"drawing")) {
                reader.SkipCurrentElement(); // pictures and their fallbacks
                continue;
            }
            if (word && IsSkipped(name)) {
                reader.SkipCurrentElement();
                continue;
            }
            if (word && name == u"t" && paragraph_) {
                AddText(reader.ReadElementText());
                continue;
            }
            const QString parent = open.empty() ? QString() : open.back();
            // Elements of other namespaces go in as an empty name, which matches no parent test
            // yet keeps pushes and pops in step. Elements skipped or read whole above never get
            // here, because their end tags are consumed with them.
            open.push_back(word ? name.toString() : QString());
            if (word)
                Open(stream, parent);
        }
        return std::move(paragraphs_);
    }

private:
    void Open(const QXmlStreamReader& stream, const QString& parent)
    {
        const QStringView name = stream.name();
        const QXmlStreamAttributes attributes = stream.attributes();
        if (name == u"p") {
            paragraph_ = WordParagraph{};
            paragraphStyleId_.clear();
            firstRunStyleId_.reset();
        } else if (!paragraph_) {
            return;
        } else if (name == u"pStyle" && parent == QLatin1String("pPr")) {
            paragraphStyleId_ = wordml::AttributeValue(attributes, wordml::kMainNamespace, "val").toString();
        } else if (name == u"r") {
            // Forgets the character style of the previous run, or the one set for the paragraph
            // mark, so a run without its own rStyle starts with none.
            runStyleId_.clear();
        } else if (name == u"rStyle" && parent == QLatin1String("rPr")) {
            runStyleId_ = wordml::AttributeValue(attributes, wordml::kMainNamespace, "val").toString();
        } else if (name == u"hyperlink") {
            OpenLink(ExternalTarget(wordml::AttributeValue(attributes, openxml::kRelationshipsNamespace, "id").toString()));
        } else if (name == u"fldSimple") {
            OpenLink(FieldHyperlinkAddress(wordml::AttributeValue(attributes, wordml::kMainNamespace, "instr").toString()));
        } else if (name == u"tab") {
            AddText(QStringLiteral("\t"));
        } else if (name == u"cr" || (name == u"br" && IsLineBreak(attributes))) {
            AddText(QStringLiteral("\n"));
        } else if (name == u"noBreakHyphen") {
            AddText(QStringLiteral("-"));
        }
    }

    void Close(QStringView name)
    {
        if (!paragraph_)
            return;
        if (name == u"p") {
            paragraph_->styleName = StyleName(firstRunStyleId_.value_or(QString()));
            paragraphs_.push_back(std::move(*paragraph_));
            paragraph_.reset();
        } else if ((name == u"hyperlink" || name == u"fldSimple") && !links_.empty()) {
            // End tags arrive innermost first, so the last link opened is the one that closes.
            const WordParagraph::Link link = links_.back();
            links_.pop_back();
            if (!link.address.isEmpty())
                paragraph_->links.push_back(link);
        }
    }

    void OpenLink(const QString& address) { links_.push_back({address, QString()}); }

    QString ExternalTarget(const QString& id) const
    {
        // An id that leads to nothing, or to a part inside the package, gives an empty address.
        const wordml::Relationship* relationship = wordml::FindRelationship(relationships_, id);
        return relationship && relationship->external ? ReadableAddress(relationship->target) : QString();
    }

    void AddText(const QString& text)
    {
        if (!paragraph_ || text.isEmpty())
            return;
        if (!links_.empty()) {
            links_.back().text += text;
            return;
        }
        // Fixed by the first text outside a link. A plain first run stores an empty id, which
        // still counts as set: with "a" plain and "b" in a character style, the character style is
        // not taken for the paragraph.
        if (!firstRunStyleId_)
            firstRunStyleId_ = runStyleId_;
        paragraph_->text += text;
    }

    // The style of the paragraph's first character: a character style on its first text, else the
    // paragraph's style, else the document's default paragraph style.
    QString StyleName(const QString& runStyleId) const
    {
        // An id that names no character style in the list falls through to the paragraph's style.
        for (const WordStyle& style : styles_)
            if (!runStyleId.isEmpty() && style.id == runStyleId && style.kind == WordStyle::kCharacter)
                return style.name;
        if (!paragraphStyleId_.isEmpty()) {
            for (const WordStyle& style : styles_)
                if (style.id == paragraphStyleId_)
                    return style.name;
            // A style missing from the list is reported under its id rather than as the default
            // style.
            return paragraphStyleId_;
        }
        const WordStyle* normal = DefaultParagraphStyle(styles_);
        return normal ? normal->name : QString();
    }

    const std::vector<WordStyle>& styles_;
    const std::vector<wordml::Relationship>& relationships_;
    std::vector<WordParagraph> paragraphs_;
    std::optional<WordParagraph> paragraph_;
    std::vector<WordParagraph::Link> links_; // the links being read, innermost last
    QString paragraphStyleId_;
    QString runStyleId_;
    std::optional<QString> firstRunStyleId_;
};

} // namespace

std::optional<std::vector<WordParagraph>> ParseWordParagraphs(const QByteArray& documentXml,
                                                              const std::vector<WordStyle>& styles,
                                                              const std::vector<wordml::Relationship>& relationships)
{
    return ParagraphWalk(styles, relationships).Read(documentXml);
}

std::optional<std::vector<WordParagraph>> ReadWordParagraphs(OfficePackageReader& package)
{
    const QString document = wordml::MainDocumentPart(package);
    if (document.isEmpty())
        return std::nullopt;
    const std::optional<std::vector<wordml::Relationship>> relationships = wordml::ReadRelationships(package, document);
    const std::optional<std::vector<WordStyle>> styles = ReadPackageStyles(package);
    const std::optional<QByteArray> xml = package.Read(document);
    if (!relationships || !styles || !xml)
        return std::nullopt;
    return ParseWordParagraphs(*xml, *styles, *relationships);
}

QString ReadableAddress(const QString& target)
{
    if (target.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        // toLocalFile undoes the escapes itself, and returning its result keeps them from being
        // undone a second time: "%2520" in the address ends as "%20" in the path, not as a blank.
        const QUrl url(target, QUrl::TolerantMode);
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return QUrl::fromPercentEncoding(target.toUtf8());
}

QString StoredAddress(const QString& address)
{
    // In a file path a percent sign is a plain character, and fromLocalFile sees to its escaping.
    if (address.startsWith(QLatin1Char('/')))
        return QString::fromUtf8(QUrl::fromLocalFile(address).toEncoded());
    // Escapes only what an address cannot hold (blanks, quotes, characters beyond ASCII), so the
    // address keeps its own spelling.
    return QString::fromLatin1(QUrl::toPercentEncoding(address, "!$&'()*+,;=:/?#[]@%~"));
}
