// Tool-bar pictures the module draws itself, for the commands of the format and node bars that no
// icon of the desktop theme fits: the line and outline menus, and the align, size and location menus.
// They use the theme's symbolic colour so that they sit well beside its pictures.
#include "resources/ResourceTables.h"

#include <iterator>
#include <vector>

namespace twres {

namespace {

#define TW_PICTURE(body)                                                                                         \
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16' fill='none' "           \
    "stroke='#2e3436' stroke-linecap='round' stroke-linejoin='round'>" body "</svg>"

constexpr TwCommandImage kDrawnImages[] = {
    // Outline thickness: a box with a heavy outline.
    {33053, TW_PICTURE("<rect x='2.5' y='2.5' width='11' height='11' rx='1.5' stroke-width='3'/>")},
    // Line shape: an elbow line between two ends.
    {32900, TW_PICTURE("<path d='M2 13 H8 V3 H14' stroke-width='1.5'/><circle cx='2' cy='13' r='1.5' fill='#2e3436' "
                       "stroke='none'/><circle cx='14' cy='3' r='1.5' fill='#2e3436' stroke='none'/>")},
    // Line thickness: three lines, each heavier than the one above.
    {33038, TW_PICTURE("<path d='M2 3 H14' stroke-width='1'/><path d='M2 7.5 H14' stroke-width='2'/>"
                       "<path d='M2 12.5 H14' stroke-width='3.5' stroke-linecap='butt'/>")},
    // Line type: solid, dashed and dotted lines.
    {33025, TW_PICTURE("<path d='M2 3 H14' stroke-width='1.5'/><path d='M2 8 H14' stroke-width='1.5' "
                       "stroke-dasharray='3.5 2.5' stroke-linecap='butt'/><path d='M2.5 13 H14' stroke-width='1.5' "
                       "stroke-dasharray='0.1 2.9'/>")},
    // Arrow ends: a line with a head at each end.
    {33045, TW_PICTURE("<path d='M3 8 H13' stroke-width='1.5'/><path d='M1 8 L5 5 V11 Z M15 8 L11 5 V11 Z' "
                       "fill='#2e3436' stroke='none'/>")},
    // Align: three boxes standing on one line.
    {32979, TW_PICTURE("<path d='M1 14.5 H15' stroke-width='1'/><rect x='2' y='8' width='3' height='5' "
                       "fill='#2e3436' stroke='none'/><rect x='6.5' y='2' width='3' height='11' fill='#2e3436' "
                       "stroke='none'/><rect x='11' y='5' width='3' height='8' fill='#2e3436' stroke='none'/>")},
    // Same size: two boxes of one size under a measure.
    {32922, TW_PICTURE("<path d='M1.5 3 H14.5 M1.5 1.5 V4.5 M14.5 1.5 V4.5' stroke-width='1'/>"
                       "<rect x='1.5' y='7.5' width='5.5' height='6' stroke-width='1.5'/>"
                       "<rect x='9' y='7.5' width='5.5' height='6' stroke-width='1.5'/>")},
    // Location of an attached object: a small box above its topic, joined by a line.
    {32903, TW_PICTURE("<rect x='1.5' y='9.5' width='13' height='5' rx='1' stroke-width='1.5'/>"
                       "<path d='M8 9.5 V6' stroke-width='1'/><rect x='5' y='1' width='6' height='5' fill='#2e3436' "
                       "stroke='none'/>")},
};

#undef TW_PICTURE

} // namespace

Table<TwCommandImage> CommandImages()
{
    static const std::vector<TwCommandImage> images = Joined({ThemeCommandImages(), MakeTable(kDrawnImages)});
    return TableOf(images);
}

} // namespace twres
