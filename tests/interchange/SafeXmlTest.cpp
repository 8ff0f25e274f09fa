#include "interchange/SafeXml.h"

#include <gtest/gtest.h>

namespace {

// Every text of the document, read through the safe reader; the reader's error when it stops.
QString AllText(const QByteArray& xml, bool& failed)
{
    SafeXmlReader reader(xml);
    QString text;
    while (reader.ReadNextStartElement())
        if (reader.Stream().name() == u"t")
            text += reader.ReadElementText();
    failed = reader.HasError();
    return text;
}

} // namespace

TEST(SafeXml, ReadsAPlainDocument)
{
    bool failed = true;
    const QString text = AllText("<?xml version=\"1.0\"?><d><p><t>one &amp; </t><t>two<b>!</b></t></p></d>", failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(text, QStringLiteral("one & two!"));
}

TEST(SafeXml, RefusesDocumentTypesAndEntities)
{
    const char* hostile[] = {
        // An external entity that would read a local file.
        "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><d><t>&x;</t></d>",
        // Entity expansion.
        "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><d><t>&c;&c;&c;&c;</t></d>",
        // A document type alone, with an external subset.
        "<?xml version=\"1.0\"?><!DOCTYPE d SYSTEM \"http://example.invalid/d.dtd\"><d><t>x</t></d>",
        // An entity nobody declared.
        "<d><t>&undeclared;</t></d>",
    };
    for (const char* xml : hostile) {
        bool failed = false;
        const QString text = AllText(xml, failed);
        EXPECT_TRUE(failed) << xml;
        EXPECT_FALSE(text.contains(QStringLiteral("root:"))) << xml;
        EXPECT_FALSE(text.contains(QStringLiteral("aaaaaaaaaa"))) << xml;
    }
}

TEST(SafeXml, DamagedXmlEndsWithAnError)
{
    bool failed = false;
    AllText("<d><t>open", failed);
    EXPECT_TRUE(failed);
    SafeXmlReader reader("<d><t>x</t></d>");
    ASSERT_TRUE(reader.ReadNextStartElement());
    reader.SkipCurrentElement();
    EXPECT_FALSE(reader.ReadNextStartElement());
    EXPECT_FALSE(reader.HasError());
}
