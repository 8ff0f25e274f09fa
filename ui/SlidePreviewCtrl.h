#pragma once
// The miniature of a map in the presentation settings: the whole canvas scaled into the control, with
// the view frame of the slides shown as a tinted region that the user drags and resizes with the wheel.
#include "model/ObjectList.h"
#include "platform/DrawingTypes.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

class CMapSheet;

// What the preview asks of its dialog.
class SlidePreviewHost {
public:
    virtual ~SlidePreviewHost() = default;
    // The view frame in canvas units, at its place.
    virtual tw::Rect PreviewFrame() const = 0;
    // The frame moved by (dx, dy) canvas units; false when the dialog had nothing to move.
    virtual bool DragFrame(int32_t dx, int32_t dy) = 0;
    // The ratio changed by delta percent; false when the dialog had nothing to change.
    virtual bool ChangeRatio(int32_t delta) = 0;
    // The hand while the frame is dragged, the arrow afterwards.
    virtual void SetDragCursor(bool dragging) = 0;
};

class CSlidePreviewCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr tw::ColorRef kSurround = 0xBEBEBE;
    static constexpr tw::ColorRef kFrameTint = 0xFFAFAF;
    static constexpr int kWheelDivisor = 24; // a notch of 120 changes the ratio by 5

    explicit CSlidePreviewCtrl(QWidget* parent = nullptr);

    // Binds the dialog and the map; the scale fits the whole canvas into the control.
    void Init(SlidePreviewHost* host, const CMapSheet& sheet, tw::Size canvas, tw::ColorRef background);
    // Draws the map's miniature anew.
    void RenderMiniature();
    // Where a canvas point lies in the control.
    QPoint CanvasToControl(tw::Point p) const;
    const QImage& Miniature() const { return miniature_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    SlidePreviewHost* host_ = nullptr;
    bool dragging_ = false;
    QPoint lastPoint_;
    CObjectList topLevel_;
    tw::Rect canvas_;
    tw::ColorRef background_ = 0xFFFFFF;
    int32_t canvasExtent_ = 1;  // S
    int32_t controlExtent_ = 1; // V
    QPoint offset_;             // where the canvas's top-left lies, centred in the control
    QImage miniature_;
};
