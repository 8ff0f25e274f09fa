#pragma once
// The parts of a word-processing package and how they point at each other: the package's
// relationships name the main document, the document's relationships its styles, pictures and the
// addresses of its hyperlinks.
#include "interchange/OpenXmlNames.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

#include <optional>
#include <vector>

class OfficeConversion;
class OfficePackageReader;

namespace wordml {

inline constexpr char kMainNamespace[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr char kStylesType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";

// The value of an attribute in that namespace; empty when the element has none.
inline QStringView AttributeValue(const QXmlStreamAttributes& attributes, const char* namespaceUri, const char* name)
{
    return attributes.value(QLatin1StringView(namespaceUri), QLatin1StringView(name));
}
// Whether the element is one of the namespace's.
inline bool InNamespace(QStringView elementNamespace, const char* namespaceUri)
{
    return elementNamespace == QLatin1StringView(namespaceUri);
}

struct Relationship {
    QString id;
    QString type;
    QString target; // a part's name inside the package, or an address for an external target
    bool external = false;
};

// The relationships of a part (its "_rels/<name>.rels"), with internal targets resolved to part names.
// Empty when the part has none; nothing when they are not readable.
std::optional<std::vector<Relationship>> ReadRelationships(OfficePackageReader& package, const QString& partName);
// The first relationship of that type, or of that id; null when none.
const Relationship* FindRelationshipOfType(const std::vector<Relationship>& relationships, const char* type);
const Relationship* FindRelationship(const std::vector<Relationship>& relationships, const QString& id);
// The main document part ("word/document.xml" in every package Word writes); empty when none.
QString MainDocumentPart(OfficePackageReader& package);

enum class OpenResult { kOpened, kNoConverter, kUnreadable };
// Opens a word-processing file as a package; an old binary file (.doc, .dot) is converted first, into
// a copy that lives as long as the conversion. kNoConverter when an old file cannot be converted here;
// kUnreadable, with what went wrong in error, when the file is no package of the kind.
OpenResult OpenWordFile(const QString& path, OfficeConversion& conversion, OfficePackageReader& package,
                        QString& error);

} // namespace wordml
