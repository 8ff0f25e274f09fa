#pragma once
// The map view: the window that shows one document's map. It converts between the map's units and its
// client pixels with the zoom and the scroll position, renders the map into the back buffer all views
// share, paints from it with the selection marks over the copy, and turns pointer, key, character and
// input-method events into calls on the document's sheet.
#include "app/PrintJob.h"
#include "app/SlideShow.h"
#include "model/FillStyle.h"
#include "model/MapViewServices.h"
#include "platform/CommandRouting.h"
#include "platform/DrawingTypes.h"
#include "platform/WindowSurface.h"
#include "sheet/CommandState.h"

#include <QBasicTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

class CCharMapDlg;
class CClipartItem;
class CChildFrame;
class CLoomworkDoc;
class CMapSheet;
class MapPrintPages;
class QImage;
class QPainter;
class QScrollBar;

// The cursor resource of a mode; 0 is the standard arrow.
uint32_t CursorForMode(int32_t mode);

class CLoomworkView : public QWidget, public MapViewServices, public tw::CommandTarget, public CPHScrollView {
public:
    static constexpr int32_t kMinZoom = 10;
    static constexpr int32_t kMaxZoom = 400;
    // The shared back buffer's size in pixels.
    static constexpr int32_t kBufferWidth = 3600;
    static constexpr int32_t kBufferHeight = 2700;
    static constexpr int32_t kEdgeTimer = 1;
    static constexpr int32_t kEdgeTimerMs = 20; // edge scrolling while a mode follows the pointer
    static constexpr int32_t kLongPressTimer = 40;
    static constexpr int32_t kPresentationTimer = CSlideShow::kTimer;
    // How long a painted window rests before its picture is let go. Meanwhile it is composed over in
    // place: fresh memory pages for a new picture cost several milliseconds.
    static constexpr int32_t kPictureRestMs = 1000;

    CLoomworkView(CLoomworkDoc* document, CChildFrame* frame, QWidget* parent = nullptr);
    ~CLoomworkView() override;

    CLoomworkDoc* GetDocument() const { return document_; }
    CChildFrame* GetFrame() const { return frame_; }
    // The document is going away before the window: nothing of it is touched any more, here or in the
    // schedule panes beside the view.
    void DetachDocument();

    // First showing of the document: a new map gets its central topic and is centred on the canvas,
    // a read map is centred on its content.
    void OnInitialUpdate();
    // The view became the active one: it tells the main frame its sheet and shows its map anew.
    void OnActivateView();

    // MapViewServices
    bool HasLiveWindow() const override { return true; }
    QScreen* GetScreen() const override { return screen(); }
    void FocusWindow() override { setFocus(Qt::OtherFocusReason); }
    std::optional<QString> ChooseFile(const tw::FileChoice& choice) override;
    tw::WindowSurface* GetWindowSurface() override { return &surface_; }
    InPlaceEditWindow* CreateLabelEditWindow(CLabelEdit& editor, int32_t id) override;
    std::unique_ptr<TipPopup> CreateTipPopup() override;
    void ClientPointToMap(tw::Point& p) const override;
    void MapPointToClient(tw::Point& p) const override;
    void MapRectToClient(tw::Rect& r) const override;
    void ZoomRect(tw::Rect& r) const override;
    void ClientRectToMap(tw::Rect& r) const override;
    void ScreenPointToClient(tw::Point& p) const override;
    tw::Rect GetClientRect() const override;
    int32_t GetZoomX() const override { return zoom_; }
    int32_t GetZoomY() const override { return zoom_; }
    int32_t GetHScrollPos() const override { return HasHBar() ? scrollX_ : 0; }
    int32_t GetVScrollPos() const override { return HasVBar() ? scrollY_ : 0; }
    int32_t SetMode(int32_t mode) override;
    int32_t GetViewMode() const override { return mode_; }
    void SetViewMode(int32_t mode) override { mode_ = mode; }
    int32_t GetScreenDpi() const override { return screenDpi_; }
    void SetClassCursor(uint32_t cursorId) override;
    DocumentFileData* GetDocumentFile() override;
    tw::Size GetCanvasSize() const override { return canvas_; }
    void SetCanvasSize(int32_t width, int32_t height) override;
    void UpdateScreenDpi() override;
    bool IsMoveLocked() const override { return freeMoveAllowed_ == 0; }
    void UpdateBackBuffer(const tw::Rect& r, int32_t flag, int32_t paint) override;
    void PostFrameCommand(uint32_t command) override;
    void UpdateCommandState() override;
    void SetModifiedFlag() override;
    bool IsMapRectVisible(const tw::Rect& r) const override;
    bool EnsureRectVisible(const tw::Rect& r) override;
    void SendCommand(uint32_t command) override;
    int32_t GetTextLineHeight(int32_t fontHeight) const override;
    void AttachNotePane(CTopicBase* topic) override;
    void ReportUndoFailure() override;
    bool ScrollByDelta(int32_t dx, int32_t dy, int32_t repaint) override;
    void SelectAndReveal(CMapObject* object, int32_t centre) override;
    void Redraw() override { OnDraw(); }
    void SetViewTimer(int32_t id, int32_t milliseconds) override;
    void KillViewTimer(int32_t id) override;
    bool IsViewTimerActive(int32_t id) const;
    tw::Point GetCursorClientPos() const override;
    QString GetDocumentTitle() const override;
    QString GetDocumentPath() const override;
    std::string GetIconName(int32_t icon) const override;
    bool OpenLinkedMap(const QString& path) override;
    bool OpenWithDesktop(const QUrl& url) override;
    void ExportImage(const QString& path, int32_t format, const tw::Rect& clientRect) override;
    void SetEdited() override { edited_ = 1; }
    void SetPasteCascadePending(int32_t pending) override { pastePending_ = pending; }
    void AdvancePasteOffset(int32_t width, int32_t height) override;
    void UpdateAllViews() override;
    // The schedule panes (LoomworkViewSchedule.cpp).
    bool IsScheduleWindowVisible() const override;
    void FocusScheduleView() override;
    void ShowSelectionInSchedule() override;
    // Rebuilds the summary schedules below the selected scheduled topics and refreshes the panes; with
    // record the changes join the newest undo step.
    void RecalcScheduleRollup(int32_t record) override;
    // Commands, context menus and pasting (LoomworkViewCommands.cpp).
    void SetCommandState(const CommandState& state) override;
    void ShowContextMenu(const tw::MenuNode& menu, tw::Point screenPoint) override;
    void ShowOneLevel(CTopic* topic) override;
    tw::Point GetPastePosition() const override { return pasteCascade_; }
    const CommandState& GetCommandState() const { return commandState_; }
    // What the format tool bar's face and size boxes and colour buttons hold, which the format commands
    // apply to the selection (LoomworkViewFormat.cpp).
    struct FormatChoices {
        QString faceText; // empty: no face box sent the command
        QString sizeText; // empty: no size box sent the command
        tw::ColorRef textColor = 0;
        tw::ColorRef outlineColor = 0;
        tw::ColorRef fillColor = 0xFFFFFF;
        bool fillTransparent = false;
        GradientBlock fill = {}; // a fill mode other than 0 fills with this gradient
        tw::ColorRef lineColor = 0;
        bool lineTransparent = false; // the line colour button's transparent row: lines are hidden
    };
    FormatChoices& GetFormatChoices() { return formatChoices_; }
    // A picture file dropped from the desktop becomes a new topic of its own at the paste position.
    bool InsertDroppedPicture(const QString& path);
    // The point size a size-box text asks for: 16 for an empty text or one with anything but digits,
    // else the number kept within 2 to 150.
    static int32_t ParseSizeBoxText(const QString& text);
    // The zoom a zoom-box text asks for: blanks are ignored, and it must be digits with at most a
    // percent sign after them; nothing for any other text.
    static std::optional<int32_t> ParseZoomBoxText(const QString& text);

    // The panes' tools and library items (LoomworkViewLibrary.cpp). A tool of the tool box was chosen: a
    // connector tool starts drawing a line of its shape and arrowheads; a shape tool makes the view's
    // tool-box drag item, whose shape follows the pointer from the screen point (the pointer's place
    // when none is given) until it is dropped.
    bool OnToolboxDrop(int32_t page, int32_t tool, std::optional<tw::Point> screenPoint = std::nullopt);
    // A clip-art picture pressed in its pane follows the pointer from the screen point.
    bool OnLibraryDragStart(CClipartItem* item, tw::Point screenPoint);
    // An icon clicked in the icon pane is toggled on the selected topics as one undo step.
    int32_t OnApplyLibraryItem(CClipartItem* item, int32_t iconNumber);
    // The shape kind a tool of the shape pages makes; 0 for none.
    static int32_t ToolShapeKind(int32_t page, int32_t tool);
    CClipartItem* ToolboxDragItem() const { return toolboxItem_.get(); }
    // The note pane of the main frame (LoomworkViewLibrary.cpp).
    void ReleaseNotePane(CTopicBase* topic) override;
    void ShowNotePane(bool focusEditor) override;
    void EndLibraryDrag() override;

    // Conversions without the scroll position.
    void ZoomPoint(tw::Point& p) const;
    void UnzoomPoint(tw::Point& p) const;
    void UnzoomRect(tw::Rect& r) const;

    // Zoom and scrolling.
    void SetZoom(int32_t percent, int32_t repaint, int32_t animated);
    void UpdateZoomBox();
    void ScrollToPoint(int32_t x, int32_t y, int32_t animated);
    // Zooms and moves so that the map point is at the client's top-left, in paced steps when animated.
    void AnimateScrollTo(int32_t percent, tw::Point mapPoint, int32_t animated);
    // Zoom and place that show the whole content (command 32807).
    void FitToWindow();
    int32_t GetScrollLimitX() const;
    int32_t GetScrollLimitY() const;
    tw::Point GetVisibleCentre() const { return visibleCentre_; }
    tw::Point GetPasteCascade() const { return pasteCascade_; }
    int32_t GetPreviousMode() const override { return previousMode_; }
    void SetPreviousMode(int32_t mode) { previousMode_ = mode; }
    int32_t IsEdited() const { return edited_; }

    // Painting: renders nothing new, copies the buffer into the window image with the marks over it.
    void OnDraw();
    void PaintFromBuffer();
    // The box of a new topic whose text is being typed, over the map round its editor.
    void DrawNewTopicBox(QPainter& painter) const;
    // The map rectangle this view last rendered into the shared buffer.
    tw::Rect GetBackBufferRect() const { return bufferRect_; }
    // The buffer all map views share; created by the first initial update.
    static QImage* SharedBackBuffer();
    static void ReleaseSharedBackBuffer();

    // The presentation (LoomworkViewPresentation.cpp): command 33068 enters full screen and starts the
    // slide show, command 33075 ends it and leaves full screen.
    CSlideShow& SlideShow() { return slideShow_; }
    void OnPresentationStart();
    void OnPresentationEnd();

    // Printing (LoomworkViewPrint.cpp): the print operations, the print area on the map.
    bool OnPreparePrinting(CPrintJobInfo& job) override;
    void OnBeginPrinting(tw::DeviceContext& dc, CPrintJobInfo& job) override;
    void OnPrepareDC(tw::DeviceContext& dc, CPrintJobInfo& job) override;
    void OnPrint(tw::DeviceContext& dc, CPrintJobInfo& job) override;
    void OnEndPrinting(CPrintJobInfo& job) override;
    QString PrintDocumentName() const override;
    QWidget* PrintOwnerWindow() const override { return const_cast<CLoomworkView*>(this); }
    void OnFilePrintPreview() override;
    // The view's print pages; the view must have a document.
    MapPrintPages& PrintPages();
    // The page rectangle's new place on the map (the canvas grows to hold it).
    tw::Rect PlacePageRect();
    // The page, margin and printable rectangles placed anew (command 33056 and the page set-up).
    void RefreshPrintArea();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct ScrollBarNeeds {
        bool horizontal;
        bool vertical;
    };
    // The bars the zoomed canvas needs in the window; a shown bar takes its room from the client area.
    ScrollBarNeeds NeededScrollBars() const;
    int32_t ScrollBarExtent() const;
    bool HasHBar() const;
    bool HasVBar() const;
    // The scroll bars show the scroll position, range and visible part; hidden when not needed.
    void SyncScrollBars();
    // A scroll bar moved by the user scrolls the view as any scrolling does.
    void OnScrollBy(int32_t dx, int32_t dy);
    // The wheel's scroll steps on an axis: a page is a tenth of the zoomed canvas, a line a tenth of a page.
    int32_t ScrollPageSize(bool horizontal) const;
    int32_t ScrollLineSize(bool horizontal) const;
    // The client centre in map units becomes the visible centre, on the axes that have a bar.
    void StoreVisibleCentre();
    void SetScrollPos(int32_t x, int32_t y);
    // One step of a zoom: the zoom, the scroll sizes and the place that keeps the visible centre.
    void ApplyZoomStep(int32_t percent, bool onlyExistingBars);
    // The map is drawn into the rectangle of the buffer (a part of it, clipped).
    void RenderPart(QImage& buffer, const tw::Rect& part);
    // The map is drawn into the buffer's pixels (relative to its top-left), over the map part it shows.
    void RenderPixels(QImage& buffer, const QRect& pixels, const tw::Rect& part);
    // Of the pixels not yet drawn, those inside the rectangle are drawn now.
    void RenderPending(QImage& buffer, const QRect& pixels);
    // The back-buffer rectangle of a render: the buffer's map size centred on the visible area.
    tw::Rect CentredBufferRect() const;
    // The whole render of a view taking the buffer over (its initial update, activation, a paint after
    // another map's render): the buffer is placed as a whole render places it, but only what the window
    // shows is drawn now, the rest when it is first shown.
    void RenderAsShown(int32_t paint);
    // The buffer this view renders into: none before its initial update, which renders it whole.
    QImage* BufferToRender() const;
    // The render of UpdateBackBuffer, without its painting.
    void RenderIntoBuffer(const tw::Rect& dirty, int32_t shift);
    // The client rectangle in map units.
    tw::Rect VisibleMapRect() const;
    // The buffer holds this view's map round the visible area.
    bool BufferCoversWindow() const;
    // The buffer's pixels the window shows.
    QRect ShownBufferPixels() const;
    // The window's picture composed in the image: the buffer's shown part (drawn first where it is not
    // yet) with the selection marks, the print area and the box of a new topic over it, or in a
    // presentation the pen and highlighter strokes.
    void ComposeWindow(QImage& image);
    // The picture the window shows, composed again after it was let go; the buffer is first brought
    // back round the window when another map or a scroll moved it.
    QImage ComposeShownPicture();
    void ResetPasteCascade() { pasteCascade_ = {50, 50}; }
    // Waits until the animation's step has lasted its time, handling input meanwhile.
    void WaitForStepPace();
    // Typing: a printable character or an input-method result starts a child topic.
    bool StartTopicFromTyping();
    void ForwardToEditor(QEvent* event);
    void HandleKeyDown(QKeyEvent* event);
    uint32_t ModifierFlags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) const;
    void EdgeScrollTick();
    // The view's commands and their update rules (LoomworkViewCommands.cpp).
    void RegisterCommands();
    void RegisterScheduleCommands();
    // The schedule list or Gantt pane that holds the keyboard focus, or null.
    tw::CommandTarget* FocusedSchedulePane() const;
    // Removes the schedules of the selected topics and their descendants, as one undo step (33049).
    void DeleteSchedules();
    // The panes show the schedules anew, the map its back buffer.
    void RefreshSchedulePanes();
    // The schedule panes' rows made anew, the topic's row (if any) current and in sight, and a repaint.
    void RebuildSchedulePanesAt(CTopic* current);
    // The schedule dialog on the selected topics: new schedules (33048) or their own edited (33071),
    // each as one undo step (LoomworkViewScheduleEntry.cpp).
    void InsertSchedules();
    void EditSchedules();
    // The schedule report editor on the program's report settings and this map's project period (33078).
    void OpenReportEditor();
    // The commands that open a dialog (LoomworkViewDialogs.cpp).
    void RegisterDialogCommands();
    // Printing, the preview and the print area (LoomworkViewPrint.cpp).
    void RegisterPrintCommands();
    // The outlines of the print area's page, margins and printable part over the map.
    void DrawPrintArea(tw::DeviceContext& dc) const;
    // Saving the map to the web storage (WebStorageCommands.cpp).
    void RegisterWebStorageCommands();
    // Find and replace over the map (LoomworkViewFind.cpp).
    void RegisterFindCommands();
    void RegisterPresentationCommands();
    // The hyperlink dialog and the spell check (LoomworkViewLinks.cpp).
    void RegisterLinkCommands();
    void ShowHyperlinks();
    void ShowSpellCheck();
    // The character map for the label being edited in place, which it starts when none is.
    void ShowCharacterMap();
    void ShowDocumentProperties();
    // Screen capture: asks for the size of the area, then lets the user place it (mode 70).
    void StartScreenCapture();
    void ShowBulletFormat();
    // Enables the command while the command state has all (or, with anyOf, any) of the bits.
    void OnGatedCommand(uint32_t id, uint32_t bits, bool anyOf, Handler handler);
    bool HasStateBits(uint32_t bits, bool anyOf) const;
    // Scrolls so that the single selected object is at the client centre (command 32809).
    void CentreSelection();
    // Applies the zoom box's text, or makes the box drop an edit that is no zoom (command 32878).
    void ApplyZoomBox();
    // The clipboard (commands 57634, 57635, 57637): the program's own records and the topics' text.
    // A copy is false when nothing reached the clipboard.
    bool CopySelection();
    void CutSelection();
    void PasteFromClipboard();
    // Another program's metafile, picture or text, tried in that order: true when one was pasted.
    bool PasteForeignData(CMapSheet& sheet);
    // After any paste: the selected topics' schedules widen their ancestors' schedules, as a step of
    // its own, and the schedule panes show the first selected topic's row (LoomworkViewClipboard.cpp).
    void RollUpPastedSchedules();
    // The commands of embedded objects edited in place (32768, 32769).
    void RegisterInPlaceCommands();
    // Expands or collapses every selected tree whose root has no selected ancestor, as one undo step.
    void ChangeSelectedLevels(uint32_t command);
    // Gives the other selected topics the last selected topic's height, width or both, as one step.
    void MakeSameSize(bool height, bool width);
    // Toggles the join mode of the selected topics' branch lines, as one step.
    void ToggleObjectUnderline();
    // The first selected topic's text format and body become the document's default for new topics.
    void SetDefaultFromSelection();
    // The format, picture, note and hyperlink commands (LoomworkViewFormat.cpp).
    void RegisterFormatCommands();
    // Drawing order, groups, alignment, attached sides and layout directions (LoomworkViewArrange.cpp).
    void RegisterArrangeCommands();
    // Applies a format property to the selection and renders the map again.
    void ApplyFormat(int32_t property, const void* value);
    // Bold, italic, underline and strike-out: the view's state for it turns on unless it was on.
    void ToggleTextStyle(int32_t& state, int32_t property);
    // Asks for a picture file and puts it into the selection or a new topic (command 32840).
    void InsertPictureFromFile();
    // Puts the picture file into the selection or a new topic and renders the map again; a file that
    // cannot be read is reported. False when nothing was inserted.
    bool InsertPictureFile(const QString& path);

    CLoomworkDoc* document_;
    CChildFrame* frame_;
    tw::WindowSurface surface_;
    QTimer pictureRest_; // the window's picture is let go when it runs out
    int32_t mode_ = 0;
    int32_t previousMode_ = 0;
    int32_t lastModifierKey_ = 0;
    tw::Size canvas_{3600, 2700};
    int32_t zoom_ = 100;
    int32_t scrollX_ = 0; // zoomed pixels
    int32_t scrollY_ = 0;
    tw::Point visibleCentre_;
    tw::Rect bufferRect_;
    bool initialUpdateDone_ = false;
    int32_t screenDpi_ = 72;
    int32_t freeMoveAllowed_ = 1;
    int32_t pastePending_ = 0;
    tw::Point pasteCascade_{50, 50};
    CommandState commandState_;
    FormatChoices formatChoices_;
    int32_t edited_ = 0;
    bool forwarding_ = false; // an event is on its way to the label editor
    qint64 stepTick_ = 0; // when the current animation step began
    QBasicTimer edgeTimer_;
    QBasicTimer longPressTimer_;
    QBasicTimer presentationTimer_;
    QScrollBar* hBar_ = nullptr;
    QScrollBar* vBar_ = nullptr;
    QWidget* barCorner_ = nullptr; // the square between two shown bars
    QPointer<CCharMapDlg> charMap_; // made at its first use, kept while its window lives
    std::unique_ptr<MapPrintPages> printPages_;
    CSlideShow slideShow_;
    std::unique_ptr<CClipartItem> toolboxItem_; // the shape a tool-box tool made, while it is dragged
};
