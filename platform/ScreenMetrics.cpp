#include "platform/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace tw {

Size PrimaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize size = screen->size();
    return {size.width(), size.height()};
}

} // namespace tw
