#pragma once
// The paragraphs of a word-processing document (.docx) in document order, as the Word import walks
// them: each with the name of its style (the style of its first character: a character style on its
// first run of text, else its paragraph style), its text outside hyperlinks, and its hyperlinks.
// Pictures, text boxes, field codes and deleted text give no text.
#include "interchange/WordPackage.h"
#include "interchange/WordStyles.h"

#include <QString>

#include <optional>
#include <vector>

class OfficePackageReader;

struct WordParagraph {
    struct Link {
        QString address;
        QString text; // what the document shows
    };
    QString styleName;
    QString text; // tabs as tabs, line breaks inside the paragraph as LF
    std::vector<Link> links;
};

// The paragraphs of the main document part of the XML, given the document's styles and relationships.
// Nothing when the XML is not readable.
std::optional<std::vector<WordParagraph>> ParseWordParagraphs(const QByteArray& documentXml,
                                                              const std::vector<WordStyle>& styles,
                                                              const std::vector<wordml::Relationship>& relationships);

// The paragraphs of an opened package; nothing when it holds no readable document.
std::optional<std::vector<WordParagraph>> ReadWordParagraphs(OfficePackageReader& package);

// An external address as the document stores it, made readable: a file address becomes the file's
// path, escapes are undone.
QString ReadableAddress(const QString& target);
// A link's address as the document stores it: a file path becomes a file address, and characters an
// address cannot hold are escaped.
QString StoredAddress(const QString& address);
