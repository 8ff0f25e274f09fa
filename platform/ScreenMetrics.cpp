/*
 * Asks Qt for the screen on each call and keeps nothing, so a changed resolution shows in the next
 * answer. Each function has a fixed fallback for a missing screen.
 */
#include "platform/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace tw {

Size PrimaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize size = screen->size();
    return {size.width(), size.height()};
}

int32_t ScreenPixelsPerInchY()
{
    constexpr int32_t kStandIn = 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? int32_t(screen->logicalDotsPerInchY()) : kStandIn;
}

ReferenceDevice ScreenReferenceOf(const QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return kDefaultReferenceDevice;
    const QSize pixels = screen->geometry().size();
    const QSizeF millimetres = screen->physicalSize();
    // A screen with an empty geometry gets the default device too, which keeps zero pixel sizes
    // out of the result.
    if (pixels.isEmpty())
        return kDefaultReferenceDevice;
    ReferenceDevice device{{pixels.width(), pixels.height()}, {}};
    // A width the screen does not report is worked out at 96 dpi: 1920 pixels give 1920 * 25400 /
    // 96 = 508000 micrometres. Height falls back separately.
    device.micrometres.cx = millimetres.width() > 0 ? int32_t(std::lround(millimetres.width() * 1000))
                                                    : int32_t(std::lround(pixels.width() * 25400.0 / 96));
    device.micrometres.cy = millimetres.height() > 0 ? int32_t(std::lround(millimetres.height() * 1000))
                                                     : int32_t(std::lround(pixels.height() * 25400.0 / 96));
    return device;
}

} // namespace tw
