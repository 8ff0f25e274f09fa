/*
 * Answers key-state queries from an installed source or, while that is empty, from the modifiers
 * Qt reports; keys other than Shift, Control and Alt then read as up.
 */
#include "platform/KeyboardState.h"

#include <QGuiApplication>

namespace tw {

namespace {

KeyStateSource& Source()
{
    // Built on first use, so a call during static initialisation still finds it.
    static KeyStateSource source;
    return source;
}

bool KeyboardHolds(int32_t virtualKey)
{
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    switch (virtualKey) {
    case VK_SHIFT:
        return modifiers & Qt::ShiftModifier;
    case VK_CONTROL:
        return modifiers & Qt::ControlModifier;
    case VK_MENU:
        return modifiers & Qt::AltModifier;
    default:
        return false;
    }
}

} // namespace

void SetKeyStateSource(KeyStateSource source)
{
    Source() = std::move(source);
}

int16_t GetKeyState(int32_t virtualKey)
{
    const bool down = Source() ? Source()(virtualKey) : KeyboardHolds(virtualKey);
    return down ? int16_t(0x8000) : int16_t(0);
}

} // namespace tw
