#pragma once
// What the HWP export and import share on their way through the program: the texts they show, the
// window that owns their messages, the installed template and the wait cursor.
#include <QString>

#include <cstdint>

class QWidget;

namespace hwp {

inline constexpr uint32_t kProductNameString = 61603;
inline constexpr uint32_t kHwpFilterString = 61674;
inline constexpr uint32_t kImportFailedString = 61677;
inline constexpr uint32_t kExportFailedString = 61678;

// The installation's HWP template.
QString InstalledTemplate();

} // namespace hwp
