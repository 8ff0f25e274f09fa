// Binding a sheet to its map view, and the central topic of a new map.
#include "sheet/MapSheet.h"

#include "model/MapViewServices.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/ResourceStrings.h"
#include "platform/ScreenMetrics.h"
#include "shapes/NodeShape.h"
#include "sheet/DocumentFileData.h"

#include <memory>
#include <new>

namespace {

// Connects a sheet to its map view and, unless the map was loaded, builds the first topic of a new
// one. AttachView binds the view first, then either hands over to AttachLoadedView or puts
// together a topic with a label and a shape or default picture. The topic joins the sheet's lists
// and selection as the last step, so a failure before that returns 0 without having added it.
constexpr uint32_t kCentralTopicTextId = 61625;

void ApplyTextFormat(CTextLabel& label, const CLabelFormat::FileBlock& block, int32_t screenDpi)
{
    label.format.ApplyDefaultBlock(block);
    // A negative font height becomes a positive point size: -16 at 96 dpi gives 12.
    label.SetPointSize(-tw::MulDiv(label.format.font.height, 72, screenDpi));
}

} // namespace

void CMapSheet::BindToView(MapViewServices* window)
{
    view = window;
    dragFeedback.feedbackView = window;
    rubberBand.view = window;
    dragProxy.Attach(window, this);
}

int32_t CMapSheet::AttachView(MapViewServices* window, int32_t loaded, int32_t tooltip)
{
    BindToView(window);
    if (tooltip == 1 && window && !(tip && tip->Exists()))
        tip = window->CreateTipPopup();
    DocumentFileData* document = window ? window->GetDocumentFile() : nullptr;
    if (loaded == 1) {
        if (window)
            AttachLoadedView(*window);
        return 1;
    }
    // Only a new map gets here, so a loaded document keeps the screen size in its header.
    if (document) {
        const tw::Size screen = tw::PrimaryScreenSize();
        document->header.screenWidth = screen.cx;
        document->header.screenHeight = screen.cy;
    }
    const tw::Size canvas = window ? window->GetCanvasSize() : tw::Size{kDefaultCanvasWidth, kDefaultCanvasHeight};
    // A box of 100 by 80 around the canvas centre: a canvas of 1000 by 800 gives 450, 360 to 550,
    // 440.
    const tw::Rect central{tw::HalfShift(canvas.cx) - 50, tw::HalfShift(canvas.cy) - 40,
                           tw::HalfShift(canvas.cx) + 50, tw::HalfShift(canvas.cy) + 40};
    const NodeFormatRecord defaults = document ? document->style.nodeFormat : NodeFormatRecord{};

    std::unique_ptr<CTopic> topic(new (std::nothrow) CTopic(window, this));
    if (!topic)
        return 0;
    const std::string text = tw::LoadAnsiResourceString(kCentralTopicTextId).value_or(std::string());
    auto* label = new (std::nothrow) CTextLabel(window, topic.get());
    if (!label)
        return 0;
    topic->parts.Add(label);
    topic->SetRectAndTracker(central.left, central.top, central.right, central.bottom);
    topic->SetBaseRect(central.left, central.top, central.right, central.bottom);
    // Without a window, 72 dpi makes one pixel count as one point.
    ApplyTextFormat(*label, defaults.text, window ? window->GetScreenDpi() : 72);
    label->SetText(text);
    label->editor.Bind(label, &label->format);
    // Measuring starts from an empty box at the topic's top left corner, with text and format
    // already set.
    label->editor.textRect = {central.left, central.top, central.left, central.top};
    label->rect = label->editor.MeasureText();
    label->SetBaseRect(label->rect.left, label->rect.top, label->rect.right, label->rect.bottom);
    topic->CommitMove(1, 0);

    if (defaults.shapeKind != 0) {
        CNodeShape* shape = topic->CreateShape(defaults.shapeKind);
        if (!shape)
            return 0;
        shape->lineWidth = defaults.shapeLineWidth;
        shape->lineStyle = defaults.shapeLineStyle;
        shape->lineColor = defaults.shapeLineColor;
        shape->fillColor = defaults.shapeFillColor;
        shape->gradient = defaults.fill;
        shape->fillStyle = kFillSolid;
        const tw::Rect r = topic->rect;
        shape->rect = r;
        shape->SetBaseRect(r.left, r.top, r.right, r.bottom);
        shape->ResetAdjustPoint(r);
        // Index 0 puts the shape ahead of the label, which is already in the list.
        topic->parts.InsertAt(0, shape);
        shape->ComposeOrientation(uint8_t(defaults.orientation));
    } else if (!topic->ApplyDefaultPicture(defaults)) {
        return 0;
    }

    // Until here the unique_ptr destroys the topic on an early return; from here the lists hold a
    // plain pointer.
    CTopic* added = topic.release();
    topics.Add(added);
    topLevel.Add(added);
    added->Select(1, 0, 0);
    selection.Add(added);
    return 1;
}
