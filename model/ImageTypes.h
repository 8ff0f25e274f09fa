#pragma once
// The kinds of image file the map is written as, numbered as the export commands number them, and the
// characters no file name may hold.
#include <QString>

#include <cstdint>

enum ImageType : int32_t {
    IMAGE_NONE = 0,
    IMAGE_METAFILE = 1, // enhanced metafile
    IMAGE_BMP = 2,
    IMAGE_GIF = 3,
    IMAGE_JPEG = 4,
    IMAGE_PNG = 5,
    IMAGE_TIFF = 6,
};

// The raster type a file name's extension asks for (any case); IMAGE_NONE for no extension or another.
ImageType RasterTypeOfPath(const QString& path);

// The name with each character that no file name may hold ("\/:*?"<>|") made an underscore.
QString SanitisedFileName(QString name);
// Whether the name holds any of those characters.
bool HasReservedFileNameCharacter(const QString& name);
