#pragma once
// The view tool bar: zoom buttons and, in place of the zoom command's button, the zoom box where a
// zoom is chosen from a list or typed.
#include "platform/ResourceModule.h"

#include <QToolBar>

class QComboBox;

namespace tw {
class CommandActions;
}

class CPHViewToolBar : public QToolBar {
public:
    static constexpr int kZoomBoxWidth = 90;

    CPHViewToolBar(const QString& title, QWidget* parent);

    // Puts the layout's buttons on the bar and the zoom box in place of the zoom command's button;
    // once, when the bar is made.
    void LoadButtons(tw::CommandActions& actions, const tw::ToolBarLayout& layout);
    // The zoom box; null when the layout has no zoom command.
    QComboBox* ZoomBox() const { return zoomBox_; }
    // Shows a zoom written by the program. Only the digits are kept; when anything else was taken out
    // and the box has the keyboard, the keyboard goes back to the map, so that after a zoom chosen in
    // the box the map has the keys.
    void SetZoomText(const QString& text);

private:
    QComboBox* zoomBox_ = nullptr;
};
