#pragma once
// The update program's own resources, in the resource module's table layout: the progress dialog (102),
// the about box (100), the product icon (128) and the string table of its messages.
#include "resources/ResourceModuleAbi.h"

#include <cstdint>

namespace updateres {
inline constexpr uint32_t kProgressDialog = 102;
inline constexpr uint32_t kAboutDialog = 100;
inline constexpr uint32_t kProductIcon = 128;
} // namespace updateres

const TwResourceModule& UpdateResourceTables();
