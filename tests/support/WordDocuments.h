#pragma once
// Word-processing packages for the tests: templates whose styles carry given names, and documents
// written from raw body XML, through the program's own package writer.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

// A styles part with one paragraph style per name, in order; the first one is the default.
QByteArray WordStylesXml(const QStringList& names);
// Writes a template (.dotx) holding those styles; false when it could not be written.
bool WriteWordTemplate(const QString& path, const QStringList& styleNames);
// Writes a document whose styles part is stylesXml and whose main part is documentXml, with the
// document's relationships given as the inner XML of its relationships part.
bool WriteWordPackage(const QString& path, const QByteArray& stylesXml, const QByteArray& documentXml,
                      const QByteArray& documentRelationships = {});
// A document part around the body XML, with the namespaces Word declares.
QByteArray WordDocumentXml(const QByteArray& body);

} // namespace testsupport
