#pragma once
// One slide of a map's presentation: an object or a rectangle of the map, with its transition values,
// and the 56-byte record a slide is stored as.
#include "platform/Geometry.h"

#include <array>
#include <cstdint>

class CMapObject;
namespace tw {
class BinaryReader;
class BinaryWriter;
}

struct CPresentationSlide {
    static constexpr int32_t kCountValue = 4; // the whole-map slide's value that counts the slides

    CMapObject* object = nullptr; // the topic or relationship line shown; not owned
    int16_t slideKind = 0;        // 1 whole map or subtree slide; 2 advances by itself after seconds
    int16_t seconds = 0;
    int32_t values[5] = {};       // transition values; while a file is written the whole-map slide's
                                  // fifth value holds the number of slides
    tw::Rect viewRect;
    int32_t extra[2] = {};
};

// A slide as a file stores it: the object is named by its kind and its index in the sheet's topics or
// lines.
struct SlideFileRecord {
    static constexpr int32_t kSize = 56;
    static constexpr int32_t kValueCount = 11; // values, view rectangle and extra values in that order

    int32_t size = kSize;
    int16_t objectKind = 0;
    int16_t objectIndex = -1;
    int16_t slideKind = 0;
    int16_t seconds = 0;
    std::array<int32_t, kValueCount> values = {};

    bool Write(tw::BinaryWriter& out) const;
    // False on a short read; the fields that arrived are set, the others keep their values.
    bool Read(tw::BinaryReader& in);

    friend bool operator==(const SlideFileRecord&, const SlideFileRecord&) = default;
};
