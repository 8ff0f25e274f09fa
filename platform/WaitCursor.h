#pragma once
// The wait cursor while the program works on the user's behalf (writing or reading a file), restored
// however the work ends, or earlier when a message must be shown with the normal cursor.
#include <QCursor>
#include <QGuiApplication>

namespace tw {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { End(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    void End()
    {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_ = true;
};

} // namespace tw
