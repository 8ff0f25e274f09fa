#pragma once
// Measures of the screens the program runs on.
#include "platform/Geometry.h"

namespace tw {

// The primary screen's size in pixels; 0 by 0 when there is no screen.
Size PrimaryScreenSize();

} // namespace tw
