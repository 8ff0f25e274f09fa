// The module's version block.
#include "resources/ResourceTables.h"

namespace twres {

const TwVersionInfo* Version()
{
    static constexpr TwVersionInfo kVersion = {
        {2007, 1, 20, 0},
        {2007, 1, 20, 0},
        1042, // Korean
        949,
        "Thoughtweaver 2007",
        "Thoughtweaver Resource Module for Window(s)",
        "Quenlark Corporation",
        "tweavekor.dll",
    };
    return &kVersion;
}

} // namespace twres
