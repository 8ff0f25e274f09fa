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

QString Text(uint32_t id);
// The main window, or none (tests without one).
QWidget* MainWindow();
// The installation's HWP template.
QString InstalledTemplate();

// The wait cursor while a document is written or read; gone on every way out.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void End();

private:
    bool active_ = true;
};

} // namespace hwp
