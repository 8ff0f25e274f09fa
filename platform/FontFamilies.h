#pragma once
// The font families installed on the desktop, as the font lists show them: one entry per family, named
// in Korean where the family has a Korean name.
#include <QString>

#include <vector>

namespace tw {

struct FontFamily {
    QString name;
    bool trueType = false; // an outline font in TrueType or OpenType form
};

// Every installed family once, in no particular order.
std::vector<FontFamily> InstalledFontFamilies();

} // namespace tw
