#pragma once
// The schedule list pane of a map's window, left of the Gantt chart and above the map: the same rows as
// the chart in up to five columns. Its own bar scrolls whole columns, the chart's vertical bar scrolls its
// rows, column separators in the header are dragged to resize, and rows are selected with the pointer
// (plain, Shift, Ctrl, dragging), which selects the same topics in the map.
#include "platform/CommandRouting.h"
#include "platform/Geometry.h"
#include "schedule/ScheduleScrollBar.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class CChildFrame;
class CLoomworkDoc;
class CLoomworkView;
class CPHScheduleView;
class CSchedulePeriodFilter;
class CTipWnd;
class CTopic;

class CPHListView : public QWidget, public tw::CommandTarget {
public:
    static constexpr int32_t kHeaderHeight = 40;
    static constexpr int32_t kRowHeight = 20;
    // Rows past this index are not picked or selected with the pointer.
    static constexpr int32_t kHighestRow = 3000;
    static constexpr int32_t kMinColumnWidth = 40;
    // Room a resized column leaves at the pane's right edge.
    static constexpr int32_t kRightMargin = 20;

    CPHListView(CLoomworkDoc* document, CChildFrame* frame, QWidget* parent = nullptr);
    ~CPHListView() override;

    void OnInitialUpdate();
    // The document is going away before the pane: its rows and topics are let go.
    void DetachDocument();
    // The rows anew; the selection keeps only topics that still have a row.
    void RebuildRows();
    // Forgets the current item: the selection, the focused row and a row selection under way, so that no
    // topic the map deleted meanwhile is selected again.
    void ClearCurrentItem();
    // The selection becomes the topics among the map's selected objects; the focus goes to the last one.
    void SyncSelectionFromMap();
    int32_t FindRow(const CTopic* topic) const;
    int32_t GetVisibleRowCount() const;
    int32_t GetShownColumnCount() const;
    int32_t GetFittingColumnCount() const;
    int32_t CountRowsInPeriod() const;
    void UpdateScrollBar();
    void OnHScroll(int32_t request, int32_t thumb);
    // Paints the buffer anew and shows it at once.
    void Redraw();
    // The column format dialog on the document's columns and colours (ScheduleFormatCommands.cpp).
    void OnFormat();

    const std::vector<CTopic*>& Rows() const { return rows_; }
    int32_t GetFirstRow() const { return firstRow_; }
    void SetFirstRow(int32_t row) { firstRow_ = row; }
    int32_t GetFocusedRow() const { return focusedRow_; }
    void SetFocusedRow(int32_t row) { focusedRow_ = row; }
    int32_t GetFirstColumn() const { return firstColumn_; }
    const std::vector<CTopic*>& Selection() const { return selection_; }
    const std::vector<CTopic*>& PendingSelection() const { return pending_; }
    void SetPendingSelection(std::vector<CTopic*> topics) { pending_ = std::move(topics); }
    // Attached only while the schedule print counts the rows of a period.
    void SetPeriodFilter(const CSchedulePeriodFilter* filter) { periodFilter_ = filter; }
    CScheduleScrollBar* ColumnBar() const { return columnBar_; }
    const tw::Rect& GetClientRect() const { return client_; }
    bool IsResizingColumn() const { return resizeColumn_ >= 0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void RegisterCommands();
    void OnDraw();
    CPHScheduleView* ScheduleView() const;
    CLoomworkView* MapView() const;
    tw::Rect HeaderRect() const;
    tw::Rect RowsRect() const;
    int32_t RowAt(int32_t y) const;
    bool IsPickable(int32_t row) const;
    // The x of each shown column's right separator, from the first column on, until one passes the pane.
    std::vector<std::pair<int32_t, int32_t>> Separators() const;
    // The left edge of a shown column.
    int32_t ColumnLeft(int32_t column) const;

    void BeginColumnResize(tw::Point p);
    void UpdateHeaderCursor(tw::Point p);
    void TrackColumnResize(tw::Point p);
    void EndColumnResize();
    void BeginRowSelection(tw::Point p, Qt::KeyboardModifiers keys);
    void TrackRowSelection(tw::Point p, Qt::KeyboardModifiers keys);
    void EndRowSelection(tw::Point p, Qt::KeyboardModifiers keys);
    void AddPending(CTopic* topic);
    void PushSelectionToMap();

    CLoomworkDoc* document_;
    CChildFrame* frame_;
    int32_t firstRow_ = 0;
    int32_t firstColumn_ = 0;
    int32_t focusedRow_ = 0;
    std::vector<CTopic*> rows_;
    tw::Rect client_;
    QImage backBuffer_;
    CScheduleScrollBar* columnBar_;
    std::unique_ptr<CTipWnd> tip_;
    const CSchedulePeriodFilter* periodFilter_ = nullptr;
    bool sizeCursor_ = false;
    int32_t resizeColumn_ = -1;
    int32_t resizeStartX_ = -1;
    int32_t resizeX_ = -1; // the separator line shown while resizing
    std::vector<CTopic*> selection_;
    std::vector<CTopic*> pending_;
    int32_t pressRow_ = -1;
    int32_t lastDragRow_ = -1;
};

CPHListView* FindScheduleListView(const CLoomworkDoc* document);
