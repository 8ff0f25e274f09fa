#pragma once
// Builds a word-processing document (.docx) paragraph by paragraph on the styles of a template, and
// writes it as a package: the template's styles (with its numbering and theme) go along, pictures
// are embedded, hyperlinks point outside.
//
//   WordDocumentWriter writer(templateStyles);
//   writer.AddParagraph(styleIndex, text, picture, link);
//   if (!writer.Write(templatePackage, path)) report(writer.ErrorText());
#include "interchange/WordStyles.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class OfficePackageReader;

class WordDocumentWriter {
public:
    static constexpr int64_t kEmuPerPoint = 12700;

    struct Picture {
        QString file;      // an enhanced metafile (.emf) or a bitmap (.bmp, .png)
        int32_t widthPt = 0;
        int32_t heightPt = 0;
    };
    struct Link {
        QString address;
        QString text; // shown, and the tip
    };

    // A part the document takes from its template: its name, content type and relationship type.
    struct CarriedPart {
        QString name;
        const char* contentType;
        const char* relationshipType;
        QByteArray bytes;
    };

    explicit WordDocumentWriter(std::vector<WordStyle> styles);

    // Appends a paragraph in the style at that 1-based position: the picture first, then the text,
    // then the link. False, with ErrorText, when the template has no such style or the picture cannot
    // be read; nothing is appended then.
    bool AddParagraph(int32_t styleIndex, const QString& text, const std::optional<Picture>& picture = {},
                      const std::optional<Link>& link = {});
    int ParagraphCount() const { return paragraphCount_; }

    // The main document part's XML.
    QByteArray DocumentXml() const;
    // Writes the package, taking the style, numbering and theme parts from the template package.
    bool Write(OfficePackageReader& templatePackage, const QString& path);
    // Writes the paragraphs as a template (.dotx) with that styles part.
    bool WriteTemplate(const QByteArray& stylesXml, const QString& path);
    const QString& ErrorText() const { return error_; }

    // The size of a picture file in whole points, as the word processor inserts it; nothing when the
    // file is no picture.
    static std::optional<Picture> MeasurePicture(const QString& file);

private:
    struct Media {
        QString relationshipId;
        QString partName; // "media/image1.emf", inside the "word" folder
        QByteArray bytes;
    };
    struct External {
        QString relationshipId;
        QString target;
    };

    QString NextRelationshipId();
    bool WritePackage(const QString& path, bool asTemplate, const std::vector<CarriedPart>& parts);

    std::vector<WordStyle> styles_;
    QByteArray body_;
    int paragraphCount_ = 0;
    std::vector<Media> media_;
    std::vector<External> links_;
    int relationshipCount_ = 0;
    QString error_;
};
