/*
 * Builds small Word files for tests from strings of XML. The styles part generated from a list of
 * names goes either into a template through WordDocumentWriter, or, together with a document part,
 * into a package assembled piece by piece with OfficePackageWriter. Both writers report success as
 * a bool, which is passed on to the caller.
 */
#include "WordDocuments.h"

#include "interchange/OfficePackage.h"
#include "interchange/WordDocumentWriter.h"

namespace testsupport {

QByteArray WordStylesXml(const QStringList& names)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Ids count from 1 in list order, so the names {"Body", "Title"} get S1 and S2, and body
        // XML can refer to a style without knowing its name.
        const QByteArray id = "S" + QByteArray::number(i + 1);
        // Names land inside a quoted attribute, so quotes, ampersands and angle brackets must be
        // escaped or the part would not parse.
        xml += "<w:style w:type=\"paragraph\"" + QByteArray(i == 0 ? " w:default=\"1\"" : "") + " w:styleId=\"" +
               id + "\"><w:name w:val=\"" + names[i].toHtmlEscaped().toUtf8() + "\"/></w:style>";
    }
    return xml + "</w:styles>";
}

bool WriteWordTemplate(const QString& path, const QStringList& styleNames)
{
    WordDocumentWriter writer({});
    return writer.WriteTemplate(WordStylesXml(styleNames), path);
}

// The body is inserted as it stands, so the caller must pass well-formed XML using only the
// prefixes declared here or its own declarations.
QByteArray WordDocumentXml(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
           "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
           "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><w:body>" +
           body + "</w:body></w:document>";
}

// The extra relationships are spliced in after the styles one; they must be complete Relationship
// elements with ids other than rIdStyles, since ids are unique within a part.
bool WriteWordPackage(const QString& path, const QByteArray& stylesXml, const QByteArray& documentXml,
                      const QByteArray& documentRelationships)
{
    // Shared opening of both relationship parts; each use has to add its own closing tag.
    const QByteArray relationshipsHead =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    OfficePackageWriter package;
    package.Add(QStringLiteral("[Content_Types].xml"),
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                "<Override PartName=\"/word/document.xml\" "
                "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                "</Types>");
    package.Add(QStringLiteral("_rels/.rels"),
                relationshipsHead +
                    "<Relationship Id=\"rId1\" "
                    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                    "Target=\"word/document.xml\"/></Relationships>");
    package.Add(QStringLiteral("word/document.xml"), documentXml);
    package.Add(QStringLiteral("word/styles.xml"), stylesXml);
    package.Add(QStringLiteral("word/_rels/document.xml.rels"),
                relationshipsHead +
                    "<Relationship Id=\"rIdStyles\" "
                    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                    "Target=\"styles.xml\"/>" +
                    documentRelationships + "</Relationships>");
    return package.Commit(path);
}

} // namespace testsupport
