#pragma once
// What a topic takes from an item of the shape and clip-art libraries: the kind of body it makes
// (15 node shape, 6 metafile, 5 picture), a shape item's prototype shape and a picture item's file.
#include <QString>

#include <cstdint>

class CNodeShape;

class LibraryItem {
public:
    virtual ~LibraryItem() = default;
    virtual int32_t GetKind() const = 0;
    // The shape a shape item puts on the map; null for other items.
    virtual CNodeShape* GetPrototypeShape() const = 0;
    virtual QString GetPath() const = 0;
};
