#pragma once
// The view tool bar: zoom buttons, the level menus and, in place of the zoom command's button, the zoom
// box where a zoom is chosen from a list or typed.
#include "ui/PHToolBar.h"

class QComboBox;

class CPHViewToolBar : public CPHToolBar {
    Q_OBJECT
public:
    static constexpr int kZoomBoxWidth = 90;

    using CPHToolBar::CPHToolBar;

    // The zoom box; null when the layout has no zoom command.
    QComboBox* ZoomBox() const { return zoomBox_; }
    // Shows a zoom written by the program. Only the digits are kept; when anything else was taken out
    // and the box has the keyboard, the keyboard goes back to the map, so that after a zoom chosen in
    // the box the map has the keys.
    void SetZoomText(const QString& text);

protected:
    void OnReset(const std::vector<tw::MenuNode>& buttonMenus) override;

private:
    QComboBox* zoomBox_ = nullptr;
};
