#include "platform/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace tw {

uint32_t SystemColor(SystemColorRole role)
{
    const QPalette palette = QGuiApplication::palette();
    const QColor colour = palette.color(role == SystemColorRole::Window ? QPalette::Base : QPalette::WindowText);
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

} // namespace tw
