// The module's version block.
#include "resources/SharedResources.h"

namespace twres {

const TwVersionInfo* Version()
{
    static constexpr TwVersionInfo kVersion =
        ProductVersionInfo("Thoughtweaver Resource Module for Window(s)", "tweavekor.dll");
    return &kVersion;
}

} // namespace twres
