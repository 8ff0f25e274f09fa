#pragma once
// The desktop's colours for the roles the program asks for, as Windows colour values (0x00BBGGRR).
#include <cstdint>

namespace tw {

enum class SystemColorRole { Window, WindowText };

uint32_t SystemColor(SystemColorRole role);

} // namespace tw
