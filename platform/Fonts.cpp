/*
 * Turns logical fonts into Qt fonts, converts their face names to and from ANSI bytes, and sets up
 * fontconfig. FontFromLogFont reads the face through FaceOf, then derives a pixel size from the
 * height's sign and the caller's scale. FontConfigurationIn only builds a path;
 * UseFontConfiguration checks that the file exists.
 */
#include "platform/Fonts.h"

#include "platform/SymbolGlyphs.h"
#include "platform/TextCodec.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <cmath>
#include <cstring>

namespace tw {

namespace {
// The em size used when a logical font asks for no particular height.
constexpr double kDefaultEm = 12.0;
}

QString FaceOf(const LogFont& font)
{
    // The length is bounded because a name filling the whole array has no terminating zero.
    return FromAnsi(std::string_view(font.faceName, strnlen(font.faceName, LogFont::kFaceSize)));
}

void SetFace(LogFont& font, const QString& face)
{
    // One byte is held back so that the cleared array still ends in a zero after the copy.
    const std::string bytes = CutToBytes(ToAnsi(face), LogFont::kFaceSize - 1);
    std::memset(font.faceName, 0, sizeof font.faceName);
    std::memcpy(font.faceName, bytes.data(), bytes.size());
}

QFont FontFromLogFont(const LogFont& logFont, double pixelsPerUnit)
{
    QFont font;
    const QString face = FaceOf(logFont);
    if (!face.isEmpty())
        font.setFamily(face);
    font.setItalic(logFont.italic != 0);
    font.setUnderline(logFont.underline != 0);
    font.setStrikeOut(logFont.strikeOut != 0);
    const int weight = logFont.weight == FW_DONTCARE ? FW_NORMAL : std::clamp(logFont.weight, 1, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setHintingPreference(QFont::PreferNoHinting);

    double em = kDefaultEm;
    if (logFont.height < 0) {
        // A height of -12 at 1.5 pixels per unit gives an em of 18.
        em = -double(logFont.height) * pixelsPerUnit;
    } else if (logFont.height > 0) {
        const double cell = double(logFont.height) * pixelsPerUnit;
        if (IsSymbolFace(face)) {
            em = cell / (SymbolFontMetrics::kAscent + SymbolFontMetrics::kDescent);
        } else {
            // The probe copies the family, weight and slant set above and measures them at 100
            // pixels. If ascent plus descent is 125 there, a cell of 25 pixels needs an em of 20.
            QFont probe = font;
            probe.setPixelSize(100);
            const QFontMetricsF metrics(probe);
            em = cell * 100.0 / (metrics.ascent() + metrics.descent());
        }
    }
    // Qt takes only whole pixel sizes above zero, so tiny text stays at 1.
    font.setPixelSize(std::max(1, int(std::lround(em))));
    return font;
}

bool UseFontConfiguration(const QString& configFile)
{
    if (!QFileInfo::exists(configFile))
        return false;
    qputenv("FONTCONFIG_FILE", QFile::encodeName(configFile));
    return true;
}

QString FontConfigurationIn(const QString& installDir)
{
    return installDir + QStringLiteral("/fonts/thoughtweaver-fonts.conf");
}

} // namespace tw
