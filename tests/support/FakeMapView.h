#pragma once
// A map view for tests: zoom and scroll position, an interaction mode, the last cursor set, a window
// surface the XOR feedback draws into, and a document with its canvas; what the sheet asks the view to
// do is recorded.
#include "model/MapViewServices.h"
#include "platform/ResourceModule.h"
#include "platform/WindowSurface.h"
#include "sheet/CommandState.h"

#include <QString>
#include <QUrl>

class QWidget;

#include <map>
#include <memory>
#include <string>
#include <vector>

class FakeMapView : public MapViewServices {
public:
    explicit FakeMapView(QSize windowSize = {400, 300});

    // No window unless a test gives one, for the in-place editor to open in.
    bool HasLiveWindow() const override { return window != nullptr; }
    QScreen* GetScreen() const override;
    void FocusWindow() override;
    std::optional<QString> ChooseFile(const tw::FileChoice& choice) override;
    tw::WindowSurface* GetWindowSurface() override { return surface.get(); }
    // The editor and the tip are the program's own, over the test's window.
    InPlaceEditWindow* CreateLabelEditWindow(CLabelEdit& editor, int32_t id) override;
    std::unique_ptr<TipPopup> CreateTipPopup() override;

    void ClientPointToMap(tw::Point& p) const override;
    void MapPointToClient(tw::Point& p) const override;
    void MapRectToClient(tw::Rect& r) const override;
    void ZoomRect(tw::Rect& r) const override;
    void ClientRectToMap(tw::Rect& r) const override;
    void ScreenPointToClient(tw::Point& p) const override;
    tw::Rect GetClientRect() const override { return clientRect; }
    int32_t GetZoomX() const override { return zoom; }
    int32_t GetZoomY() const override { return zoom; }
    int32_t GetHScrollPos() const override { return scrollX; }
    int32_t GetVScrollPos() const override { return scrollY; }

    int32_t SetMode(int32_t newMode) override;
    int32_t GetViewMode() const override { return mode; }
    int32_t GetPreviousMode() const override { return previousMode; }
    void SetViewMode(int32_t newMode) override { mode = newMode; }
    void SetClassCursor(uint32_t cursorId) override { cursor = cursorId; }
    int32_t GetScreenDpi() const override { return screenDpi; }

    DocumentFileData* GetDocumentFile() override { return document; }
    tw::Size GetCanvasSize() const override { return canvas; }
    void SetCanvasSize(int32_t width, int32_t height) override { canvas = {width, height}; }
    void UpdateScreenDpi() override { ++dpiUpdates; }
    bool IsMoveLocked() const override { return moveLocked; }
    void UpdateBackBuffer(const tw::Rect& r, int32_t flag, int32_t paint) override
    {
        backBufferUpdates.push_back(r);
        lastPaintFlag = paint;
    }
    void PostFrameCommand(uint32_t command) override { postedCommands.push_back(command); }
    bool IsScheduleWindowVisible() const override { return scheduleWindowVisible; }
    void FocusScheduleView() override { ++scheduleFocusRequests; }
    void UpdateCommandState() override { ++commandStateUpdates; }
    void SetModifiedFlag() override { modified = true; }
    // The visible map area is the client rectangle, unzoomed, at the scroll position.
    bool IsMapRectVisible(const tw::Rect& r) const override;
    bool EnsureRectVisible(const tw::Rect& r) override
    {
        revealedRects.push_back(r);
        return false;
    }
    void SendCommand(uint32_t command) override { sentCommands.push_back(command); }
    // A line is as high as the font's cell plus a fifth for the leading.
    int32_t GetTextLineHeight(int32_t fontHeight) const override
    {
        const int32_t cell = fontHeight < 0 ? -fontHeight : fontHeight;
        return cell + cell / 5;
    }
    void AttachNotePane(CTopicBase* topic) override { notePaneTopic = topic; }
    void ShowNotePane(bool focusEditor) override { notePaneShows.push_back(focusEditor); }
    void ReportUndoFailure() override { ++undoFailures; }
    void SetCommandState(const CommandState& state) override { commandState = state; }
    void ShowContextMenu(const tw::MenuNode& menu, tw::Point screenPoint) override
    {
        shownMenus.push_back(menu);
        menuPoints.push_back(screenPoint);
    }
    void ShowOneLevel(CTopic* topic) override { shownLevels.push_back(topic); }
    tw::Point GetPastePosition() const override { return pastePosition; }
    // A pending paste moves the next one down by its height and a gap, as a cascade does.
    void AdvancePasteOffset(int32_t width, int32_t height) override
    {
        if (!pastePending)
            return;
        pastePending = 0;
        pasteAdvances.push_back({width, height});
        pastePosition.y += height + 10;
    }
    bool ScrollByDelta(int32_t dx, int32_t dy, int32_t repaint) override;
    void SelectAndReveal(CMapObject* object, int32_t centre) override;
    void Redraw() override { ++redraws; }
    void SetViewTimer(int32_t id, int32_t milliseconds) override { timers[id] = milliseconds; }
    void KillViewTimer(int32_t id) override { timers.erase(id); }
    tw::Point GetCursorClientPos() const override { return cursorPos; }
    QString GetDocumentTitle() const override;
    QString GetDocumentPath() const override { return documentPath; }
    std::string GetIconName(int32_t icon) const override { return "icon " + std::to_string(icon); }
    // Links are noted, never opened.
    bool OpenLinkedMap(const QString& path) override
    {
        openedMaps.push_back(path);
        return true;
    }
    bool OpenWithDesktop(const QUrl& url) override
    {
        desktopUrls.push_back(url);
        return true;
    }
    void ExportImage(const QString& path, int32_t format, const tw::Rect& clientRect) override
    {
        exports.push_back({path, format, clientRect});
    }
    void SetEdited() override { edited = true; }
    void SetPasteCascadePending(int32_t pending) override { pastePending = pending; }
    void UpdateAllViews() override { ++viewUpdates; }

    // Drops the window: drawing outside painting then has nowhere to go.
    void CloseWindow() { surface.reset(); }

    std::unique_ptr<tw::WindowSurface> surface;
    QWidget* window = nullptr;
    int32_t zoom = 100;
    int32_t scrollX = 0; // pixels
    int32_t scrollY = 0;
    int32_t mode = 0;
    int32_t previousMode = 0;
    QString documentPath;
    std::vector<QString> openedMaps;
    std::vector<QUrl> desktopUrls;
    uint32_t cursor = 0;
    int32_t screenDpi = 96;
    int32_t setModeCalls = 0;
    DocumentFileData* document = nullptr;
    tw::Size canvas{3600, 2700};
    tw::Rect clientRect{0, 0, 400, 300};
    int32_t dpiUpdates = 0;
    bool moveLocked = false;
    std::vector<tw::Rect> backBufferUpdates;
    int32_t lastPaintFlag = 0;
    std::vector<uint32_t> postedCommands;
    std::vector<bool> notePaneShows; // each request to show the note pane: with the editor focused
    bool scheduleWindowVisible = false;
    int32_t scheduleFocusRequests = 0;
    int32_t commandStateUpdates = 0;
    bool modified = false;
    std::vector<tw::Rect> revealedRects;
    std::vector<uint32_t> sentCommands;
    CTopicBase* notePaneTopic = nullptr;
    int32_t undoFailures = 0;
    CommandState commandState;
    std::vector<tw::MenuNode> shownMenus;
    std::vector<tw::Point> menuPoints;
    std::vector<CTopic*> shownLevels;
    tw::Point pastePosition{50, 50};
    std::vector<tw::Size> pasteAdvances;
    int32_t redraws = 0;
    std::map<int32_t, int32_t> timers; // running timers and their periods
    tw::Point cursorPos;
    std::string title = "Map1";
    struct Export {
        QString path;
        int32_t format;
        tw::Rect rect;
    };
    std::vector<Export> exports;
    bool edited = false;
    int32_t pastePending = 0;
    int32_t viewUpdates = 0;
    CMapObject* revealed = nullptr;
};
