#pragma once
// The fixed parts of an OWPML package and the pieces of the section part that do not depend on the
// map: namespaces, the version and container parts, the application settings, the page definition
// and a placed picture.
#include <QByteArray>
#include <QString>

class QXmlStreamWriter;

namespace hwp {

inline constexpr char kHeadNs[] = "http://www.hancom.co.kr/hwpml/2011/head";
inline constexpr char kSectionNs[] = "http://www.hancom.co.kr/hwpml/2011/section";
inline constexpr char kParagraphNs[] = "http://www.hancom.co.kr/hwpml/2011/paragraph";
inline constexpr char kCoreNs[] = "http://www.hancom.co.kr/hwpml/2011/core";
inline constexpr char kOpfNs[] = "http://www.idpf.org/2007/opf/";

inline constexpr char kVersionPart[] = "version.xml";
inline constexpr char kContainerPart[] = "META-INF/container.xml";
inline constexpr char kManifestPart[] = "META-INF/manifest.xml";
inline constexpr char kSettingsPart[] = "settings.xml";
inline constexpr char kPreviewPart[] = "Preview/PrvText.txt";

QByteArray VersionXml();
QByteArray ContainerXml();
QByteArray SettingsXml();
// The section's page definition (A4 portrait), written inside the first run of the first paragraph.
void WriteSectionProperties(QXmlStreamWriter& out);
// A picture placed as a character at the export's size, showing the package's binary item.
void WritePicture(QXmlStreamWriter& out, const QString& id, const QString& binaryItem);

} // namespace hwp
