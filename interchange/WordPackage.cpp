/*
 * Opens a word-processing file as a package and finds its parts by following relationships instead
 * of assuming fixed part names. OpenWordFile comes first, since the other steps read from the
 * package it opens. MainDocumentPart then starts from the relationships of the package itself, and
 * the name it returns can be given to ReadRelationships to reach the parts the document uses.
 * Nothing is kept between calls: the lists belong to the caller, and the find functions point into
 * them.
 */
#include "interchange/WordPackage.h"

#include "interchange/OfficeConversion.h"
#include "interchange/OfficePackage.h"
#include "interchange/WordStyles.h"
#include "interchange/SafeXml.h"

#include <QDir>

namespace wordml {

namespace {

// "word/document.xml" gives "word/_rels/document.xml.rels". An empty name stands for the package
// itself and gives "_rels/.rels", as there is no slash and lastIndexOf returns -1.
QString RelationshipsPartOf(const QString& partName)
{
    const qsizetype slash = partName.lastIndexOf(QLatin1Char('/'));
    return partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
}

// A target names a part relative to the folder of the part that points at it, or from the package's
// root when it starts with "/"; one that climbs out of the package names nothing.
QString ResolvePartName(const QString& partName, const QString& target)
{
    QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1)
                                                       : partName.left(partName.lastIndexOf(QLatin1Char('/')) + 1) + target;
    // Cleaning first leaves ".." only at the start, where the test below finds it. From
    // "word/document.xml", "../a.xml" becomes "a.xml", while "../../a.xml" becomes "../a.xml" and
    // is refused.
    path = QDir::cleanPath(path);
    if (path.startsWith(QLatin1String("../")) || path == QLatin1String("..") || path.startsWith(QLatin1Char('/')))
        return {};
    return path;
}

} // namespace

// Callers must tell the two results apart: an empty list means the part has no relationships, no
// value means they exist but could not be read.
std::optional<std::vector<Relationship>> ReadRelationships(OfficePackageReader& package, const QString& partName)
{
    const QString relationshipsPart = RelationshipsPartOf(partName);
    std::vector<Relationship> relationships;
    if (!package.Contains(relationshipsPart))
        return relationships;
    const std::optional<QByteArray> bytes = package.Read(relationshipsPart);
    if (!bytes)
        return std::nullopt;
    SafeXmlReader xml(*bytes);
    while (xml.ReadNextStartElement()) {
        if (xml.Stream().name() != u"Relationship")
            continue;
        const QXmlStreamAttributes attributes = xml.Stream().attributes();
        Relationship relationship;
        relationship.id = attributes.value(QLatin1StringView("Id")).toString();
        relationship.type = attributes.value(QLatin1StringView("Type")).toString();
        relationship.external = attributes.value(QLatin1StringView("TargetMode")).compare(u"External", Qt::CaseInsensitive) == 0;
        const QString target = attributes.value(QLatin1StringView("Target")).toString();
        // An external target is an address and stays as written; resolving it would put the part's
        // folder in front and collapse the "//" of a web address.
        relationship.target = relationship.external ? target : ResolvePartName(partName, target);
        relationships.push_back(relationship);
    }
    // Checked after the loop because a damaged part may have yielded some entries already; a
    // partial list is not handed out.
    if (xml.HasError())
        return std::nullopt;
    return relationships;
}

// The result points into the caller's list and is valid only as long as that list is unchanged.
const Relationship* FindRelationshipOfType(const std::vector<Relationship>& relationships, const char* type)
{
    for (const Relationship& relationship : relationships)
        if (relationship.type == QLatin1String(type))
            return &relationship;
    return nullptr;
}

const Relationship* FindRelationship(const std::vector<Relationship>& relationships, const QString& id)
{
    for (const Relationship& relationship : relationships)
        if (relationship.id == id)
            return &relationship;
    return nullptr;
}

QString MainDocumentPart(OfficePackageReader& package)
{
    const std::optional<std::vector<Relationship>> relationships = ReadRelationships(package, QString());
    if (!relationships)
        return {};
    const Relationship* main = FindRelationshipOfType(*relationships, openxml::kOfficeDocumentType);
    // The name is copied out before the local list it points into goes away. An external target,
    // or a part the package does not contain, counts as no main document.
    return main && !main->external && package.Contains(main->target) ? main->target : QString();
}

// The conversion belongs to the caller because the package may be opened from its converted copy.
// The error text is set only for kUnreadable; kNoConverter leaves it as it was.
OpenResult OpenWordFile(const QString& path, OfficeConversion& conversion, OfficePackageReader& package,
                        QString& error)
{
    QString readable = path;
    if (IsOldWordFile(path)) {
        switch (conversion.Convert(path, QStringLiteral("docx"))) {
        case OfficeConversion::kNotAvailable: return OpenResult::kNoConverter;
        case OfficeConversion::kFailed: error = conversion.ErrorText(); return OpenResult::kUnreadable;
        case OfficeConversion::kConverted: readable = conversion.ConvertedPath(); break;
        }
    }
    if (!package.Open(readable)) {
        error = package.ErrorText();
        return OpenResult::kUnreadable;
    }
    return OpenResult::kOpened;
}

} // namespace wordml
