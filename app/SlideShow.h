#pragma once
// The presentation of one map: steps through the sheet's slides, moving and zooming the view to each
// and showing, hiding, expanding or collapsing its object with a wipe or push effect; the presenter
// draws over the map with a pen or a highlighter. Ending puts every topic, line, the selection, the
// zoom and the scroll position back as they were when the show started.
#include "model/ObjectList.h"
#include "platform/DrawingTypes.h"
#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CLoomworkView;
class CMapObject;
class CMapSheet;
class CTopic;
struct CPresentationSlide;
namespace tw {
class DeviceContext;
}

// What a slide does to its object.
enum SlideFunction : int32_t {
    SLIDE_MOVE_ONLY = 0,
    SLIDE_SHOW = 2,
    SLIDE_HIDE = 3,
    SLIDE_EXPAND_LEVEL = 4,
    SLIDE_COLLAPSE_LEVEL = 5,
    SLIDE_EXPAND_ALL = 6,
    SLIDE_COLLAPSE_ALL = 7,
    SLIDE_FOLLOW_LINK = 8,
};
enum SlideEffect : int32_t { EFFECT_SHOW = 0, EFFECT_WIPE = 1, EFFECT_PUSH = 2 };
// The edge the effect comes from; the motion runs away from it.
enum SlideDirection : int32_t {
    DIRECTION_NONE = 0,
    DIRECTION_FROM_RIGHT = 1,
    DIRECTION_FROM_LEFT = 2,
    DIRECTION_FROM_TOP = 4,
    DIRECTION_FROM_BOTTOM = 5,
};
// How a slide starts.
enum SlideStart : int16_t { SLIDE_START_UNSET = 0, SLIDE_START_CLICK = 1, SLIDE_START_TIMED = 2 };

// The fields of a slide by their meaning.
int32_t SlideFunctionOf(const CPresentationSlide& slide);
int32_t SlideEffectOf(const CPresentationSlide& slide);
int32_t SlideDirectionOf(const CPresentationSlide& slide);
int32_t SlideStepOf(const CPresentationSlide& slide);

// One line drawn by the presenter, in map coordinates.
struct PenStroke {
    static constexpr int32_t kGrowth = 30; // points the stroke gets room for at a time
    std::vector<tw::Point> points;
    int32_t capacity = 0;
    tw::ColorRef color = 0;
};

class CSlideShow {
public:
    static constexpr int32_t kTimer = 30; // the view timer that starts a timed slide
    static constexpr int32_t kFrameDelayMs = 9;
    static constexpr int32_t kPenWidth = 5;
    static constexpr int32_t kHighlighterWidth = 30;
    static constexpr tw::ColorRef kRedPen = 0x0000FF;
    static constexpr tw::ColorRef kBluePen = 0xFF0000;
    static constexpr tw::ColorRef kBlackPen = 0;
    static constexpr tw::ColorRef kYellowHighlighter = 0x3CFFFF;
    static constexpr tw::ColorRef kCyanHighlighter = 0xFFFF3C;
    static constexpr tw::ColorRef kGreenHighlighter = 0x3CFF3C;

    CSlideShow() = default;
    virtual ~CSlideShow() = default;
    CSlideShow(const CSlideShow&) = delete;
    CSlideShow& operator=(const CSlideShow&) = delete;

    // Remembers the view, its sheet, scroll position, zoom and selection, and clears the selection.
    void Attach(CLoomworkView* view);
    // False when no sheet is attached.
    bool Start();
    bool IsRunning() const { return savedVisible_.has_value(); }
    void End();
    // The new step number, or 0 when no slide was left.
    int32_t Next();
    void Previous();
    int32_t CurrentStep() const { return step_; }

    void SetPenColor(tw::ColorRef color);
    void SetHighlighterColor(tw::ColorRef color);
    tw::ColorRef PenColor() const { return penColor_; }
    tw::ColorRef HighlighterColor() const { return highlighterColor_; }
    void ClearStrokes();
    const std::vector<std::unique_ptr<PenStroke>>& PenStrokes() const { return penStrokes_; }
    const std::vector<std::unique_ptr<PenStroke>>& HighlighterStrokes() const { return highlighterStrokes_; }
    // Draws every stroke onto a DC with the view's zoom mapping that shows the map from area's top-left.
    void DrawPenStrokes(tw::DeviceContext& dc, const tw::Rect& area) const;

    // Input while the show runs, in client pixels.
    void OnLButtonDown(uint32_t flags, tw::Point point);
    void OnLButtonUp(uint32_t flags, tw::Point point);
    void OnMouseMove(uint32_t flags, tw::Point point);
    // A key with the Shift state; true when the show used it.
    bool OnKeyDown(int key, bool shift);
    void OnContextMenu(tw::Point screenPoint);

    // Tests step the effects without waiting and look at each frame the window shows.
    void SetFrameDelay(int32_t milliseconds) { frameDelayMs_ = milliseconds; }
    void SetFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

private:
    void FreeState();
    void PrepareSlides();
    // Zooms and moves the view to show the rectangle.
    void FitView(const tw::Rect& r, int32_t animated);
    // Applies the function to the object; the map area that changed.
    tw::Rect ApplySlideFunction(CMapObject* object, int32_t function);
    void PlayInArea(tw::Rect changed);
    void PlayWipe();
    void PlayPush(bool outward);
    // For a push out: 1 shows the object as it was before the step, 0 as the step left it.
    void SetSlideObjectState(int32_t before);
    void ArmTimerForNextSlide();
    // A frame is on the window: it is shown and the next one waits.
    void EndFrame();
    CPresentationSlide* SlideAt(int32_t index) const;

    void BeginStroke(tw::Point client);
    bool GrowStroke();
    void FinishStroke();
    void DrawStroke(tw::DeviceContext& dc, const PenStroke& stroke, bool highlighter, tw::Point origin) const;
    void DrawStrokesOnWindow(bool currentOnly);

    CMapSheet* sheet_ = nullptr;
    CLoomworkView* view_ = nullptr;
    CObjectList savedSelection_;
    int32_t savedScrollX_ = 0;
    int32_t savedScrollY_ = 0;
    int16_t savedZoom_ = 100;
    int32_t schedulePanesShown_ = 0;
    std::optional<std::vector<int32_t>> savedVisible_; // topics, then lines; present while running
    int32_t step_ = 0;
    bool buttonDown_ = false;
    tw::Point lastPoint_;
    PenStroke* currentStroke_ = nullptr;
    bool currentIsHighlighter_ = false;
    std::vector<std::unique_ptr<PenStroke>> penStrokes_;
    std::vector<std::unique_ptr<PenStroke>> highlighterStrokes_;
    tw::ColorRef penColor_ = kRedPen;
    tw::ColorRef highlighterColor_ = kYellowHighlighter;
    CPresentationSlide* playing_ = nullptr;
    tw::Rect effectArea_; // client pixels
    int32_t frameDelayMs_ = kFrameDelayMs;
    std::function<void()> frameObserver_;
};
