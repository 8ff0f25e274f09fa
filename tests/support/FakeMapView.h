#pragma once
// A map view for tests: every service the model and the sheet ask of their view, answered from plain
// members and recorded, so a test can set up what the view says and check what it was asked to do.
// Tests derive from it to answer a service differently.
#include "model/MapViewServices.h"

#include <cstdint>
#include <vector>

class FakeMapView : public MapViewServices {
public:
    QWidget* LiveWindow() const override { return nullptr; }
    int32_t SetMode(int32_t m) override
    {
        const int32_t changed = m != mode;
        mode = m;
        return changed;
    }
    tw::Size GetZoom() const override { return zoom; }
    void ZoomRect(tw::Rect& r) const override
    {
        r = {tw::MulDiv(r.left, zoom.cx, 100), tw::MulDiv(r.top, zoom.cy, 100), tw::MulDiv(r.right, zoom.cx, 100),
             tw::MulDiv(r.bottom, zoom.cy, 100)};
    }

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

    int32_t mode = 0;
    tw::Size zoom{100, 100};
    DocumentFileData* document = nullptr;
    tw::Size canvas{3600, 2700};
    int32_t dpiUpdates = 0;
    bool moveLocked = false;
    std::vector<tw::Rect> backBufferUpdates;
    int32_t lastPaintFlag = 0;
    std::vector<uint32_t> postedCommands;
};
