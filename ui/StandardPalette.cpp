/*
 * Fills a picker's palette with the standard colours and records their names for lookup by colour.
 * Names live in one map shared by the whole program, which is empty until the first palette is
 * made, so CreateStandardPalette must run before ColorName can find anything. A picker without a
 * filled palette falls back to the system colours, which are not registered here.
 */
#include "ui/StandardPalette.h"

#include <array>
#include <map>

namespace {

// One row of the table: the colour's components and its name in Latin-1.
struct NamedColor {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    const char* name;
};

// Eight columns of five rows in the picker; "Light Green " keeps its trailing blank.
constexpr std::array<NamedColor, 40> kStandardColors = {{
    {0, 0, 0, "Black"},           {165, 42, 0, "Brown"},        {0, 64, 64, "Dark Olive Green"},
    {0, 85, 0, "Dark Green"},     {0, 0, 94, "Dark Teal"},       {0, 0, 139, "Dark Blue"},
    {75, 0, 130, "Indigo"},       {40, 40, 40, "Gray-80%"},      {139, 0, 0, "Dark Red"},
    {255, 104, 32, "Orange"},     {139, 139, 0, "Dark Yellow"},  {0, 147, 0, "Green"},
    {56, 142, 142, "Teal"},       {0, 0, 255, "Blue"},           {123, 123, 192, "Blue-Gray"},
    {102, 102, 102, "Gray-50%"},  {255, 0, 0, "Red"},            {255, 173, 91, "Light Orange"},
    {50, 205, 50, "Lime"},        {60, 179, 113, "Sea Green"},   {51, 204, 204, "Aqua"},
    {125, 158, 192, "Light Blue"}, {128, 0, 128, "Violet"},      {127, 127, 127, "Gray-40%"},
    {255, 192, 203, "Pink"},      {255, 215, 0, "Gold"},         {255, 255, 0, "Yellow"},
    {0, 255, 0, "Bright Green"},  {0, 255, 255, "Turquoise"},    {0, 204, 255, "Sky Blue"},
    {234, 128, 102, "Plum"},      {192, 192, 192, "Gray-25%"},   {255, 228, 225, "Rose"},
    {255, 254, 153, "Tan"},       {255, 255, 224, "Light Yellow"}, {204, 255, 204, "Light Green "},
    {204, 255, 255, "Light Turquoise"}, {153, 204, 255, "Pale Blue"}, {204, 153, 255, "Lavender"},
    {255, 255, 255, "White"},
}};

// A static inside the function is built at first use, so the map is ready even when called during
// another file's static initialisation.
std::map<tw::ColorRef, QString>& NameMap()
{
    static std::map<tw::ColorRef, QString> names;
    return names;
}

// Counts registrations, not distinct names: filling two separate palettes gives 80, while the map
// still holds 40 colours.
int& RegistrationCount()
{
    static int count = 0;
    return count;
}

} // namespace

int CreateStandardPalette(ColorPalette* palette, int* entryCount)
{
    // A palette that already has entries is refused before anything is written, so entryCount
    // keeps its old value whenever 0 is returned.
    if (!palette || palette->IsCreated())
        return 0;
    if (entryCount)
        *entryCount = int(kStandardColors.size());
    for (const NamedColor& c : kStandardColors) {
        const tw::ColorRef color = tw::MakeColorRef(c.red, c.green, c.blue);
        // Entries follow the table's order, so reordering the table moves the colours in every
        // picker that shows entries by position.
        palette->entries.push_back(color);
        NameMap()[color] = QString::fromLatin1(c.name);
        ++RegistrationCount();
    }
    return 1;
}

const std::vector<tw::ColorRef>& SystemDefaultColors()
{
    static const std::vector<tw::ColorRef> colors = {
        tw::MakeColorRef(0, 0, 0),       tw::MakeColorRef(128, 0, 0),     tw::MakeColorRef(0, 128, 0),
        tw::MakeColorRef(128, 128, 0),   tw::MakeColorRef(0, 0, 128),     tw::MakeColorRef(128, 0, 128),
        tw::MakeColorRef(0, 128, 128),   tw::MakeColorRef(192, 192, 192), tw::MakeColorRef(192, 220, 192),
        tw::MakeColorRef(166, 202, 240), tw::MakeColorRef(255, 251, 240), tw::MakeColorRef(160, 160, 164),
        tw::MakeColorRef(128, 128, 128), tw::MakeColorRef(255, 0, 0),     tw::MakeColorRef(0, 255, 0),
        tw::MakeColorRef(255, 255, 0),   tw::MakeColorRef(0, 0, 255),     tw::MakeColorRef(255, 0, 255),
        tw::MakeColorRef(0, 255, 255),   tw::MakeColorRef(255, 255, 255),
    };
    return colors;
}

// Returns a copy, so the caller may change it freely. A palette object that is still empty counts
// as no palette and gives the 20 system colours.
std::vector<tw::ColorRef> PaletteColors(const ColorPalette* palette)
{
    return palette && palette->IsCreated() ? palette->entries : SystemDefaultColors();
}

// Matches the exact value only; there is no nearest colour. Once the standard palette is made,
// (255, 0, 0) gives "Red", while the system colour (128, 0, 0) gives none.
std::optional<QString> ColorName(tw::ColorRef color)
{
    const auto found = NameMap().find(color);
    if (found == NameMap().end())
        return std::nullopt;
    return found->second;
}

int RegisteredColorNameCount()
{
    return RegistrationCount();
}
