/*
 * Builds the styles part of a Word template as WordprocessingML text and has a document writer put
 * it in a file. The fixed head sets the document defaults and the base styles Normal,
 * DefaultParagraphFont and Hyperlink; two loops then append eight topic styles and eight note
 * styles based on Normal. Names, sizes and indents all come from the depth, which indexes the
 * constant tables. The name tables, the size table and kLevels therefore have to change together.
 */
#include "interchange/WordTemplate.h"

#include "interchange/WordDocumentWriter.h"

#include <array>

namespace {

constexpr int kLevels = 8;
// A twip is a twentieth of a point, so one step is 18 points, a quarter of an inch.
constexpr int kIndentPerLevelTwips = 360;
constexpr int kNoteFontHalfPoints = 20;
constexpr char kFontFamily[] = "NanumGothic";

// The names the send-to dialog maps by itself, rows 0 to 7 for topics and 8 to 15 for notes.
constexpr std::array<const char*, kLevels> kTopicStyleNames = {"Central Title", "Level 1", "Level 2", "Level 3",
                                                               "Level 4",       "Level 5", "Level 6", "Level 7"};
constexpr std::array<const char*, kLevels> kNoteStyleNames = {
    "Note Title", "Note Level 1", "Note Level 2", "Note Level 3", "Note Level 4", "Note Level 5", "Note Level 6",
    "Note Level 7"};
// Font sizes in half points per depth: the central title largest, levels 5 to 7 as body text.
constexpr std::array<int, kLevels> kTopicHalfPoints = {40, 32, 28, 26, 24, 22, 22, 22};

// Ids are the names without spaces: "Note Level 1" becomes "NoteLevel1". Two names that differ
// only in spaces would share an id.
QString StyleId(const char* name)
{
    return QString::fromLatin1(name).remove(QLatin1Char(' '));
}

// The four texts go in through one arg call, which substitutes in a single pass, so nothing inside
// an inserted fragment is taken for a placeholder. The id fills %1 twice, which makes the style
// its own successor for the next paragraph.
QString ParagraphStyle(const char* name, const QString& paragraph, const QString& run)
{
    return QStringLiteral("<w:style w:type=\"paragraph\" w:customStyle=\"1\" w:styleId=\"%1\"><w:name w:val=\"%2\"/>"
                          "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"%1\"/><w:qFormat/>"
                          "<w:pPr>%3</w:pPr><w:rPr>%4</w:rPr></w:style>")
        .arg(StyleId(name), QLatin1String(name), paragraph, run);
}

} // namespace

QByteArray DefaultWordTemplateStyles()
{
    // Normal has to be defined here because ParagraphStyle bases its styles on it; what they leave
    // out, such as the font or the 120 twips after a paragraph, comes from the document defaults.
    QString xml = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                      "<w:docDefaults><w:rPrDefault><w:rPr>"
                      "<w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:eastAsia=\"%1\" w:cs=\"%1\"/>"
                      "<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/><w:lang w:val=\"ko-KR\" w:eastAsia=\"ko-KR\"/>"
                      "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"120\"/></w:pPr>"
                      "</w:pPrDefault></w:docDefaults>"
                      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
                      "<w:qFormat/></w:style>"
                      "<w:style w:type=\"character\" w:default=\"1\" w:styleId=\"DefaultParagraphFont\">"
                      "<w:name w:val=\"Default Paragraph Font\"/><w:uiPriority w:val=\"1\"/><w:semiHidden/></w:style>"
                      "<w:style w:type=\"character\" w:styleId=\"Hyperlink\"><w:name w:val=\"Hyperlink\"/>"
                      "<w:basedOn w:val=\"DefaultParagraphFont\"/><w:rPr><w:color w:val=\"0563C1\"/>"
                      "<w:u w:val=\"single\"/></w:rPr></w:style>")
                      .arg(QLatin1String(kFontFamily));
    for (int level = 0; level < kLevels; ++level) {
        const QString size = QString::number(kTopicHalfPoints[size_t(level)]);
        // The title is centred and has no indent. Level 1 starts at the margin, (1 - 1) * 360 = 0,
        // and level 7 at 6 * 360 = 2160 twips.
        const QString paragraph =
            level == 0 ? QStringLiteral("<w:keepNext/><w:spacing w:before=\"240\" w:after=\"240\"/><w:jc w:val=\"center\"/>")
                       : QStringLiteral("<w:keepNext/><w:spacing w:before=\"120\"/><w:ind w:left=\"%1\"/>")
                             .arg((level - 1) * kIndentPerLevelTwips);
        // The upper levels are bold, the lower ones plain.
        const QString weight = level <= 2 ? QStringLiteral("<w:b/><w:bCs/>") : QString();
        // The schema fixes the order of run properties, so bold has to stand before the sizes.
        xml += ParagraphStyle(kTopicStyleNames[size_t(level)], paragraph,
                              weight + QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>").arg(size));
    }
    for (int level = 0; level < kLevels; ++level) {
        // A note sits under its topic, a step further in.
        const QString paragraph = QStringLiteral("<w:ind w:left=\"%1\"/>").arg(level * kIndentPerLevelTwips);
        // The note of level 3 is indented 3 * 360 = 1080 twips, its topic 720.
        xml += ParagraphStyle(kNoteStyleNames[size_t(level)], paragraph,
                              QStringLiteral("<w:i/><w:iCs/><w:color w:val=\"595959\"/><w:sz w:val=\"%1\"/>"
                                             "<w:szCs w:val=\"%1\"/>")
                                  .arg(kNoteFontHalfPoints));
    }
    xml += QLatin1String("</w:styles>");
    return xml.toUtf8();
}

bool WriteDefaultWordTemplate(const QString& path, QString& error)
{
    WordDocumentWriter writer({});
    if (writer.WriteTemplate(DefaultWordTemplateStyles(), path))
        return true;
    // The error text is filled in on failure only; on success the caller's string stays as it was.
    error = writer.ErrorText();
    return false;
}
