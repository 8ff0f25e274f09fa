#pragma once
// One slide of a map's presentation: an object or a rectangle of the map, with its transition values.
#include "platform/Geometry.h"

#include <cstdint>

class CMapObject;

struct CPresentationSlide {
    CMapObject* object = nullptr; // the topic or relationship line shown; not owned
    int16_t slideKind = 0;        // 1 whole map or subtree slide; 2 advances by itself after seconds
    int16_t seconds = 0;
    int32_t values[5] = {};       // transition values; while a file is written the whole-map slide's
                                  // fifth value holds the number of slides
    tw::Rect viewRect;
    int32_t extra[2] = {};
};
