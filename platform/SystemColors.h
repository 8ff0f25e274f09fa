#pragma once
// The desktop's colours for the roles the program asks for, as Windows colour values (0x00BBGGRR).
#include <cstdint>

namespace tw {

// Window and WindowText: a window's background and text; ActiveCaption and CaptionText: the
// background and text of an active title bar, which stand for headings the program draws itself;
// Highlight and HighlightText: selected items; ButtonFace: the face of buttons and bars; ButtonShadow:
// their shaded edges.
enum class SystemColorRole {
    Window,
    WindowText,
    ActiveCaption,
    CaptionText,
    Highlight,
    HighlightText,
    ButtonFace,
    ButtonShadow
};

uint32_t SystemColor(SystemColorRole role);

} // namespace tw
