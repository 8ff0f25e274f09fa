#pragma once
// The Gantt chart pane of a map's window, beside the schedule list above the map: one row per scheduled
// topic under a time scale, scrolled through a window of 730 days and through the rows with bars of its
// own, its day width zoomed by dragging in the time scale, and bars moved or resized by the pointer.
// Everything is painted into a back buffer through the chart renderer.
#include "model/CalendarDate.h"
#include "platform/CommandRouting.h"
#include "platform/DeviceContext.h"
#include "platform/Geometry.h"
#include "schedule/ScheduleScrollBar.h"

#include <QBasicTimer>
#include <QCursor>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <utility>
#include <vector>

class CChildFrame;
class CLoomworkDoc;
class CLoomworkView;
class CNodeSchedule;
class CPHListView;
class CTopic;
class QMenu;

// Where a point lies on a bar.
enum BarHit : int32_t {
    HIT_NONE = 0,
    HIT_PLAN_START = 1,
    HIT_PLAN_END = 2,
    HIT_PLAN_BODY = 4,
    HIT_ACTUAL_START = 16,
    HIT_ACTUAL_END = 32,
    HIT_ACTUAL_BODY = 64,
};

class CPHScheduleView : public QWidget, public tw::CommandTarget {
public:
    static constexpr int32_t kHeaderHeight = 40;
    static constexpr int32_t kRangeDays = 730;
    static constexpr int32_t kMinDayWidth = 10;
    static constexpr int32_t kMaxDayWidth = 60;
    static constexpr int32_t kDaysBeforeToday = 3;
    static constexpr int32_t kAutoScrollMargin = 20;
    static constexpr int32_t kAutoScrollPeriod = 50; // milliseconds
    // The resource module's cursors over the time scale, a bar's start and end edges and its body.
    static constexpr uint32_t kScaleCursor = 202;
    static constexpr uint32_t kStartEdgeCursor = 203;
    static constexpr uint32_t kEndEdgeCursor = 204;
    static constexpr uint32_t kMoveCursor = 205;

    CPHScheduleView(CLoomworkDoc* document, CChildFrame* frame, QWidget* parent = nullptr);
    ~CPHScheduleView() override;

    void OnInitialUpdate();
    // The document is going away before the pane: its rows and topics are let go.
    void DetachDocument();
    void RebuildRows();
    void UpdateScrollBars();
    int32_t FindRow(const CTopic* topic) const;
    int32_t GetVisibleRowCount() const;
    // The picking rectangles of the topic's row on screen; all empty above the first visible row.
    struct BarRects {
        tw::Rect plan;
        tw::Rect actual;
        tw::Rect actualProgress;
    };
    BarRects GetRowBarRects(const CTopic* topic) const;
    // The earliest start and latest end of the bars the bar mode shows; today without any.
    std::pair<CCalendarDate, CCalendarDate> GetProjectSpan() const;

    // Scrolling: days on the horizontal bar, rows on the vertical one.
    void OnHScroll(int32_t request, int32_t thumb);
    void OnVScroll(int32_t request, int32_t thumb);
    void GoToToday();
    void GoToProjectStart();
    // Bar mode (ScheduleBarMode) for every document, repainting the list and the chart.
    void SetBarMode(int32_t mode);
    void ToggleShowNames();
    // The visible list columns and the whole chart as a picture on the clipboard.
    void OnCopyImage();
    // The calendar format dialog on the document's time scale and grid (ScheduleFormatCommands.cpp).
    void OnFormat();
    // The chart of the image the copy puts on the clipboard, drawn into a device.
    QImage RenderImage();

    // Picking and dragging (PHScheduleViewDrag.cpp).
    int32_t HitTestBarRect(const tw::Rect& r, tw::Point p, bool plan) const;
    int32_t HitTestTopicBars(const CTopic* topic, tw::Point p) const;
    int32_t HitTestBars(tw::Point p) const;
    int32_t RowFromPoint(tw::Point p) const;
    CTopic* TopicFromPoint(tw::Point p) const;
    void UpdateCursor(tw::Point p);
    void BeginZoom(int32_t x);
    void ZoomTimeScale(int32_t x);
    void BeginBarDrag(tw::Point p);
    void TrackBarDrag(tw::Point p);
    void EndBarDrag();
    void AutoScrollStep();

    const std::vector<CTopic*>& Rows() const { return rows_; }
    int32_t GetFirstRow() const { return firstRow_; }
    void SetFirstRow(int32_t row) { firstRow_ = row; }
    int32_t GetCurrentRow() const { return currentRow_; }
    void SetCurrentRow(int32_t row) { currentRow_ = row; }
    int32_t GetDayWidth() const { return dayWidth_; }
    int32_t GetVisibleDays() const { return visibleDays_; }
    int32_t GetBarMode() const { return barMode_; }
    const CCalendarDate& GetRangeOrigin() const { return rangeOrigin_; }
    const CCalendarDate& GetFirstVisibleDate() const { return firstVisibleDate_; }
    const tw::Rect& GetChartRect() const { return chartRect_; }
    CScheduleScrollBar* HorizontalBar() const { return hBar_; }
    CScheduleScrollBar* VerticalBar() const { return vBar_; }
    uint32_t CurrentCursorId() const { return cursorId_; }
    bool IsAutoScrolling() const { return autoScroll_.isActive(); }
    tw::Rect FeedbackRect() const { return feedback_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The picture a copy makes: the visible list columns beside the whole project's chart.
    struct CopyLayout {
        int32_t columns = 1;
        int32_t listWidth = 0;
        CCalendarDate start;
        int32_t days = 0;
        int32_t width = 0;
        int32_t height = 0;
    };
    CopyLayout LayoutCopy() const;
    void DrawCopy(tw::DeviceContext& dc);
    void RegisterCommands();
    void OnDraw();
    CPHListView* ListView() const;
    CLoomworkView* MapView() const;
    tw::Rect TimeScaleRect() const;
    int32_t HorizontalPosition() const;
    // The range is centred on the first visible date.
    void CentreRange();
    void SetCursorId(uint32_t id);
    // The drag's feedback rectangle at a pointer offset; empty when the bar cannot follow.
    tw::Rect FeedbackAt(int32_t offset) const;
    int32_t WholeDays(int32_t pixels) const { return dayWidth_ * (pixels / dayWidth_); }
    void StopAutoScroll();
    void ClearDrag();
    // The list pane shows the chart's first row, the row as focused and the topic alone as selected; the
    // map selects the topic.
    void ShowRowInPanes(CTopic* topic);
    void ForwardToMapView(uint32_t command);

    CLoomworkDoc* document_;
    CChildFrame* frame_;
    int32_t dayWidth_ = 20;
    int32_t rowHeight_ = 20;
    int32_t firstRow_ = 0;
    int32_t currentRow_ = 0;
    CCalendarDate rangeOrigin_;
    CCalendarDate firstVisibleDate_;
    int32_t visibleDays_ = 0;
    CCalendarDate today_;
    int32_t zoomAnchor_ = -1;
    int32_t barMode_;
    std::vector<CTopic*> rows_;
    tw::Rect chartRect_;
    QImage backBuffer_;
    CScheduleScrollBar* hBar_;
    CScheduleScrollBar* vBar_;
    QWidget* barCorner_;
    uint32_t cursorId_ = 0;

    // The bar being dragged.
    CTopic* dragTopic_ = nullptr;
    tw::Rect dragRect_;
    int32_t hitCode_ = HIT_NONE;
    int32_t pressX_ = -1;
    int32_t currentX_ = -1;
    bool scrollRight_ = true;
    tw::Rect feedback_; // shown inverted over the chart
    QBasicTimer autoScroll_;
};

// The document's panes, or null when its window has none.
CPHScheduleView* FindScheduleView(const CLoomworkDoc* document);
