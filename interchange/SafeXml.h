#pragma once
// Reading XML that came from outside (office packages) without a document type declaration: a DTD or
// an entity reference the reader cannot resolve ends the reading with an error, so external entities
// and entity expansion are never processed.
//
//   SafeXmlReader xml(bytes);
//   while (xml.ReadNextStartElement()) {
//       if (xml.Stream().name() == u"t") text += xml.ReadElementText();
//   }
//   if (xml.HasError()) report(xml.ErrorString());
//
// Read every token through this reader (not through Stream().readNext()), so the check sees them all.
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

class SafeXmlReader {
public:
    explicit SafeXmlReader(const QByteArray& xml);

    // The next token; Invalid once the document is refused or damaged.
    QXmlStreamReader::TokenType ReadNext();
    // Moves to the next start element anywhere below; false at the end of the document or on an error.
    bool ReadNextStartElement();
    // The text of the current element, its child elements' texts included; moves past its end.
    QString ReadElementText();
    // Passes over the current element with everything in it.
    void SkipCurrentElement();

    // For names, attributes and the current token; never read tokens through it.
    const QXmlStreamReader& Stream() const { return reader_; }
    bool AtEnd() const { return reader_.atEnd(); }
    bool HasError() const { return reader_.hasError(); }
    QString ErrorString() const { return reader_.errorString(); }

private:
    QXmlStreamReader reader_;
};
