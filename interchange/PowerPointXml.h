#pragma once
// The small pieces of Open XML packaging the presentation code shares: its namespaces and relationship types,
// the content-type list and relationship parts (read and written), and part-name arithmetic.
#include "interchange/OpenXmlNames.h"
#include "interchange/SafeXml.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

inline constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
inline constexpr const char* kPresentationNamespace = "http://schemas.openxmlformats.org/presentationml/2006/main";
inline constexpr const char* kRelationshipTypeBase =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
inline constexpr const char* kSlideRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide";
inline constexpr const char* kSlideLayoutRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout";
inline constexpr const char* kSlideMasterRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideMaster";
inline constexpr const char* kNotesSlideRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/notesSlide";
inline constexpr const char* kNotesMasterRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/notesMaster";

// Reads one XML part of a package through the safe reader (no document type, no entity), token by
// token; Xml() answers names, attributes, texts and the character offset of the current token.
class PartReader {
public:
    explicit PartReader(const QByteArray& xml) : reader_(xml) {}
    // Moves to the next token; false at the end of the part or at an error.
    bool Next();
    // Moves to the next start of an element.
    bool NextStart() { return reader_.ReadNextStartElement(); }
    const QXmlStreamReader& Xml() const { return reader_.Stream(); }
    // The current element's whole text; moves past its end.
    QString ElementText() { return reader_.ReadElementText(); }
    // True when the part was read to its end without an error.
    bool Ok() const { return reader_.AtEnd() && !reader_.HasError(); }

private:
    SafeXmlReader reader_;
};

// The package's list of content types: defaults by extension and overrides by part name.
class ContentTypes {
public:
    // Nothing when the bytes are no content-type list.
    static std::optional<ContentTypes> Parse(const QByteArray& xml);

    void AddDefault(const QByteArray& extension, const QByteArray& type);
    // Sets the override of a part ("/ppt/slides/slide1.xml"), replacing one it had.
    void AddOverride(const QString& partName, const QByteArray& type);
    void RemoveOverride(const QString& partName);
    QByteArray OverrideOf(const QString& partName) const;
    QByteArray Xml() const;

private:
    std::vector<std::pair<QByteArray, QByteArray>> defaults_;
    std::vector<std::pair<QString, QByteArray>> overrides_;
};

struct Relationship {
    QString id;
    QByteArray type;
    QString target;
    bool external = false;
};

// One relationship part: the links of a part to others and to addresses outside the package.
class Relationships {
public:
    static std::optional<Relationships> Parse(const QByteArray& xml);

    // The new relationship's id ("rId<n>", the first free number).
    QString Add(const QByteArray& type, const QString& target, bool external = false);
    void Remove(const QString& id);
    const Relationship* Find(const QString& id) const;
    const Relationship* FirstOfType(const QByteArray& type) const;
    const std::vector<Relationship>& All() const { return items_; }
    QByteArray Xml() const;

private:
    std::vector<Relationship> items_;
};

// "ppt/slides/slide1.xml" -> "ppt/slides/_rels/slide1.xml.rels"; the package's own is "_rels/.rels".
QString RelationshipsPartOf(const QString& partName);
// The part a relative target of partName's relationships names, or nothing when it leaves the package.
std::optional<QString> ResolvePartTarget(const QString& partName, const QString& target);
// The target that names part from the folder of partName ("../slideLayouts/slideLayout1.xml").
QString RelativeTarget(const QString& partName, const QString& part);
