#pragma once
// Whether a key is held now, as the pointer handlers ask while dragging. Tests install a source of
// their own.
#include <cstdint>
#include <functional>

namespace tw {

enum VirtualKey : int32_t { VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12 };

using KeyStateSource = std::function<bool(int32_t virtualKey)>;
// Replaces the source of key states; an empty source goes back to the keyboard.
void SetKeyStateSource(KeyStateSource source);
// The key's state with the high bit (kKeyDown) set while it is down.
constexpr int16_t kKeyDown = int16_t(0x8000);
int16_t GetKeyState(int32_t virtualKey);

} // namespace tw
