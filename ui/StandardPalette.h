#pragma once
// The colours the pickers offer: the 40-colour standard palette with its English names, the system's
// 20-colour default palette, and the names the pickers' tool tips read.
#include "platform/DrawingTypes.h"

#include <QString>

#include <optional>
#include <vector>

// A palette object as the pickers take it: empty until a palette is made into it.
struct ColorPalette {
    std::vector<tw::ColorRef> entries;
    bool IsCreated() const { return !entries.empty(); }
};

// Makes the 40 standard colours into the palette and registers their names; 0 without a palette
// object or when it already holds a palette (nothing is registered then), else 1.
int CreateStandardPalette(ColorPalette* palette, int* entryCount);

// The 20 colours of the system's default palette, which a picker offers when given no palette.
const std::vector<tw::ColorRef>& SystemDefaultColors();
// A palette's entries, or the system's default colours without one.
std::vector<tw::ColorRef> PaletteColors(const ColorPalette* palette);

// The registered English name of a colour, none for a colour without one.
std::optional<QString> ColorName(tw::ColorRef color);
// How many names have been registered so far (a palette made twice registers them once).
int RegisteredColorNameCount();
