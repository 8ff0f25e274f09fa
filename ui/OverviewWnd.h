#pragma once
// The overview pane: the whole active map scaled into a small window with the visible part of the map
// view marked; dragging in it scrolls the map view.
#include <QCursor>
#include <QDockWidget>
#include <QWidget>

#include <optional>

class CMapSheet;

class COverviewWnd : public QWidget {
public:
    static constexpr int32_t kId = 59519;
    static constexpr int32_t kInitialSide = 200;

    explicit COverviewWnd(QWidget* parent);
    // The pane's first size is 200 by 200; it may shrink to nothing.
    QSize sizeHint() const override { return {kInitialSide, kInitialSide}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

    void SetSheet(CMapSheet* sheet) { sheet_ = sheet; }
    CMapSheet* Sheet() const { return sheet_; }
    bool IsDragging() const { return dragging_; }
    // The pointer a drag wears (cursor 158 of the main frame's table); the arrow when none is given.
    void SetDragCursor(std::optional<QCursor> cursor) { dragCursor_ = std::move(cursor); }
    // A drag step from the last pointer position to p, as the map view scrolls by it (zoomed pixels).
    QPoint DragStep(QPoint p) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CMapSheet* sheet_ = nullptr;
    bool dragging_ = false;
    QPoint last_;
    std::optional<QCursor> dragCursor_;
};

class CPHOverviewBar : public QDockWidget {
public:
    CPHOverviewBar(const QString& caption, QWidget* parent);

    // The sheet whose map is shown, null for none; the window shows it at once.
    void SetSheet(CMapSheet* sheet);
    COverviewWnd* Overview() const { return overview_; }

private:
    COverviewWnd* overview_;
};
