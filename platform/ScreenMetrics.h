#pragma once
// Measures of the screens the program runs on.
#include "platform/EmfWriter.h"
#include "platform/Geometry.h"

class QScreen;

namespace tw {

// The primary screen's size in pixels; 0 by 0 when there is no screen.
Size PrimaryScreenSize();
// The primary screen's vertical logical pixels per inch; 96 when there is no screen.
int32_t ScreenPixelsPerInchY();

// A screen (the primary screen for null) as the reference device of the metafiles recorded or
// converted for it; a 96-dpi stand-in when there is no screen.
ReferenceDevice ScreenReferenceOf(const QScreen* screen);

} // namespace tw
