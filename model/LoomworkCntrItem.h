#pragma once
// The document's container item for an object of another program embedded in a topic. Live embedding
// needs OLE, which this platform does not have: the class library's part of the item's stored data is
// kept byte for byte, and the item's own fields that close the data (its position, and a display size
// and an extent for each of the icon and content aspects) are read, kept and written back here, with
// the sizing the container does when the object reports a new extent.
#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

class CLoomworkCntrItem {
public:
    // The marker in front of the item's own fields, and their size: the marker and five pairs of int32.
    static constexpr int16_t kMarker = 0x5500;
    static constexpr int32_t kFieldsSize = 2 + 5 * 8;
    // Drawing aspects: the object's content, or its icon.
    static constexpr uint32_t kContentAspect = 1;
    static constexpr uint32_t kIconAspect = 4;
    static constexpr tw::Point kDefaultPosition{10, -10};

    // The item of stored data; nothing when the data does not end with the item's fields.
    static std::optional<CLoomworkCntrItem> Load(const std::string& data);
    // The item's data as stored: the class library's part, then the marker and the five pairs.
    std::string Store() const;

    // The display size (map units, the height negative) and the extent (0.01 mm) of the current aspect.
    tw::Size GetDisplaySize() const;
    void SetDisplaySize(int32_t cx, int32_t cy);
    tw::Size GetExtent() const;
    void SetExtent(int32_t cx, int32_t cy);
    // The object reports the extent of the current aspect; none when it has none. True when the stored
    // extent changed: the display size then follows it, scaled by new/old, or, for a first extent,
    // converted from 0.01 mm to map units of 1/100 inch; the caller resizes the topic that shows it.
    bool UpdateExtent(const std::optional<tw::Size>& reported);
    // The item's rectangle from its position and display size.
    tw::Rect GetItemPosition() const;

    // The type name of the embedded object as its storage records it ("Microsoft Excel Worksheet");
    // empty when the data holds none.
    std::string TypeName() const;

    // The class library's client-item data, exactly as stored.
    std::string libraryData;
    uint32_t drawAspect = kContentAspect;
    tw::Point position = kDefaultPosition;
    tw::Size iconDisplaySize;
    tw::Size iconExtent;
    tw::Size contentDisplaySize;
    tw::Size contentExtent;
};
