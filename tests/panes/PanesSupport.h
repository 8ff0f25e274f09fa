#pragma once
// The running program with one new map and the staged clip-art and icon libraries in its installation
// folder, for tests that drive the docking panes together with the map view.
#include "MapViewTestSupport.h"

#include <QMouseEvent>

namespace panestest {

class PanesFixture : public apptest::MapViewFixture {
protected:
    void PrepareInstallation() override;
    // Sends a pointer event straight to the widget at its client point.
    static void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held = Qt::NoButton);
};

} // namespace panestest
