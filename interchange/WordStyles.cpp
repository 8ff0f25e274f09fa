/*
 * Turns the styles part of a word-processing package into a list of styles, and that list into the
 * name-and-number pairs the send-to dialog offers. From a path, the package is opened, its main
 * document part located, the styles part found through that part's relationships, and its XML
 * parsed in document order. A style's number is its position in the list, so the order must be
 * kept from parser to lookup. An absent list means a failed read; an empty one is a successful
 * result.
 */
#include "interchange/WordStyles.h"

#include "interchange/OfficeConversion.h"
#include "interchange/OfficePackage.h"
#include "interchange/SafeXml.h"
#include "interchange/WordPackage.h"

#include <QFileInfo>

namespace {

constexpr uint32_t kCannotStartWordString = 62174;
constexpr uint32_t kUnreadableFileString = 61605;

bool IsOn(QStringView value)
{
    return value == u"1" || value == u"true" || value == u"on";
}

} // namespace

std::optional<std::vector<WordStyle>> ParseWordStyles(const QByteArray& xml)
{
    std::vector<WordStyle> styles;
    SafeXmlReader reader(xml);
    WordStyle* current = nullptr;
    while (reader.ReadNextStartElement()) {
        const QXmlStreamReader& stream = reader.Stream();
        if (!wordml::InNamespace(stream.namespaceUri(), wordml::kMainNamespace))
            continue;
        const QXmlStreamAttributes attributes = stream.attributes();
        if (stream.name() == u"style") {
            WordStyle style;
            style.id = wordml::AttributeValue(attributes, wordml::kMainNamespace, "styleId").toString();
            // The id stands in for the name until a name element replaces it, so a style without
            // that element still has a label.
            style.name = style.id;
            const QStringView type = wordml::AttributeValue(attributes, wordml::kMainNamespace, "type");
            // A missing type counts as paragraph; types other than paragraph and character, such
            // as table, become kOther.
            style.kind = type == u"paragraph" || type.isEmpty() ? WordStyle::kParagraph
                         : type == u"character"                 ? WordStyle::kCharacter
                                                                : WordStyle::kOther;
            style.isDefault = IsOn(wordml::AttributeValue(attributes, wordml::kMainNamespace, "default"));
            styles.push_back(style);
            // Taken after push_back because growth may move the elements; the next style replaces
            // the pointer before it is used again.
            current = &styles.back();
        } else if (stream.name() == u"name" && current) {
            current->name = wordml::AttributeValue(attributes, wordml::kMainNamespace, "val").toString();
            current = nullptr; // a style has one name; names further down belong to nothing
        }
    }
    if (reader.HasError())
        return std::nullopt;
    return styles;
}

std::optional<std::vector<WordStyle>> ReadPackageStyles(OfficePackageReader& package)
{
    const QString document = wordml::MainDocumentPart(package);
    if (document.isEmpty())
        return std::nullopt;
    const std::optional<std::vector<wordml::Relationship>> relationships = wordml::ReadRelationships(package, document);
    if (!relationships)
        return std::nullopt;
    const wordml::Relationship* stylesPart = wordml::FindRelationshipOfType(*relationships, wordml::kStylesType);
    // Having no styles relationship, or one that points outside the package, gives an empty list
    // and not a failure.
    if (!stylesPart || stylesPart->external)
        return std::vector<WordStyle>();
    const std::optional<QByteArray> xml = package.Read(stylesPart->target);
    return xml ? ParseWordStyles(*xml) : std::nullopt;
}

const WordStyle* StyleAt(const std::vector<WordStyle>& styles, int32_t index)
{
    // The lower bound is tested before the cast, since a negative index would turn into a huge
    // size_t. Index 1 gives styles[0]; 0 and size + 1 give null.
    return index >= 1 && size_t(index) <= styles.size() ? &styles[size_t(index - 1)] : nullptr;
}

const WordStyle* DefaultParagraphStyle(const std::vector<WordStyle>& styles)
{
    for (const WordStyle& style : styles)
        if (style.kind == WordStyle::kParagraph && style.isDefault)
            return &style;
    return nullptr;
}

std::vector<TemplateStyle> TemplateStylesOf(const std::vector<WordStyle>& styles)
{
    std::vector<TemplateStyle> list;
    // The number is i + 1, so StyleAt finds the same style again.
    for (size_t i = 0; i < styles.size(); ++i)
        list.push_back({styles[i].name.left(TemplateStyle::kMaxNameLength), int32_t(i + 1)});
    return list;
}

std::optional<std::vector<TemplateStyle>> ReadTemplateStyleList(const QString& path, uint32_t& failureString)
{
    OfficeConversion conversion;
    OfficePackageReader package;
    QString error;
    const wordml::OpenResult opened = wordml::OpenWordFile(path, conversion, package, error);
    std::optional<std::vector<WordStyle>> styles;
    if (opened == wordml::OpenResult::kOpened)
        styles = ReadPackageStyles(package);
    if (!styles) {
        failureString = opened == wordml::OpenResult::kNoConverter ? kCannotStartWordString : kUnreadableFileString;
        return std::nullopt;
    }
    return TemplateStylesOf(*styles);
}

bool IsOldWordFile(const QString& path)
{
    // Only the part after the last dot counts: "Plan.v2.DOC" matches, "plan.docx" does not.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("doc") || suffix == QLatin1String("dot");
}
