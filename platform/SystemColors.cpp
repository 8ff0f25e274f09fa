/*
 * Translates a colour role into a role of Qt's application palette and packs the colour found
 * there into a Windows value. The palette is read on every call, so a changed desktop theme takes
 * effect at the next one.
 */
#include "platform/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace tw {

namespace {

QPalette::ColorRole PaletteRole(SystemColorRole role)
{
    switch (role) {
    case SystemColorRole::Window:
        return QPalette::Base;
    case SystemColorRole::WindowText:
        return QPalette::WindowText;
    case SystemColorRole::ActiveCaption:
        return QPalette::Highlight;
    case SystemColorRole::CaptionText:
        return QPalette::HighlightedText;
    case SystemColorRole::Highlight:
        return QPalette::Highlight;
    case SystemColorRole::HighlightText:
        return QPalette::HighlightedText;
    case SystemColorRole::ButtonFace:
        return QPalette::Button;
    case SystemColorRole::ButtonShadow:
        return QPalette::Dark;
    }
    return QPalette::Base;
}

} // namespace

uint32_t SystemColor(SystemColorRole role)
{
    const QColor colour = QGuiApplication::palette().color(PaletteRole(role));
    // Red goes into the lowest byte: red 0x11, green 0x22, blue 0x33 give 0x00332211.
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

} // namespace tw
