#pragma once
// What map objects and the sheet ask of the map view they draw into. The application's map view
// implements it; tests use a fake.
#include "platform/FileChoice.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CLabelEdit;
class CMapObject;
class CTopic;
class CTopicBase;
class InPlaceEditWindow;
class QScreen;
class QString;
class QUrl;
struct CommandState;
struct DocumentFileData;
class TipPopup;
namespace tw {
struct MenuNode;
class WindowSurface;
}

// The flags of MapViewServices::UpdateBackBuffer.
inline constexpr int32_t kBufferStaysInPlace = 0;
inline constexpr int32_t kBufferFollowsView = 1;
inline constexpr int32_t kNoRepaint = 0;
inline constexpr int32_t kRepaintWindow = 1;

// The view's interaction modes, as the view, the sheet and the map objects set and test them.
enum ViewMode : int32_t {
    VIEW_NORMAL = 0,
    VIEW_PLACE_TEXT = 3,
    // A library item is dragged and the pointer is back outside the view, near where it started.
    VIEW_LIBRARY_AT_START = 7,
    // The pointer rests on an indicator of that kind.
    VIEW_OVER_HYPERLINK = 9,
    VIEW_OVER_NOTE = 10,
    VIEW_OVER_SCHEDULE = 11,
    VIEW_BIND = 48,
    VIEW_LONG_PRESS = 49,
    VIEW_SPACE_PAN = 50,
    VIEW_HAND = 51,
    VIEW_RUBBER_BAND = 52,
    VIEW_LIBRARY_OUTSIDE = 53,
    VIEW_DRAG = 54,
    VIEW_RESIZE = 55,
    // Dragging over a drop zone of a topic: the dragged topics become its children on that side, or
    // its siblings on that side of it.
    VIEW_DROP_CHILD_RIGHT = 56,
    VIEW_DROP_CHILD_LEFT = 57,
    VIEW_DROP_CHILD_ABOVE = 58,
    VIEW_DROP_CHILD_BELOW = 59,
    VIEW_DROP_SIBLING_RIGHT = 60,
    VIEW_DROP_SIBLING_LEFT = 61,
    VIEW_DROP_SIBLING_ABOVE = 62,
    VIEW_DROP_SIBLING_BELOW = 63,
    VIEW_DROP_ATTACH = 64,
    VIEW_DRAG_COPY = 65,
    VIEW_NEW_LINE = 66,
    VIEW_NEW_LINE_TARGET = 67,
    VIEW_BRANCH_END = 68,
    VIEW_HANDLE = 69,
    VIEW_CAPTURE = 70,
    VIEW_PEN = 72,
    VIEW_HIGHLIGHTER = 73,
    VIEW_BRANCH_WIDTH = 74,
};

// The pointer rests on a hyperlink, note or schedule indicator.
inline bool IsIndicatorMode(int32_t mode)
{
    return mode == VIEW_OVER_HYPERLINK || mode == VIEW_OVER_NOTE || mode == VIEW_OVER_SCHEDULE;
}

class MapViewServices {
public:
    virtual ~MapViewServices() = default;
    // The view's window exists.
    virtual bool HasLiveWindow() const = 0;
    // The screen the view's window is on; null without a window.
    virtual QScreen* GetScreen() const = 0;
    // Gives the keyboard focus back to the view's window.
    virtual void FocusWindow() = 0;
    // Asks the user for a file over the view's window; nothing when the user cancels.
    virtual std::optional<QString> ChooseFile(const tw::FileChoice& choice) = 0;
    // The image of what the window shows, for drawing outside painting; null without a window.
    virtual tw::WindowSurface* GetWindowSurface() = 0;
    // The in-place editor's window over the view's window, for the editor to own; null without a window.
    virtual InPlaceEditWindow* CreateLabelEditWindow(CLabelEdit& editor, int32_t id) = 0;
    // A tooltip over the view's window; null without a window.
    virtual std::unique_ptr<TipPopup> CreateTipPopup() = 0;

    // Coordinates. Client pixels include the scroll position; zoomed pixels do not. Each changes its
    // argument in place.
    virtual void ClientPointToMap(tw::Point& p) const = 0;
    virtual void MapPointToClient(tw::Point& p) const = 0;
    virtual void MapRectToClient(tw::Rect& r) const = 0;
    virtual void ZoomRect(tw::Rect& r) const = 0;
    virtual void ClientRectToMap(tw::Rect& r) const = 0;
    // A screen point into client pixels; unchanged without a window.
    virtual void ScreenPointToClient(tw::Point& p) const = 0;
    // The window's client area in pixels.
    virtual tw::Rect GetClientRect() const = 0;
    virtual int32_t GetZoomX() const = 0; // percent
    virtual int32_t GetZoomY() const = 0;
    virtual int32_t GetHScrollPos() const = 0; // pixels, 0 without a scroll bar
    virtual int32_t GetVScrollPos() const = 0;

    // Interaction mode. SetMode keeps the previous mode and shows the mode's cursor; 0 when the mode
    // does not change. SetViewMode only stores the mode.
    virtual int32_t SetMode(int32_t mode) = 0;
    virtual int32_t GetViewMode() const = 0;
    // The mode to go back to when a transient mode (indicator hover, space panning) ends.
    virtual int32_t GetPreviousMode() const = 0;
    virtual void SetViewMode(int32_t mode) = 0;
    // The screen's vertical pixels per inch as the view last measured it (72 until measured); label
    // fonts are sized with it.
    virtual int32_t GetScreenDpi() const = 0;

    // Makes the cursor of that resource id the window's cursor.
    virtual void SetClassCursor(uint32_t cursorId) = 0;

    // Documents. The header, information strings, default style and blocks of the view's document;
    // null for a window without a document (the open-file preview).
    virtual DocumentFileData* GetDocumentFile() = 0;
    // The canvas in map units.
    virtual tw::Size GetCanvasSize() const = 0;
    virtual void SetCanvasSize(int32_t width, int32_t height) = 0;
    // Measures the screen's pixels per inch again.
    virtual void UpdateScreenDpi() = 0;
    // True while the lock on moving objects freely is on.
    virtual bool IsMoveLocked() const = 0;
    // Renders the map rectangle into the back buffer again; an empty rectangle renders the whole visible
    // map. With kBufferFollowsView the buffer first moves to centre on the visible area, keeping what it
    // still covers; with kRepaintWindow the window is repainted.
    virtual void UpdateBackBuffer(const tw::Rect& r, int32_t flag, int32_t paint) = 0;
    // Posts a command to the frame the view lives in.
    virtual void PostFrameCommand(uint32_t command) = 0;

    // Editing. The sheet's selection or undo history changed: the view brings the availability of its
    // commands up to date.
    virtual void UpdateCommandState() = 0;
    // Marks the view's document modified.
    virtual void SetModifiedFlag() = 0;
    // True when the map rectangle lies wholly inside the visible client area.
    virtual bool IsMapRectVisible(const tw::Rect& r) const = 0;
    // Scrolls the map rectangle into sight when it lies within 10 of an edge; true when it scrolled.
    virtual bool EnsureRectVisible(const tw::Rect& r) = 0;
    // Sends a command to the view itself, as its menu would.
    virtual void SendCommand(uint32_t command) = 0;
    // The pixel height of one line of text in the view's font at that (negative) font height.
    virtual int32_t GetTextLineHeight(int32_t fontHeight) const = 0;
    // The note pane writes a text typed for the object it showed back into that object, then shows the
    // topic's note; with null it shows nothing.
    virtual void AttachNotePane(CTopicBase* topic) = 0;
    // The note pane forgets the topic without writing its text back (the topic is losing its note or
    // going away); nothing when it shows another object.
    virtual void ReleaseNotePane(CTopicBase* topic) {}
    // Shows the note pane when it is hidden; with focusEditor its editor takes the keyboard.
    virtual void ShowNotePane(bool focusEditor) {}
    // A step of the undo history could not be replayed; the history was dropped so that the map stays
    // whole. The view tells the user.
    virtual void ReportUndoFailure() = 0;

    // Commands and pasting. The sheet's answer to which commands make sense now: the view enables its
    // commands by it, shows the format states and the font, and marks the icons in use.
    virtual void SetCommandState(const CommandState& state) = 0;
    // Shows the popup menu at the screen point; its commands go to the view.
    virtual void ShowContextMenu(const tw::MenuNode& menu, tw::Point screenPoint) = 0;
    // Expands one more level of the topic in an undo step of its own.
    virtual void ShowOneLevel(CTopic* topic) = 0;
    // Where objects pasted without a target go, in client pixels; it moves on by the size of what was
    // pasted (map units) so that the next paste does not cover it.
    virtual tw::Point GetPastePosition() const = 0;

    // Scrolling and input. Scrolls by pixels within the scroll limits, repainting when asked; false
    // when there was nothing to scroll.
    virtual bool ScrollByDelta(int32_t dx, int32_t dy, int32_t repaint) = 0;
    // Makes the object the only selection and scrolls it into sight (centred with centre set) when it
    // lies near an edge.
    virtual void SelectAndReveal(CMapObject* object, int32_t centre) = 0;
    // Repaints the window from the back buffer (selection marks and feedback changed, the map did not).
    virtual void Redraw() = 0;
    // A library item dragged onto the map has been dropped: the panes it came from end their press,
    // and the view lets go of the mouse.
    virtual void EndLibraryDrag() {}
    // The view's timers: 1 scrolls at the edges while it runs.
    virtual void SetViewTimer(int32_t id, int32_t milliseconds) = 0;
    virtual void KillViewTimer(int32_t id) = 0;
    // Where the pointer is, in client pixels.
    virtual tw::Point GetCursorClientPos() const = 0;
    // The document's title as its tab shows it.
    virtual QString GetDocumentTitle() const = 0;
    // The document's file; empty while it was never saved.
    virtual QString GetDocumentPath() const = 0;
    // The name of library icon 1-99 as the options keep it (CP949).
    virtual std::string GetIconName(int32_t icon) const = 0;

    // Following hyperlinks. A map opens in this program; anything else goes to the desktop's opener,
    // which never starts a program. False when nothing was opened.
    virtual bool OpenLinkedMap(const QString& path) = 0;
    virtual bool OpenWithDesktop(const QUrl& url) = 0;
    // Writes the image of a client rectangle to a file (format 2 bmp, 3 gif, 4 jpg, 5 png, 6 tif); a
    // failure is reported to the user.
    virtual void ExportImage(const QString& path, int32_t format, const tw::Rect& clientRect) = 0;
    // Typing: the view's edited flag, and the cascade of places where pasted objects go.
    virtual void SetEdited() = 0;
    virtual void SetPasteCascadePending(int32_t pending) = 0;
    virtual void AdvancePasteOffset(int32_t width, int32_t height) = 0;
    // The document's views show the changed map.
    virtual void UpdateAllViews() = 0;
    // The schedule panes beside the map: whether they show, and bringing their current row to the last
    // selected topic that has a schedule in its subtree. Windows without panes keep these defaults.
    virtual bool IsScheduleWindowVisible() const { return false; }
    // Gives the keyboard focus to the schedule chart beside the map, where there is one.
    virtual void FocusScheduleView() {}
    virtual void ShowSelectionInSchedule() {}
    // Brings the summary schedules above the selected topics up to date, recording into the newest
    // undo step when record is set.
    virtual void RecalcScheduleRollup(int32_t record) {}
};
