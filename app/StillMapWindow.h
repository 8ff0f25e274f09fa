#pragma once
// The window of a map that is read, built or drawn without being edited on the screen: the open-file
// preview reads a file into a sheet of its own through it, and the template maker builds and writes the
// shipped templates through it. Map units are pixels at one-to-one zoom on a canvas of the usual size;
// it holds the document data the sheet reads and writes, and every editing service answers that
// nothing happens.
#include "model/MapViewServices.h"

struct DocumentFileData;

class StillMapWindow : public MapViewServices {
public:
    static constexpr int32_t kCanvasWidth = 3600;
    static constexpr int32_t kCanvasHeight = 2700;

    // The data the sheet reads the header, texts and style into, and writes from.
    explicit StillMapWindow(DocumentFileData& file);

    bool HasLiveWindow() const override { return false; }
    QScreen* GetScreen() const override;
    void FocusWindow() override {}
    std::optional<QString> ChooseFile(const tw::FileChoice&) override { return std::nullopt; }
    tw::WindowSurface* GetWindowSurface() override { return nullptr; }
    InPlaceEditWindow* CreateLabelEditWindow(CLabelEdit&, int32_t) override { return nullptr; }
    std::unique_ptr<TipPopup> CreateTipPopup() override;

    void ClientPointToMap(tw::Point&) const override {}
    void MapPointToClient(tw::Point&) const override {}
    void MapRectToClient(tw::Rect&) const override {}
    void ZoomRect(tw::Rect&) const override {}
    void ClientRectToMap(tw::Rect&) const override {}
    void ScreenPointToClient(tw::Point&) const override {}
    tw::Rect GetClientRect() const override { return {0, 0, kCanvasWidth, kCanvasHeight}; }
    int32_t GetZoomX() const override { return kOneToOne; }
    int32_t GetZoomY() const override { return kOneToOne; }
    int32_t GetHScrollPos() const override { return 0; }
    int32_t GetVScrollPos() const override { return 0; }

    int32_t SetMode(int32_t mode) override;
    int32_t GetViewMode() const override { return mode_; }
    int32_t GetPreviousMode() const override { return previousMode_; }
    void SetViewMode(int32_t mode) override { mode_ = mode; }
    int32_t GetScreenDpi() const override { return screenDpi_; }
    void SetClassCursor(uint32_t) override {}

    DocumentFileData* GetDocumentFile() override { return &file_; }
    tw::Size GetCanvasSize() const override { return canvas_; }
    void SetCanvasSize(int32_t width, int32_t height) override { canvas_ = {width, height}; }
    void UpdateScreenDpi() override;
    bool IsMoveLocked() const override { return false; }
    void UpdateBackBuffer(const tw::Rect&, int32_t, int32_t) override {}
    void PostFrameCommand(uint32_t) override {}

    void UpdateCommandState() override {}
    void SetModifiedFlag() override {}
    bool IsMapRectVisible(const tw::Rect&) const override { return true; }
    bool EnsureRectVisible(const tw::Rect&) override { return false; }
    void SendCommand(uint32_t) override {}
    int32_t GetTextLineHeight(int32_t fontHeight) const override;
    void AttachNotePane(CTopicBase*) override {}
    void ReportUndoFailure() override {}

    void SetCommandState(const CommandState&) override {}
    void ShowContextMenu(const tw::MenuNode&, tw::Point) override {}
    void ShowOneLevel(CTopic*) override {}
    tw::Point GetPastePosition() const override { return {}; }

    bool ScrollByDelta(int32_t, int32_t, int32_t) override { return false; }
    void SelectAndReveal(CMapObject*, int32_t) override {}
    void Redraw() override {}
    void SetViewTimer(int32_t, int32_t) override {}
    void KillViewTimer(int32_t) override {}
    tw::Point GetCursorClientPos() const override { return {}; }
    QString GetDocumentTitle() const override;
    QString GetDocumentPath() const override;
    std::string GetIconName(int32_t) const override { return {}; }

    bool OpenLinkedMap(const QString&) override { return false; }
    bool OpenWithDesktop(const QUrl&) override { return false; }
    void ExportImage(const QString&, int32_t, const tw::Rect&) override {}
    void SetEdited() override {}
    void SetPasteCascadePending(int32_t) override {}
    void AdvancePasteOffset(int32_t, int32_t) override {}
    void UpdateAllViews() override {}

private:
    static constexpr int32_t kOneToOne = 100;

    DocumentFileData& file_;
    tw::Size canvas_{kCanvasWidth, kCanvasHeight};
    int32_t screenDpi_;
    int32_t mode_ = VIEW_NORMAL;
    int32_t previousMode_ = VIEW_NORMAL;
};
