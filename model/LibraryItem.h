#pragma once
// What a topic takes from an item of the shape and clip-art libraries: the kind of body it makes
// (15 node shape, 6 metafile, 5 picture), a shape item's prototype shape and a picture item's file.
#include "platform/Geometry.h"

#include <QString>

#include <cstdint>
#include <utility>

class CNodeShape;

class LibraryItem {
public:
    virtual ~LibraryItem() = default;
    virtual int32_t GetKind() const = 0;
    // The shape a shape item puts on the map; null for other items.
    virtual CNodeShape* GetPrototypeShape() const = 0;
    virtual QString GetPath() const = 0;
    // Where the item shows while it is dragged onto the map: screen pixels; empty for a file item.
    virtual tw::Rect GetThumbnailRect() const { return {}; }
};

// An item that is only a file: a picture (kind 5) or a metafile (kind 6).
class FileLibraryItem : public LibraryItem {
public:
    FileLibraryItem(QString path, int32_t kind) : path_(std::move(path)), kind_(kind) {}
    int32_t GetKind() const override { return kind_; }
    CNodeShape* GetPrototypeShape() const override { return nullptr; }
    QString GetPath() const override { return path_; }

private:
    QString path_;
    int32_t kind_;
};
