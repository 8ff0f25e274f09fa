/*
 * Picks a raster type from a path's extension, and replaces or detects reserved characters in file
 * names using one shared set.
 */
#include "model/ImageTypes.h"

#include <QFileInfo>

namespace {

const QString& ReservedCharacters()
{
    static const QString reserved = QStringLiteral("\\\"/*:<>|?");
    return reserved;
}

} // namespace

ImageType RasterTypeOfPath(const QString& path)
{
    // Only the part after the last dot counts: "map.v2.PNG" gives "png", and a name without a dot
    // falls through to IMAGE_NONE.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("bmp"))
        return IMAGE_BMP;
    if (extension == QLatin1String("gif"))
        return IMAGE_GIF;
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return IMAGE_JPEG;
    if (extension == QLatin1String("png"))
        return IMAGE_PNG;
    if (extension == QLatin1String("tif") || extension == QLatin1String("tiff"))
        return IMAGE_TIFF;
    return IMAGE_NONE;
}

QString SanitisedFileName(QString name)
{
    // Replacement is one for one, so "a:b?" becomes "a_b_"; separators go too, so a whole path
    // would be flattened.
    for (QChar& c : name)
        if (ReservedCharacters().contains(c))
            c = QLatin1Char('_');
    return name;
}

bool HasReservedFileNameCharacter(const QString& name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) { return ReservedCharacters().contains(c); });
}
