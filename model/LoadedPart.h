#pragma once
// A new picture-holding part (picture, metafile, indicator) loaded from a file.
#include <QString>

#include <memory>
#include <new>

class CMapObject;
class MapViewServices;

// A new part of that class for the owner, holding the file's picture; null when the file does not load
// or no file is named (a picture folder that is not known).
template <typename Part>
std::unique_ptr<Part> LoadedPart(MapViewServices* view, CMapObject* owner, const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    auto part = std::unique_ptr<Part>(new (std::nothrow) Part(view, owner));
    if (!part || !part->LoadFromFile(path))
        return nullptr;
    return part;
}

// The body a picture file makes: a metafile (kind 6) for a Windows or enhanced metafile, a picture
// (kind 5) for an image the codecs read, or nothing (null) for a file that is neither.
std::unique_ptr<CMapObject> LoadPictureFile(MapViewServices* view, CMapObject* owner, const QString& path);
