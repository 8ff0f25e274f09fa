#pragma once
// An HWP word-processor document in the open OWPML package format (".hwpx"), written and read by the
// program itself. The HWP export drives it as it would drive the word processor: open a template,
// apply a paragraph style, insert text, hyperlinks and pictures, take back the last paragraph break,
// save. The HWP import opens a document and walks its paragraphs, each with its style number and its
// text, and looks hyperlink fields up by their visible text.
//
//   CHwpDocument document;
//   if (document.OpenTemplate(templatePath)) {
//       document.ApplyStyle(2);
//       document.InsertText(QStringLiteral("Central topic\r\n"));
//       document.SaveAs(target);
//   }
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

class OfficePackageWriter;

// The package's fixed names and the style numbers of the installed template.
namespace hwp {
inline constexpr char kMimeType[] = "application/hwp+zip";
inline constexpr char kHeaderPart[] = "Contents/header.xml";
inline constexpr char kContentPart[] = "Contents/content.hpf";
inline constexpr char kSectionPart[] = "Contents/section0.xml";
inline constexpr char kTemplateName[] = "default.hwpx";
// The template's paragraph styles: 0 and 1 the word processor's own, then the topic levels 0 to 7 and
// the notes of the same levels.
inline constexpr int32_t kStyleCount = 18;
inline constexpr int32_t kFirstTopicStyle = 2;
inline constexpr int32_t kFirstNoteStyle = 10;
inline constexpr int32_t kLevelCount = 8;
// A picture's placed size: 40 by 20 millimetres in the format's unit (1/7200 inch).
inline constexpr int32_t kPictureWidth = 11339;
inline constexpr int32_t kPictureHeight = 5669;

// The header part of the installed template, with the eighteen styles.
QByteArray TemplateHeaderXml();
} // namespace hwp

// One piece of a paragraph: text, a hyperlink field with its visible text, or a picture.
struct HwpInline {
    enum Kind { Text, Hyperlink, Picture };
    Kind kind = Text;
    QString text;        // the text, or the hyperlink's visible text
    QString command;     // the hyperlink's command
    QString pictureItem; // the picture's item in the package's manifest
};

struct HwpParagraph {
    int32_t style = 0;
    std::vector<HwpInline> items;
    // The text the paragraph shows, hyperlink texts included.
    QString Text() const;
};

class CHwpDocument {
public:
    // Opens an OWPML package: its parts must be there and well formed. False (nothing kept) when the
    // file cannot be read as one; error() then says why.
    bool Open(const QString& path);
    // Opens a template for a new document: its header (fonts, paragraph and character properties,
    // styles) is kept and the body starts with one empty paragraph.
    bool OpenTemplate(const QString& path);
    // The same from package bytes (tests, the installed template's generator).
    bool OpenBytes(const QByteArray& package, bool asTemplate);

    // Gives the paragraph being written the style; a number the header has no style for leaves the
    // paragraph in the normal style 0, as the word processor does.
    void ApplyStyle(int32_t style);
    // Inserts text at the end; each CR LF (or lone CR or LF) ends the paragraph, and the new paragraph
    // keeps the style.
    void InsertText(const QString& text);
    void InsertHyperlink(const QString& visibleText, const QString& command);
    // Embeds the picture file (stored as PNG unless it is a metafile) at the placed size; false when
    // the file cannot be read as a picture.
    bool InsertPicture(const QString& file);
    // Takes back the last character: an empty last paragraph goes, joining the one before.
    void DeleteBack();
    // Writes the package to path (replacing it only when written whole).
    bool SaveAs(const QString& path);
    // The package's bytes.
    QByteArray PackageBytes() const;
    // The installed template: the template header and one empty paragraph.
    static QByteArray TemplatePackage();

    const std::vector<HwpParagraph>& Paragraphs() const { return paragraphs_; }
    // The commands of the document's hyperlink fields in document order.
    QStringList HyperlinkCommands() const;
    bool HasStyle(int32_t style) const { return styleRefs_.count(style) != 0; }
    const QString& error() const { return error_; }

private:
    struct StyleRef {
        int32_t paraPr = 0;
        int32_t charPr = 0;
    };
    struct BinaryItem {
        QString id;
        QString href;
        QString mediaType;
        QByteArray bytes;
    };

    bool ReadPackage(const QByteArray& package, bool asTemplate);
    void WriteParts(OfficePackageWriter& writer) const;
    bool ReadHeader(const QByteArray& xml);
    bool ReadSection(const QByteArray& xml);
    QByteArray SectionXml() const;
    QByteArray ContentXml() const;
    QByteArray ManifestXml() const;
    QByteArray PreviewText() const;
    HwpParagraph& Current();
    StyleRef RefsOf(int32_t style) const;
    bool Fail(const QString& why);

    QByteArray header_;
    std::map<int32_t, StyleRef> styleRefs_;
    std::vector<HwpParagraph> paragraphs_;
    std::vector<BinaryItem> binaries_;
    QString error_;
};
