/*
 * Walks an XML document token by token and turns a DTD or an unresolved entity reference into a
 * reader error. The element methods draw their tokens from ReadNext, so the refusal holds for them
 * too. After an error they stop with what they have, so a caller checks HasError when it is done.
 */
#include "interchange/SafeXml.h"

SafeXmlReader::SafeXmlReader(const QByteArray& xml) : reader_(xml)
{
    // Entities are never expanded: a document that declares any is refused at its DTD already.
    reader_.setEntityExpansionLimit(0);
}

QXmlStreamReader::TokenType SafeXmlReader::ReadNext()
{
    if (reader_.hasError())
        return QXmlStreamReader::Invalid;
    const QXmlStreamReader::TokenType token = reader_.readNext();
    if (token == QXmlStreamReader::DTD) {
        reader_.raiseError(QStringLiteral("a document type declaration is not accepted"));
        return QXmlStreamReader::Invalid;
    }
    if (token == QXmlStreamReader::EntityReference) {
        reader_.raiseError(QStringLiteral("the entity \"%1\" is not accepted").arg(reader_.name()));
        return QXmlStreamReader::Invalid;
    }
    return token;
}

bool SafeXmlReader::ReadNextStartElement()
{
    // End tags are passed over as well, so the search runs on beyond the current element through
    // the rest of the document.
    for (;;) {
        const QXmlStreamReader::TokenType token = ReadNext();
        if (token == QXmlStreamReader::StartElement)
            return true;
        if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
            return false;
    }
}

QString SafeXmlReader::ReadElementText()
{
    QString text;
    if (!reader_.isStartElement())
        return text;
    // Depth counts the open elements, so a child's end does not stop the loop: text x, a child
    // holding y, then text z gives xyz.
    for (int depth = 1; depth > 0;) {
        switch (ReadNext()) {
        case QXmlStreamReader::StartElement: ++depth; break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Characters: text += reader_.text(); break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument: return text;
        default: break;
        }
    }
    return text;
}

void SafeXmlReader::SkipCurrentElement()
{
    ReadElementText();
}
