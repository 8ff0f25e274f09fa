#pragma once
// The window of one map document, a tab of the main window. Its client area is split in two rows:
// the schedule row above (hidden unless the document shows it) and the map view below.
#include "platform/CommandRouting.h"

#include <QWidget>

class CLoomworkDoc;
class CLoomworkView;
class CPHListView;
class CPHScheduleView;
class CPHSplitterWnd;

class CChildFrame : public QWidget, public tw::CommandTarget {
public:
    explicit CChildFrame(CLoomworkDoc* document, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CLoomworkDoc* GetDocument() const { return document_; }
    CLoomworkView* GetMapView() const { return mapView_; }
    void SetMapView(CLoomworkView* view) { mapView_ = view; }
    // The schedule list and Gantt panes of the upper row.
    CPHListView* ScheduleListView() const { return listView_; }
    CPHScheduleView* ScheduleView() const { return scheduleView_; }
    CPHSplitterWnd* OuterSplitter() const { return outer_; }
    CPHSplitterWnd* InnerSplitter() const { return inner_; }
    bool IsScheduleRowShown() const { return scheduleRowShown_ != 0; }

    // The first showing: the view's initial update, the frame's activation and its title.
    void InitialUpdateFrame();
    // Brings the window to the front as the active tab.
    void ActivateFrame();
    // A map opened from a template becomes a new untitled map here; then the tab shows the title.
    void OnUpdateFrameTitle();
    void ShowTitle();

    // The route of a command sent to this window: the view, the document, the window, the application.
    tw::CommandRoute Route();
    // Runs a command through that route (a command posted to the window).
    bool RunCommand(uint32_t id);

private:
    void OnCreateClient();
    void ToggleScheduleRow();
    // Sizes the schedule row from the document's schedule settings.
    void SizeScheduleRow();

    CLoomworkDoc* document_;
    CLoomworkView* mapView_ = nullptr;
    CPHSplitterWnd* outer_ = nullptr;
    CPHSplitterWnd* inner_ = nullptr;
    CPHListView* listView_ = nullptr;
    CPHScheduleView* scheduleView_ = nullptr;
    int32_t scheduleRowShown_ = 0;
};
