/*
 * Runs a map as a step-by-step presentation in its own view and puts the map back afterwards.
 * Attach records the view's scroll, zoom and selection, Start records visibility and expansion and
 * hides or collapses what the slides will bring in, and End restores from both. Next and Previous
 * move a shared step counter, change the slide's object and fit the view; going forward, the
 * changed area is also redrawn with a wipe or push. The mouse and key handlers drive these steps
 * or collect pen strokes. The sheet's own objects are altered in place, so it stays changed until
 * End has run.
 */
#include "app/SlideShow.h"

#include "app/ChildFrame.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "model/CommandIds.h"
#include "model/MapViewServices.h"
#include "model/Topic.h"
#include "platform/DesktopServices.h"
#include "platform/DeviceContext.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "sheet/MapSheet.h"
#include "sheet/ObjectKinds.h"
#include "sheet/PresentationSlide.h"

#include <QPainter>
#include <QThread>

namespace {

constexpr int32_t kWholeMapMargin = 80;
constexpr int32_t kProgramStep = 3; // what every slide the program makes moves per frame
constexpr int32_t kZoomKeyStep = 15;
constexpr uint32_t kEndMessage = 62085;
constexpr uint32_t kContextMenus = 156;
// A zero-based index into the menus of the kContextMenus resource, so that resource must hold at
// least 17 of them.
constexpr size_t kPresentationMenu = 16;
constexpr int32_t kAnimated = 1;
constexpr int32_t kNotAnimated = 0;

// The area of a topic's visible children with their subtrees, while the topic shows them.
tw::Rect VisibleChildrenArea(const CTopic& topic)
{
    // Stays empty for a hidden or collapsed topic. Callers must therefore measure while the
    // children show: after an expansion, but before a collapse.
    tw::Rect area;
    if (!topic.visible || !topic.expanded)
        return area;
    for (void* entry : topic.children) {
        const auto* child = static_cast<const CTopic*>(entry);
        if (!child || !child->visible)
            continue;
        child->UnionBounds(area);
        for (void* attachedEntry : child->attached)
            if (const auto* attached = static_cast<const CMapObject*>(attachedEntry); attached && attached->visible)
                attached->UnionBounds(area);
        child->UnionVisibleSubtree(area);
    }
    return area;
}

// A topic with its parts and attached objects and what shows of its subtree.
tw::Rect ShownTopicArea(const CTopic& topic)
{
    tw::Rect area = topic.rect;
    topic.UnionOwnBounds(area, false);
    topic.UnionVisibleSubtree(area);
    return area;
}

tw::Rect ObjectBounds(const CMapObject& object)
{
    tw::Rect area;
    object.UnionBounds(area);
    return area;
}

// Gives the function Previous applies to undo a slide. The pairs mirror each other, so a new
// function that changes visibility or expansion needs both directions here; otherwise it falls to
// the default and is not undone.
int32_t InverseFunction(int32_t function)
{
    switch (function) {
    case SLIDE_SHOW: return SLIDE_HIDE;
    case SLIDE_HIDE: return SLIDE_SHOW;
    case SLIDE_EXPAND_LEVEL: return SLIDE_COLLAPSE_LEVEL;
    case SLIDE_COLLAPSE_LEVEL: return SLIDE_EXPAND_LEVEL;
    case SLIDE_EXPAND_ALL: return SLIDE_COLLAPSE_ALL;
    case SLIDE_COLLAPSE_ALL: return SLIDE_EXPAND_ALL;
    default: return SLIDE_MOVE_ONLY; // moving the view and following a link are not undone
    }
}

QRect ToQRect(const tw::Rect& r)
{
    // QRect takes a width and height here; its own right() is left + width - 1, so passing the
    // edges of a tw::Rect would give a different rectangle.
    return {r.left, r.top, r.Width(), r.Height()};
}

} // namespace

// The slide's settings sit in values by position: function at 0, effect at 1, direction at 2, step
// at 3. These four accessors keep that order in one place.
int32_t SlideFunctionOf(const CPresentationSlide& slide)
{
    return slide.values[0];
}

int32_t SlideEffectOf(const CPresentationSlide& slide)
{
    return slide.values[1];
}

int32_t SlideDirectionOf(const CPresentationSlide& slide)
{
    return slide.values[2];
}

// The effects take the remainder of a division by this step and advance their loops by it, so it
// must be positive: a stored 0 or -5 gives 3, a stored 8 stays 8.
int32_t SlideStepOf(const CPresentationSlide& slide)
{
    // A step of 0 or below can only come from a damaged file; the effects would never advance.
    return slide.values[3] > 0 ? slide.values[3] : kProgramStep;
}

void CSlideShow::Attach(CLoomworkView* view)
{
    view_ = view;
    // Without a view or a document sheet_ stays null, and Start, Next, Previous and End then
    // return without doing anything.
    sheet_ = view && view->GetDocument() ? &view->GetDocument()->sheet : nullptr;
    if (!view_ || !sheet_)
        return;
    savedScrollX_ = view_->GetHScrollPos();
    savedScrollY_ = view_->GetVScrollPos();
    savedZoom_ = int16_t(view_->GetZoomX());
    // The selection is copied entry by entry before ClearSelection empties the list it comes from.
    // Only pointers are kept, so the selected objects must still exist when End selects them
    // again.
    savedSelection_.RemoveAll();
    for (void* entry : sheet_->selection)
        savedSelection_.Add(entry);
    sheet_->ClearSelection();
}

// Returns null outside the list, which is how Next notices the end of the show. It does not check
// sheet_, so callers must have done that.
CPresentationSlide* CSlideShow::SlideAt(int32_t index) const
{
    return index >= 0 && index < sheet_->slides.GetSize() ? sheet_->slides.ItemAt<CPresentationSlide>(index) : nullptr;
}

// An empty savedVisible_ marks that no show is running, and End relies on it to return early.
// currentStroke_ points into one of the stroke lists, so it is reset along with them.
void CSlideShow::FreeState()
{
    savedVisible_.reset();
    playing_ = nullptr;
    currentStroke_ = nullptr;
    penStrokes_.clear();
    highlighterStrokes_.clear();
}

bool CSlideShow::Start()
{
    if (!sheet_ || !view_)
        return false;
    FreeState();
    schedulePanesShown_ = 0;
    // The pane command works as a toggle, so it is sent only while the pane shows, and the flag
    // tells End to send it once more.
    if (CChildFrame* frame = view_->GetFrame(); frame && frame->IsScheduleRowShown()) {
        schedulePanesShown_ = 1;
        frame->RunCommand(ID_SCHEDULE_PANE);
    }

    // Visibility is kept in one list, topics first and lines after them: with 3 topics and 2
    // lines, the lines are at 3 and 4. A null entry still takes a place as 0, or the later indexes
    // would shift. The list must be filled before the expanding and hiding below.
    std::vector<int32_t> saved;
    saved.reserve(size_t(sheet_->topics.GetSize() + sheet_->lines.GetSize()));
    for (void* entry : sheet_->topics)
        saved.push_back(entry ? static_cast<CMapObject*>(entry)->visible : 0);
    for (void* entry : sheet_->lines)
        saved.push_back(entry ? static_cast<CMapObject*>(entry)->visible : 0);
    savedVisible_ = std::move(saved);

    // Each branch is opened fully with its former expansion remembered; RestoreExpanded in End is
    // the counterpart. PrepareSlides then collapses from this known state, so it has to come
    // later.
    for (void* entry : sheet_->topLevel)
        if (CTopic* topic = AsTopic(static_cast<CMapObject*>(entry)))
            topic->ExpandAllRemember();
    // The opening view is fitted to the whole-map slide's rectangle, so a map with neither slides
    // nor such a slide gets one first.
    if (sheet_->slides.IsEmpty() && sheet_->wholeMapSlide.slideKind == SLIDE_START_UNSET)
        sheet_->SetWholeMapSlide({});
    PrepareSlides();

    FitView(sheet_->wholeMapSlide.viewRect, kNotAnimated);
    view_->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    view_->SetMode(VIEW_NORMAL);
    view_->SetPreviousMode(VIEW_NORMAL);

    step_ = 0;
    // The first slide's timer is set here directly, because ArmTimerForNextSlide looks for the
    // slide after playing_, which is still null. A slide of 5 seconds gives 5000 milliseconds.
    if (const CPresentationSlide* first = SlideAt(0); first && first->slideKind == SLIDE_START_TIMED)
        view_->SetViewTimer(kTimer, first->seconds * 1000);
    return true;
}

void CSlideShow::PrepareSlides()
{
    // Whatever a slide expands starts collapsed, whatever it shows starts hidden.
    for (void* entry : sheet_->slides) {
        const auto* slide = static_cast<const CPresentationSlide*>(entry);
        const int32_t function = SlideFunctionOf(*slide);
        if (CTopic* topic = AsTopic(slide->object);
            topic && (function == SLIDE_EXPAND_LEVEL || function == SLIDE_EXPAND_ALL) && topic->expanded)
            topic->CollapseAll(nullptr, nullptr);
    }
    // A second pass, so hiding comes after all collapsing. The topic's subtree is closed as well,
    // and the later SLIDE_SHOW turns on only the object and its attached objects.
    for (void* entry : sheet_->slides) {
        const auto* slide = static_cast<const CPresentationSlide*>(entry);
        if (!slide->object || SlideFunctionOf(*slide) != SLIDE_SHOW)
            continue;
        slide->object->visible = 0;
        if (CTopic* topic = AsTopic(slide->object))
            topic->ExpandSubtree(0);
        // Only topics and relation lines are treated as containers here; the kind test is what
        // makes the cast valid for other slide objects.
        if (slide->object->kind == KIND_TOPIC || slide->object->kind == KIND_RELATION_LINE)
            static_cast<CMapContainer*>(slide->object)->SetAttachedVisible(0);
    }
}

void CSlideShow::FitView(const tw::Rect& r, int32_t animated)
{
    int16_t zoom = 100;
    int32_t x = 0, y = 0;
    sheet_->ComputeFitZoom(r, zoom, x, y);
    view_->AnimateScrollTo(zoom, {x, y}, animated);
}

// Undoes Start and then what Attach changed. It runs once per Start: FreeState clears
// savedVisible_, so a second call returns at the first test.
void CSlideShow::End()
{
    if (!view_ || !sheet_ || !savedVisible_)
        return;
    view_->KillViewTimer(kTimer);
    // The toggle is posted only if the pane is still hidden; had it been opened during the show,
    // the command would close it again.
    if (CChildFrame* frame = view_->GetFrame(); schedulePanesShown_ && frame && !frame->IsScheduleRowShown())
        view_->PostFrameCommand(ID_SCHEDULE_PANE);
    schedulePanesShown_ = 0;

    // The order matters: everything is expanded, the saved visibility is written over the result,
    // and only then does RestoreExpanded bring back the remembered collapsed branches.
    for (void* entry : sheet_->topLevel)
        if (CTopic* topic = AsTopic(static_cast<CMapObject*>(entry)))
            topic->ExpandAll(nullptr, nullptr);
    const std::vector<int32_t>& saved = *savedVisible_;
    const int32_t topicCount = sheet_->topics.GetSize();
    // The size test ends the loop if the sheet holds more topics than were saved. The branch line
    // follows its topic, as it has no entry of its own in the saved list.
    for (int32_t i = 0; i < topicCount && size_t(i) < saved.size(); ++i) {
        if (auto* topic = sheet_->topics.ItemAt<CTopic>(i)) {
            topic->visible = saved[size_t(i)];
            topic->branchLine.visible = saved[size_t(i)];
            topic->expanded = 1;
        }
    }
    for (int32_t j = 0; j < sheet_->lines.GetSize() && size_t(topicCount + j) < saved.size(); ++j)
        if (auto* line = sheet_->lines.ItemAt<CMapObject>(j))
            line->visible = saved[size_t(topicCount + j)];
    for (void* entry : sheet_->topLevel)
        if (CTopic* topic = AsTopic(static_cast<CMapObject*>(entry)))
            topic->RestoreExpanded();

    step_ = 0;
    // Must come after the loops above, since saved refers to the list this call releases.
    FreeState();

    sheet_->ClearSelection();
    for (void* entry : savedSelection_) {
        auto* object = static_cast<CMapObject*>(entry);
        object->Select(1, 0, 0);
        sheet_->selection.Add(object);
    }
    // The zoom is set before the scroll because the saved positions are in pixels at that zoom; at
    // another zoom they would point to a different part of the map.
    view_->SetZoom(savedZoom_, 0, 0);
    view_->ScrollToPoint(savedScrollX_, savedScrollY_, kNotAnimated);
    view_->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

// step_ is the number of slides played and also the index of the next one. Returns the new count,
// or 0 when there is no view or no slide left; at the end step_ is kept, so Previous still works.
int32_t CSlideShow::Next()
{
    if (!sheet_ || !view_)
        return 0;
    view_->KillViewTimer(kTimer);
    CPresentationSlide* slide = SlideAt(step_);
    if (!slide) {
        AppMessageBox(tw::LoadResourceString(kEndMessage).value_or(QString()), tw::MB_ICONWARNING);
        return 0;
    }
    FitView(slide->viewRect, kAnimated);
    if (slide->object) {
        playing_ = slide;
        PlayInArea(ApplySlideFunction(slide->object, SlideFunctionOf(*slide)));
    }
    return ++step_;
}

// Steps back without an effect and leaves the timer off. From step 3 it undoes slide 2 and fits
// that slide's view; from step 1 it undoes slide 0 and returns to the whole map.
void CSlideShow::Previous()
{
    if (!sheet_ || !view_)
        return;
    view_->KillViewTimer(kTimer);
    if (step_ == 0)
        return;
    --step_;
    CPresentationSlide* slide = SlideAt(step_);
    if (slide && slide->object)
        ApplySlideFunction(slide->object, InverseFunction(SlideFunctionOf(*slide)));
    const CPresentationSlide* shown = step_ >= 1 ? slide : &sheet_->wholeMapSlide;
    if (shown)
        FitView(shown->viewRect, kAnimated);
    view_->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

// Changes the object and returns the area affected, in map units. Showing and expanding measure
// after the change, hiding and collapsing before it, because only then is the content there to be
// measured. The area is empty when nothing is shown or hidden, as for a followed link.
tw::Rect CSlideShow::ApplySlideFunction(CMapObject* object, int32_t function)
{
    tw::Rect area;
    CTopic* topic = AsTopic(object);
    // The container cast below depends on this test: anything but a topic or a relation line
    // leaves with an empty area.
    if (!topic && object->kind != KIND_RELATION_LINE)
        return area;
    auto* container = static_cast<CMapContainer*>(object);
    switch (function) {
    case SLIDE_SHOW:
        object->visible = 1;
        container->SetAttachedVisible(1);
        area = topic ? ShownTopicArea(*topic) : ObjectBounds(*object);
        break;
    case SLIDE_HIDE:
        area = topic ? ShownTopicArea(*topic) : ObjectBounds(*object);
        object->visible = 0;
        if (topic) {
            topic->ExpandSubtree(0);
            topic->SetSubtreeVisible(0);
        } else {
            container->SetAttachedVisible(0);
        }
        break;
    case SLIDE_EXPAND_LEVEL:
        if (topic) {
            topic->ExpandLevel(nullptr, -1);
            area = VisibleChildrenArea(*topic);
        }
        break;
    case SLIDE_COLLAPSE_LEVEL:
        if (topic) {
            area = VisibleChildrenArea(*topic);
            topic->CollapseLevel(nullptr, -1);
        }
        break;
    case SLIDE_EXPAND_ALL:
        if (topic) {
            topic->ExpandAll(nullptr, nullptr);
            area = VisibleChildrenArea(*topic);
        }
        break;
    case SLIDE_COLLAPSE_ALL:
        if (topic) {
            area = VisibleChildrenArea(*topic);
            topic->CollapseAll(nullptr, nullptr);
        }
        break;
    case SLIDE_FOLLOW_LINK:
        if (topic)
            sheet_->FollowHyperlink(ID_FOLLOW_LINK_FIRST, topic);
        break;
    default: break;
    }
    return area;
}

// Takes the changed area from map units to client pixels and clips it to the window. The effects
// read it from effectArea_ and the slide from playing_, so both must be set before they are
// called.
void CSlideShow::PlayInArea(tw::Rect changed)
{
    view_->MapRectToClient(changed);
    const tw::Rect client = view_->GetClientRect();
    if (changed.left > client.Width() || changed.right < 0 || changed.top > client.Height() || changed.bottom < 0)
        return;
    changed.Intersect(changed, client);
    effectArea_ = changed;
    const int32_t effect = SlideEffectOf(*playing_);
    const int32_t function = SlideFunctionOf(*playing_);
    if (effect == EFFECT_WIPE)
        PlayWipe();
    else if (effect == EFFECT_PUSH)
        PlayPush(function == SLIDE_HIDE || function == SLIDE_COLLAPSE_LEVEL);
    else
        view_->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    // Armed after the effect has played, so the next slide's seconds do not include the animation.
    ArmTimerForNextSlide();
}

void CSlideShow::ArmTimerForNextSlide()
{
    const int32_t index = sheet_->slides.Find(playing_);
    if (const CPresentationSlide* next = index >= 0 ? SlideAt(index + 1) : nullptr;
        next && next->slideKind == SLIDE_START_TIMED)
        view_->SetViewTimer(kTimer, next->seconds * 1000);
}

// Shows one animation frame. The effects loop without returning to the event loop, so repaint() is
// needed to paint at once where update() would only queue. The sleep blocks this thread and sets
// the pace.
void CSlideShow::EndFrame()
{
    view_->GetWindowSurface()->RequestUpdate();
    view_->repaint();
    if (frameObserver_)
        frameObserver_();
    if (frameDelayMs_ > 0)
        QThread::msleep(uint32_t(frameDelayMs_));
}

void CSlideShow::PlayWipe()
{
    // The buffer holds the map after the change; it is uncovered strip by strip.
    view_->UpdateBackBuffer({}, kBufferStaysInPlace, kNoRepaint);
    const QImage* buffer = CLoomworkView::SharedBackBuffer();
    const int32_t direction = SlideDirectionOf(*playing_);
    if (!buffer || direction == DIRECTION_NONE) {
        view_->OnDraw();
        return;
    }
    const int32_t zoom = view_->GetZoomX();
    // Logical (unzoomed) units, as the strips are measured in the slide's step.
    tw::Rect area = effectArea_;
    view_->UnzoomRect(area);
    const int32_t s = SlideStepOf(*playing_);
    // The buffer's corner is converted from map units to pixels, to be comparable with the scroll
    // position when the source rectangle is worked out.
    tw::Point bufferOrigin = view_->GetBackBufferRect().TopLeft();
    view_->ZoomPoint(bufferOrigin);
    const tw::Point scroll{view_->GetHScrollPos(), view_->GetVScrollPos()};
    QImage& window = view_->GetWindowSurface()->Image();

    const auto copyStrip = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        // Edges are scaled rather than widths, so neighbouring strips round their common edge
        // alike and leave no gap: at 150 %, strips 0 to 10 and 10 to 30 become 0 to 15 and 15 to
        // 45.
        const tw::Rect pixels{tw::MulDiv(left, zoom, 100), tw::MulDiv(top, zoom, 100), tw::MulDiv(right, zoom, 100),
                              tw::MulDiv(bottom, zoom, 100)};
        if (pixels.IsEmpty())
            return;
        QPainter painter(&window);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // A client pixel plus the scroll position is a pixel of the zoomed map; less the buffer's
        // corner it is a pixel of the buffer. With scroll 500 and corner 400, client pixel 10 is
        // read from 110.
        painter.drawImage(ToQRect(pixels), *buffer,
                          QRect(pixels.left + scroll.x - bufferOrigin.x, pixels.top + scroll.y - bufferOrigin.y,
                                pixels.Width(), pixels.Height()));
    };
    const bool horizontal = direction == DIRECTION_FROM_LEFT || direction == DIRECTION_FROM_RIGHT;
    const int32_t extent = horizontal ? area.Width() : area.Height();
    const int32_t rest = extent % s;
    // Offsets from the edge the wipe starts at: the remainder first, then whole steps.
    for (int32_t done = 0; done < extent;) {
        const int32_t width = done == 0 && rest ? rest : s;
        int32_t from = done, to = done + width;
        switch (direction) {
        case DIRECTION_FROM_LEFT: copyStrip(area.left + from, area.top, area.left + to, area.bottom); break;
        case DIRECTION_FROM_RIGHT: copyStrip(area.right - to, area.top, area.right - from, area.bottom); break;
        case DIRECTION_FROM_TOP: copyStrip(area.left, area.top + from, area.right, area.top + to); break;
        default: copyStrip(area.left, area.bottom - to, area.right, area.bottom - from); break;
        }
        done = to;
        if (width == s)
            EndFrame();
        else
            view_->GetWindowSurface()->RequestUpdate();
    }
    view_->OnDraw();
}

// Switches the played object between its state before the slide (1) and after it (0), so a push
// can draw something the slide has already removed. It acts only for hiding and collapsing a
// level.
void CSlideShow::SetSlideObjectState(int32_t before)
{
    CMapObject* object = playing_->object;
    const int32_t function = SlideFunctionOf(*playing_);
    if (function == SLIDE_HIDE) {
        object->visible = before;
        static_cast<CMapContainer*>(object)->SetAttachedVisible(before);
    } else if (CTopic* topic = AsTopic(object); topic && function == SLIDE_COLLAPSE_LEVEL) {
        if (before)
            topic->ExpandLevel(nullptr, -1);
        else
            topic->CollapseLevel(nullptr, -1);
    }
}

void CSlideShow::PlayPush(bool outward)
{
    const int32_t direction = SlideDirectionOf(*playing_);
    if (direction == DIRECTION_NONE) {
        view_->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        return;
    }
    // Under the moving object lies the map's plain background.
    const QColor background = tw::ToQColor(view_->GetDocument()->file.style.backgroundColor);
    const int32_t zoom = view_->GetZoomX();
    tw::Rect visible = view_->GetClientRect();
    view_->ClientRectToMap(visible);
    tw::Rect area = effectArea_;
    view_->UnzoomRect(area);
    const int32_t s = SlideStepOf(*playing_);
    const bool horizontal = direction == DIRECTION_FROM_LEFT || direction == DIRECTION_FROM_RIGHT;
    const int32_t extent = horizontal ? area.Width() : area.Height();
    // The sign that moves the drawing origin so the object is drawn toward the edge it comes from.
    const int32_t sign = direction == DIRECTION_FROM_LEFT || direction == DIRECTION_FROM_TOP ? 1 : -1;

    // Each frame is composed off screen and copied to the window in one go, so the cleared
    // background is never seen without the object over it.
    QImage frame(view_->GetWindowSurface()->Image().size(), QImage::Format_RGB32);
    QImage& window = view_->GetWindowSurface()->Image();
    const auto drawAt = [&](int32_t offset) {
        tw::DeviceContext dc(&frame);
        dc.Painter().setClipRect(ToQRect(effectArea_));
        dc.Painter().fillRect(ToQRect(effectArea_), background);
        dc.SetMapMode(tw::MapMode::Anisotropic);
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(zoom, zoom);
        int32_t originX = visible.left + (horizontal ? sign * offset : 0);
        int32_t originY = visible.top + (horizontal ? 0 : sign * offset);
        // What lands in the effect area from the displaced drawing.
        tw::Rect clip = area;
        // Client units plus the displaced origin give the part of the map that falls into the
        // effect area, so the clip moves along with the offset.
        clip.Offset(originX, originY);
        if (CTopic* topic = AsTopic(playing_->object)) {
            topic->PaintBranchLines(dc, originX, originY, clip);
            topic->DrawClipped(dc, originX, originY, clip);
        } else {
            playing_->object->DrawClipped(dc, originX, originY, clip);
        }
        // Painting on the frame has to be finished before the image is read for the copy to the
        // window.
        dc.Painter().end();
        QPainter painter(&window);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(ToQRect(effectArea_), frame, ToQRect(effectArea_));
        painter.end();
        EndFrame();
    };

    // ApplySlideFunction has already removed the object, so it is put back for the drawing and
    // removed again afterwards. With extent 50 and step 20 the offsets are -20, -40 and -50; min
    // keeps the last one at the full extent.
    if (outward) {
        SetSlideObjectState(1);
        for (int32_t moved = s; moved - s < extent; moved += s)
            drawAt(-std::min(moved, extent));
        SetSlideObjectState(0);
    } else {
        // Starts from the largest multiple of the step and ends exactly at 0, the final place:
        // extent 50 with step 20 draws at 20 and 0. An extent smaller than the step draws no
        // frame, only the repaint below.
        for (int32_t offset = extent - extent % s; offset > 0;) {
            offset -= s;
            drawAt(offset);
        }
    }
    view_->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
}

void CSlideShow::SetPenColor(tw::ColorRef color)
{
    penColor_ = color;
    if (view_)
        view_->SetMode(VIEW_PEN);
}

void CSlideShow::SetHighlighterColor(tw::ColorRef color)
{
    highlighterColor_ = color;
    if (view_)
        view_->SetMode(VIEW_HIGHLIGHTER);
}

void CSlideShow::ClearStrokes()
{
    currentStroke_ = nullptr;
    penStrokes_.clear();
    highlighterStrokes_.clear();
}

// Opens a stroke in the list that matches the view mode, closing one still open. Points are kept
// in map units, so a stroke stays on its topic when the view scrolls or zooms.
void CSlideShow::BeginStroke(tw::Point client)
{
    FinishStroke();
    const bool highlighter = view_->GetViewMode() == VIEW_HIGHLIGHTER;
    auto stroke = std::make_unique<PenStroke>();
    stroke->capacity = PenStroke::kGrowth;
    stroke->points.reserve(size_t(stroke->capacity));
    stroke->color = highlighter ? highlighterColor_ : penColor_;
    view_->ClientPointToMap(client);
    stroke->points.push_back(client);
    // The list owns the stroke through a unique_ptr, so this plain pointer stays valid when the
    // list grows; clearing the list ends that, hence the resets in ClearStrokes and FreeState.
    currentStroke_ = stroke.get();
    currentIsHighlighter_ = highlighter;
    (highlighter ? highlighterStrokes_ : penStrokes_).push_back(std::move(stroke));
}

bool CSlideShow::GrowStroke()
{
    currentStroke_->capacity += PenStroke::kGrowth;
    currentStroke_->points.reserve(size_t(currentStroke_->capacity));
    return true;
}

// Closes the stroke but keeps it in its list for later drawing. Calling it with no open stroke is
// harmless, which BeginStroke and OnContextMenu rely on.
void CSlideShow::FinishStroke()
{
    if (!currentStroke_)
        return;
    currentStroke_->points.shrink_to_fit();
    currentStroke_->capacity = int32_t(currentStroke_->points.size());
    currentStroke_ = nullptr;
}

void CSlideShow::DrawStroke(tw::DeviceContext& dc, const PenStroke& stroke, bool highlighter, tw::Point origin) const
{
    if (stroke.points.empty())
        return;
    const tw::LogPen oldPen = dc.SelectPen({tw::PS_SOLID, highlighter ? kHighlighterWidth : kPenWidth, stroke.color});
    // R2_MASKPEN keeps only the colour bits common to pen and background: yellow turns white paper
    // yellow and leaves black text black. Drawing the same stroke again changes nothing more, so
    // it can be repeated on every mouse move.
    const int32_t oldRop = dc.SetROP2(highlighter ? tw::R2_MASKPEN : tw::R2_COPYPEN);
    const tw::Point first = stroke.points.front();
    dc.MoveTo(first.x - origin.x, first.y - origin.y);
    dc.LineTo(first.x - origin.x, first.y - origin.y); // a click alone leaves a dot
    for (const tw::Point& p : stroke.points)
        dc.LineTo(p.x - origin.x, p.y - origin.y);
    dc.SetROP2(oldRop);
    dc.SelectPen(oldPen);
}

void CSlideShow::DrawPenStrokes(tw::DeviceContext& dc, const tw::Rect& area) const
{
    // The highlighter goes under the pen.
    for (const auto& stroke : highlighterStrokes_)
        DrawStroke(dc, *stroke, true, area.TopLeft());
    for (const auto& stroke : penStrokes_)
        DrawStroke(dc, *stroke, false, area.TopLeft());
}

// Draws straight onto the window's surface without rebuilding the map: the open stroke alone while
// the mouse moves, or all strokes. The inner block ends the device context before the update is
// requested.
void CSlideShow::DrawStrokesOnWindow(bool currentOnly)
{
    tw::Rect visible = view_->GetClientRect();
    view_->ClientRectToMap(visible);
    {
        tw::WindowDC dc(*view_->GetWindowSurface());
        dc.SetMapMode(tw::MapMode::Anisotropic);
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(view_->GetZoomX(), view_->GetZoomY());
        if (currentOnly && currentStroke_)
            DrawStroke(dc, *currentStroke_, currentIsHighlighter_, visible.TopLeft());
        else if (!currentOnly)
            DrawPenStrokes(dc, visible);
    }
    view_->update();
}

void CSlideShow::OnLButtonDown(uint32_t, tw::Point point)
{
    if (!view_ || !sheet_)
        return;
    // A click on a link or note indicator is used up here. buttonDown_ stays false, so the release
    // that follows does not advance the show.
    if (auto* indicator = static_cast<CMapObject*>(sheet_->tipIndicator);
        indicator && (view_->GetViewMode() == VIEW_OVER_HYPERLINK || view_->GetViewMode() == VIEW_OVER_NOTE)) {
        if (sheet_->tip)
            sheet_->tip->HideTip();
        if (indicator->kind == KIND_HYPERLINK_INDICATOR && indicator->owner) {
            tw::Point map = point;
            view_->ClientPointToMap(map);
            indicator->owner->ClickIndicator(0, map);
        }
        return;
    }
    buttonDown_ = true;
    lastPoint_ = point;
    // With the mouse grabbed, the release arrives even outside the view; without it buttonDown_
    // could remain set.
    view_->grabMouse();
    const int32_t mode = view_->GetViewMode();
    if (mode == VIEW_PEN || mode == VIEW_HIGHLIGHTER)
        BeginStroke(point);
}

void CSlideShow::OnMouseMove(uint32_t flags, tw::Point point)
{
    if (!view_ || !sheet_)
        return;
    const int32_t mode = view_->GetViewMode();
    if (!buttonDown_) {
        tw::Point map = point;
        view_->ClientPointToMap(map);
        sheet_->ObjectAtPoint(flags, map);
    } else if (mode == VIEW_HAND) {
        // Old point minus new, so the map follows the hand: dragging from x 100 to 90 scrolls by
        // 10.
        view_->ScrollByDelta(lastPoint_.x - point.x, lastPoint_.y - point.y, kRepaintWindow);
    } else if ((mode == VIEW_PEN || mode == VIEW_HIGHLIGHTER) && currentStroke_) {
        if (int32_t(currentStroke_->points.size()) >= currentStroke_->capacity && !GrowStroke()) {
            lastPoint_ = point;
            return;
        }
        tw::Point map = point;
        view_->ClientPointToMap(map);
        currentStroke_->points.push_back(map);
        DrawStrokesOnWindow(true);
    }
    lastPoint_ = point;
}

void CSlideShow::OnLButtonUp(uint32_t, tw::Point)
{
    if (!view_ || !buttonDown_)
        return;
    buttonDown_ = false;
    view_->releaseMouse();
    const int32_t mode = view_->GetViewMode();
    // The show advances on release, and only in normal mode, so dragging with the hand or a pen
    // never changes the slide.
    if (mode == VIEW_NORMAL) {
        Next();
    } else if ((mode == VIEW_PEN || mode == VIEW_HIGHLIGHTER) && currentStroke_) {
        // A stroke of one point was not drawn by any mouse move, so its dot is painted here.
        // FinishStroke has cleared currentStroke_ by then, which is why all strokes are drawn.
        const bool single = currentStroke_->points.size() <= 1;
        FinishStroke();
        if (single)
            DrawStrokesOnWindow(false);
    }
}

// Returns true for every key the show claims, even when nothing changes, as with Left at step 0 or
// a zoom already at its limit.
bool CSlideShow::OnKeyDown(int key, bool shift)
{
    if (!view_)
        return false;
    const int32_t zoom = view_->GetZoomX();
    switch (key) {
    case Qt::Key_Escape: view_->SendCommand(ID_PRESENTATION_END); return true;
    case Qt::Key_Space:
        if (!shift)
            Next();
        else if (step_ > 0)
            Previous();
        return true;
    case Qt::Key_Left:
        if (step_ > 0)
            Previous();
        return true;
    case Qt::Key_Right: Next(); return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (zoom < CLoomworkView::kMaxZoom)
            view_->SetZoom(zoom + kZoomKeyStep, kRepaintWindow, kAnimated);
        return true;
    case Qt::Key_Minus:
        if (zoom > CLoomworkView::kMinZoom)
            view_->SetZoom(zoom - kZoomKeyStep, kRepaintWindow, kAnimated);
        return true;
    default: return false;
    }
}

void CSlideShow::OnContextMenu(tw::Point screenPoint)
{
    if (!view_)
        return;
    // An open stroke is closed first, so mouse moves during or after the menu no longer add points
    // to it.
    FinishStroke();
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    std::vector<tw::MenuNode> menus = module ? module->Menu(kContextMenus) : std::vector<tw::MenuNode>{};
    if (menus.size() <= kPresentationMenu) {
        view_->setFocus();
        return;
    }
    // The view's update handlers enable and check the items as the show stands.
    view_->ShowContextMenu(menus[kPresentationMenu], screenPoint);
}
