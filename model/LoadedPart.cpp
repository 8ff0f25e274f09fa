/*
 * Tries the file as a metafile, then as a picture; the failed part is freed in between.
 */
#include "model/LoadedPart.h"

#include "model/MetafilePart.h"
#include "model/PicturePart.h"

std::unique_ptr<CMapObject> LoadPictureFile(MapViewServices* view, CMapObject* owner, const QString& path)
{
    if (auto metafile = LoadedPart<CMetafilePart>(view, owner, path))
        return metafile;
    return LoadedPart<CPicturePart>(view, owner, path);
}
