/*
 * Runs slide shows on a small map in a view and checks what every step does to the topics, the
 * zoom, the scroll position, the menus, the ink and the pixels of the window. The base fixture
 * builds the map and appends slides to the sheet. A test then starts the show by command, steps it
 * by call, key or click, and ends it by command or Escape. Slides are added before the start,
 * because the start already hides or collapses what they will later show or expand. Two derived
 * fixtures record the frames of an effect and the strokes of the pointer.
 */
#include "MapViewTestSupport.h"

#include "app/SlideShow.h"
#include "model/CommandIds.h"
#include "model/ProgramState.h"
#include "platform/DeviceContext.h"
#include "sheet/MapSheet.h"
#include "sheet/PresentationSlide.h"

#include <QCoreApplication>
#include <QTest>

namespace apptest {
namespace {

// The flags of one topic that a show may change and must put back. The defaulted equality lets two
// whole vectors be compared in one expectation.
struct TopicState {
    int32_t visible;
    int32_t branchVisible;
    uint8_t expanded;
    friend bool operator==(const TopicState&, const TopicState&) = default;
};

// The map has a root with two branches, Alpha with two children and Beta with one, so either
// branch has something to collapse and expand.
class SlideShowTest : public MapViewFixture {
protected:
    void SetUp() override
    {
        // The base comes first: root, view and sheet, used from here on, are set up by it.
        MapViewFixture::SetUp();
        a = root->AddChildWithText("Alpha", nullptr);
        a1 = a->AddChildWithText("Alpha one", nullptr);
        a->AddChildWithText("Alpha two", nullptr);
        b = root->AddChildWithText("Beta", nullptr);
        b->AddChildWithText("Beta one", nullptr);
        // Comes after the last topic is added, so the view has the finished map before a test
        // measures rectangles or compares pixels.
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        // With no delay an effect runs through all its frames inside Next(), and a test can check
        // the result as soon as the call returns.
        show().SetFrameDelay(0);
    }

    CSlideShow& show() { return view->SlideShow(); }

    // Appends a slide that starts on a click and looks at the whole content. The four values are
    // function, effect, direction and the advance of the effect per frame. The object may be null
    // for a slide that only moves the view. The sheet's list keeps the slide and nothing here
    // deletes it; the returned pointer lets a test change the view rectangle or the start kind.
    CPresentationSlide* AddSlide(CMapObject* object, int32_t function, int32_t effect, int32_t direction)
    {
        auto* slide = new CPresentationSlide;
        slide->object = object;
        slide->slideKind = SLIDE_START_CLICK;
        slide->values[0] = function;
        slide->values[1] = effect;
        slide->values[2] = direction;
        slide->values[3] = 3;
        slide->viewRect = sheet->GetContentBounds({});
        sheet->slides.Add(slide);
        return slide;
    }

    // Reads the topics in the order of the sheet's list, so two results are equal only when the
    // same number of topics stands in the same order with the same flags. The list holds untyped
    // pointers, hence the cast.
    std::vector<TopicState> TopicStates() const
    {
        std::vector<TopicState> states;
        for (void* entry : sheet->topics) {
            const auto* topic = static_cast<const CTopic*>(entry);
            states.push_back({topic->visible, topic->branchLine.visible, topic->expanded});
        }
        return states;
    }

    // Writes a picture next to the test program for looking at. The result of save() is not
    // checked, so a picture that can't be written fails no test.
    void SaveWindow(const QString& name) const
    {
        view->GetWindowSurface()->Image().save(QCoreApplication::applicationDirPath() + u'/' + name);
    }

    CTopic* a = nullptr;
    CTopic* a1 = nullptr;
    CTopic* b = nullptr;
};

// The map is first brought into a state unlike a fresh one: Alpha collapsed, Beta selected, zoom
// 66 and scrolled. An end that merely went back to defaults would fail. The three slides expand,
// show and hide, so each kind of change has to be undone.
TEST_F(SlideShowTest, EndingPutsBackEveryTopicTheSelectionZoomAndScrollPosition)
{
    AddSlide(b, SLIDE_EXPAND_ALL, EFFECT_PUSH, DIRECTION_FROM_LEFT);
    AddSlide(a, SLIDE_SHOW, EFFECT_WIPE, DIRECTION_FROM_TOP);
    AddSlide(a1, SLIDE_HIDE, EFFECT_PUSH, DIRECTION_FROM_RIGHT);
    a->CollapseAll(nullptr, nullptr);
    Select({b});
    view->SetZoom(66, 1, 0);
    view->ScrollToPoint(30, 40, 0);
    // Taken after the collapse, the zoom and the scrolling, since this is the state the end must
    // return to. The scroll positions are read back from the view rather than assumed to be 30 and
    // 40.
    const std::vector<TopicState> before = TopicStates();
    const int32_t scrollX = view->GetHScrollPos();
    const int32_t scrollY = view->GetVScrollPos();

    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    EXPECT_EQ(Program().g_presentationMode, 1);
    EXPECT_TRUE(sheet->selection.IsEmpty());
    // What the slides expand starts collapsed, what they show starts hidden.
    EXPECT_EQ(b->expanded, 0);
    EXPECT_EQ(a->visible, 0);
    // Next() returns the number of the step it reached, so the first slide gives 1.
    EXPECT_EQ(show().Next(), 1);
    EXPECT_EQ(b->expanded, 1);
    EXPECT_EQ(show().Next(), 2);
    EXPECT_EQ(a->visible, 1);
    EXPECT_EQ(show().Next(), 3);
    EXPECT_EQ(a1->visible, 0);

    ASSERT_TRUE(Run(ID_PRESENTATION_END));
    EXPECT_EQ(Program().g_presentationMode, 0);
    // Covers every topic of the sheet, so a descendant changed along with its branch is noticed as
    // well.
    EXPECT_EQ(TopicStates(), before);
    // An assertion rather than an expectation, because the next line reads entry 0 and must not do
    // so in an empty selection.
    ASSERT_EQ(sheet->selection.GetSize(), 1);
    EXPECT_EQ(sheet->selection.ItemAt<CMapObject>(0), b);
    EXPECT_EQ(view->GetZoomX(), 66);
    EXPECT_EQ(view->GetHScrollPos(), scrollX);
    EXPECT_EQ(view->GetVScrollPos(), scrollY);
    EXPECT_EQ(view->GetViewMode(), VIEW_NORMAL);
}

TEST_F(SlideShowTest, AMapWithoutSlidesShowsTheWholeMapAndItsFirstStepOnlyTellsTheEnd)
{
    // Unset means that no whole-map rectangle was chosen for this sheet. Only then does this
    // test's expectation hold that the start works the rectangle out from the content.
    ASSERT_EQ(sheet->wholeMapSlide.slideKind, SLIDE_START_UNSET);
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    tw::Rect whole = sheet->GetContentBounds({});
    // The start leaves a margin of 80 around the content bounds, so the same margin is added to
    // the expected rectangle.
    whole.Inflate(80, 80);
    EXPECT_EQ(sheet->wholeMapSlide.viewRect, whole);
    // There is no slide to go to: the step stays 0 and a single warning box tells that the
    // presentation has ended. The show itself goes on until the end command.
    EXPECT_EQ(show().Next(), 0);
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("프리젠테이션이 끝났습니다."));
    EXPECT_EQ(modal.boxes[0].style, tw::MB_ICONWARNING);
    EXPECT_EQ(show().CurrentStep(), 0);
    Run(ID_PRESENTATION_END);
}

// Two slides act on the same topic, so the start has to prepare for both: Beta is hidden for the
// first and collapsed for the second. The first step changes only the visible flag, the second
// only the expanded one, and going back must undo them in reverse order.
TEST_F(SlideShowTest, TwoStepsBackRestoreTheStartOfATopicShownAndThenExpanded)
{
    AddSlide(b, SLIDE_SHOW, EFFECT_SHOW, DIRECTION_NONE);
    AddSlide(b, SLIDE_EXPAND_ALL, EFFECT_SHOW, DIRECTION_NONE);
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    EXPECT_EQ(b->visible, 0);
    EXPECT_EQ(b->expanded, 0);
    show().Next();
    EXPECT_EQ(b->visible, 1);
    EXPECT_EQ(b->expanded, 0);
    show().Next();
    EXPECT_EQ(b->expanded, 1);
    show().Previous();
    show().Previous();
    EXPECT_EQ(show().CurrentStep(), 0);
    EXPECT_EQ(b->visible, 0);
    EXPECT_EQ(b->expanded, 0);
    show().Previous(); // nothing at step 0
    EXPECT_EQ(show().CurrentStep(), 0);
    Run(ID_PRESENTATION_END);
}

// Going back to step 0 has no earlier slide to look at, so the view has to fit the whole-map
// rectangle. The slide and the whole map get very different rectangles here, which makes a wrong
// choice visible in the zoom.
TEST_F(SlideShowTest, PreviousAfterTheFirstStepFitsTheWholeMapSlide)
{
    CPresentationSlide* slide = AddSlide(b, SLIDE_SHOW, EFFECT_SHOW, DIRECTION_NONE);
    slide->viewRect = b->rect; // a close view of one topic
    const tw::Size canvas = view->GetCanvasSize();
    // The full canvas needs a zoom below 100 to fit the window, so step 0 can't be mistaken for
    // step 1, which is shown at 100.
    sheet->SetWholeMapSlide({0, 0, canvas.cx, canvas.cy});
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    Flush(); // the full screen has settled
    show().Next();
    // The rectangle of one topic is not blown up to fill the window; the zoom stays at 100.
    EXPECT_EQ(view->GetZoomX(), 100);
    show().Previous();
    int16_t zoom = 0;
    int32_t x = 0, y = 0;
    // Fills in the zoom and the top left corner the fit should have. Asking the sheet keeps the
    // test independent of the size of the window.
    sheet->ComputeFitZoom(sheet->wholeMapSlide.viewRect, zoom, x, y);
    EXPECT_LT(zoom, 100);
    EXPECT_EQ(view->GetZoomX(), zoom);
    tw::Point topLeft{0, 0};
    view->ClientPointToMap(topLeft);
    // Client points are whole pixels, and below 100 % one pixel spans more than one map unit: at
    // 50 % it spans two. The corner can therefore be off by a little without the fit being wrong.
    EXPECT_NEAR(topLeft.x, x, 2);
    EXPECT_NEAR(topLeft.y, y, 2);
    Run(ID_PRESENTATION_END);
}

TEST_F(SlideShowTest, TheKeysWalkEverySlideAndEscapeEndsTheShow)
{
    AddSlide(a, SLIDE_SHOW, EFFECT_WIPE, DIRECTION_FROM_LEFT);
    AddSlide(b, SLIDE_SHOW, EFFECT_PUSH, DIRECTION_FROM_BOTTOM);
    AddSlide(b, SLIDE_EXPAND_ALL, EFFECT_WIPE, DIRECTION_FROM_RIGHT);
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    SaveWindow(QStringLiteral("presentation-first-slide.png"));
    for (int32_t step = 1; step <= 3; ++step) {
        QTest::keyClick(view, Qt::Key_Right);
        EXPECT_EQ(show().CurrentStep(), step);
    }
    // All three slides are done, so Space finds no further one: the step stays at 3 and a box is
    // shown.
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(show().CurrentStep(), 3);
    EXPECT_EQ(modal.boxes.size(), 1u); // the end is told, the show goes on
    // Shift turns Space round: it goes back from 3 to 2, as the Left key then goes from 2 to 1.
    QTest::keyClick(view, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(show().CurrentStep(), 2);
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_EQ(show().CurrentStep(), 1);
    EXPECT_EQ(Program().g_presentationMode, 1);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(Program().g_presentationMode, 0);
    // At step 1 Beta is hidden again, waiting for the second slide. Its being visible here shows
    // that Escape restores the topics just as the end command does.
    EXPECT_EQ(a->visible, 1);
    EXPECT_EQ(b->visible, 1);
}

// The zoom stays within 10 to 400. At either end the first press reaches the limit and the second,
// made from the limit itself, must leave it unchanged. The map has no slides, so the keys work
// without any.
TEST_F(SlideShowTest, TheZoomKeysStopAtTheViewsLimits)
{
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    view->SetZoom(395, 1, 0);
    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_EQ(view->GetZoomX(), 400);
    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_EQ(view->GetZoomX(), 400);
    view->SetZoom(20, 1, 0);
    QTest::keyClick(view, Qt::Key_Minus);
    EXPECT_EQ(view->GetZoomX(), 10);
    QTest::keyClick(view, Qt::Key_Minus);
    EXPECT_EQ(view->GetZoomX(), 10);
    Run(ID_PRESENTATION_END);
}

// The show swaps the set of usable commands: editing is off while it runs, and its own commands
// are off once it has ended. Alpha is selected first so that Delete is enabled beforehand and its
// loss means something.
TEST_F(SlideShowTest, DuringTheShowTheMenusOfferOnlyItsCommands)
{
    AddSlide(a, SLIDE_SHOW, EFFECT_SHOW, DIRECTION_NONE);
    Select({a});
    EXPECT_TRUE(Enabled(ID_DELETE));
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    EXPECT_FALSE(Enabled(ID_DELETE));
    // At step 0 there is nothing to go back to; the command becomes available after the first
    // step.
    EXPECT_FALSE(Enabled(ID_PRESENTATION_PREVIOUS));
    show().Next();
    EXPECT_TRUE(Enabled(ID_PRESENTATION_PREVIOUS));
    // Red is the pen's colour before any colour has been picked. Checked() gives an optional, so
    // comparing it with true also fails when there is no check state at all.
    EXPECT_EQ(Checked(ID_PEN_RED), std::optional<bool>(true));
    // Picking a colour does two things: it sets the highlighter's colour and switches the view to
    // the highlighter.
    Run(ID_HIGHLIGHTER_CYAN);
    EXPECT_EQ(view->GetViewMode(), VIEW_HIGHLIGHTER);
    EXPECT_EQ(Checked(ID_PRESENTATION_HIGHLIGHTER), std::optional<bool>(true));
    EXPECT_EQ(Checked(ID_HIGHLIGHTER_CYAN), std::optional<bool>(true));
    // The command is a toggle: run while the highlighter is on, it returns the view to normal.
    Run(ID_PRESENTATION_HIGHLIGHTER);
    EXPECT_EQ(view->GetViewMode(), VIEW_NORMAL);
    Run(ID_PRESENTATION_DRAG);
    EXPECT_EQ(Checked(ID_PRESENTATION_DRAG), std::optional<bool>(true));
    Run(ID_PRESENTATION_END);
    EXPECT_FALSE(Enabled(ID_PRESENTATION_NEXT));
}

// Steps the slide's effect with no pause between frames and keeps what the window showed at each.
class EffectFrames : public SlideShowTest {
protected:
    // Takes exactly one step with an observer attached, so that frames holds the pictures of that
    // step alone and final holds the window at rest. The observer is set only after the start has
    // settled, which keeps the drawing of the start out of the frames. A failed assertion leaves
    // this function but not the calling test, so callers check the number of frames before they
    // index them.
    void Play(CMapObject* object, int32_t function, int32_t effect, int32_t direction)
    {
        CPresentationSlide* slide = AddSlide(object, function, effect, direction);
        sheet->SetWholeMapSlide({});
        ASSERT_TRUE(Run(ID_PRESENTATION_START));
        Flush(); // the full screen has settled
        // A close view round the topic, shown at 100 %.
        const tw::Point centre = object->rect.CenterPoint();
        // The rectangle is 400 by 240 around the topic's centre: a centre at 500, 300 gives 300 to
        // 700 across and 180 to 420 down. It has to be in place before Next() shows the slide.
        slide->viewRect = {centre.x - 200, centre.y - 120, centre.x + 200, centre.y + 120};
        // copy() takes the pixels out of the surface, so a stored frame keeps its picture while
        // the window is drawn further.
        show().SetFrameObserver([this] { frames.push_back(view->GetWindowSurface()->Image().copy()); });
        ASSERT_EQ(show().Next(), 1);
        // At 100 % the frames and the back buffer place the map on the same pixels.
        ASSERT_EQ(view->GetZoomX(), 100);
        // Taken off before the final picture, so nothing drawn later adds to the frames.
        show().SetFrameObserver({});
        final = view->GetWindowSurface()->Image().copy();
    }

    // Gives the object's box in window pixels. QRect counts its last column as inside: a box from
    // 10 to 110 becomes 100 columns, 10 to 109.
    QRect ClientRectOf(const CMapObject* object) const
    {
        // A copy, because MapRectToClient changes the rectangle it is given and the object must
        // keep its own.
        tw::Rect r = object->rect;
        view->MapRectToClient(r);
        return {r.left, r.top, r.Width(), r.Height()};
    }
    // The topic's box without its outline, which the lines of its neighbours may touch.
    QRect Inner(const CMapObject* object) const { return ClientRectOf(object).adjusted(3, 3, -3, -3); }

    // In the order they were drawn: front() is the first frame of the effect, back() the last.
    std::vector<QImage> frames;
    // The window after the step is done. The word is reserved only in certain places, so it can
    // serve as a name here.
    QImage final;
};

TEST_F(EffectFrames, AWipeUncoversTheChangedAreaStripByStripAndEndsOnTheMapAfterTheStep)
{
    Play(b, SLIDE_SHOW, EFFECT_WIPE, DIRECTION_FROM_LEFT);
    ASSERT_GT(frames.size(), 2u);
    const QRect topic = Inner(b);
    // A frame from the middle of the effect, kept for looking at; no check reads it.
    frames[frames.size() / 2].save(QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/presentation-transition.png"));
    // From the left, ever more columns of the topic show what the step left, up to all of them.
    int previous = -1;
    for (const QImage& frame : frames) {
        // Counts the columns that already equal the final picture over the topic's full height.
        // The count may stand still but not drop: 0, 12, 12, 30 passes, 12 followed by 9 fails.
        // Starting previous at -1 lets a first count of 0 pass.
        int shown = 0;
        for (int x = topic.left(); x <= topic.right(); ++x)
            shown += frame.copy(x, topic.top(), 1, topic.height()) == final.copy(x, topic.top(), 1, topic.height());
        EXPECT_GE(shown, previous);
        previous = shown;
    }
    // The two ends are checked apart from the count: the first frame must not show the finished
    // topic yet, and the last must match it exactly, so nothing jumps when the effect stops.
    EXPECT_NE(frames.front().copy(topic), final.copy(topic));
    EXPECT_EQ(frames.back().copy(topic), final.copy(topic));
    Run(ID_PRESENTATION_END);
}

// The moving picture must come to rest exactly where the topic is drawn afterwards. If the last
// frame were off by a pixel, it would differ from the final picture.
TEST_F(EffectFrames, APushInEntersFromItsEdgeAndStopsAtTheTopicsTruePlace)
{
    Play(b, SLIDE_SHOW, EFFECT_PUSH, DIRECTION_FROM_LEFT);
    ASSERT_GT(frames.size(), 2u);
    const QRect topic = Inner(b);
    EXPECT_NE(frames.front().copy(topic), final.copy(topic));
    EXPECT_EQ(frames.back().copy(topic), final.copy(topic));
    Run(ID_PRESENTATION_END);
}

TEST_F(EffectFrames, APushOutMovesTheHiddenTopicAwayAndLeavesItHidden)
{
    Play(b, SLIDE_HIDE, EFFECT_PUSH, DIRECTION_FROM_TOP);
    ASSERT_GT(frames.size(), 2u);
    EXPECT_EQ(b->visible, 0);
    // The whole box will do here: the pictures only have to differ, so lines of neighbours
    // touching the outline do no harm. The hidden topic still has its rectangle.
    const QRect topic = ClientRectOf(b);
    EXPECT_NE(frames.back().copy(topic), frames.front().copy(topic));
    EXPECT_NE(final.copy(topic), frames.front().copy(topic));
    Run(ID_PRESENTATION_END);
    // The end makes the topic visible again, though the slide had hidden it.
    EXPECT_EQ(b->visible, 1);
}

// A wipe needs an edge to start from. Without a direction the change is made at once, with no
// frame drawn, and the step still counts.
TEST_F(EffectFrames, AnEffectWithoutDirectionDrawsNoFrames)
{
    Play(b, SLIDE_SHOW, EFFECT_WIPE, DIRECTION_NONE);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(b->visible, 1);
    Run(ID_PRESENTATION_END);
}

TEST_F(SlideShowTest, AStepOfZeroFromAFileStillEndsTheWipe)
{
    CPresentationSlide* slide = AddSlide(b, SLIDE_SHOW, EFFECT_WIPE, DIRECTION_FROM_RIGHT);
    // The advance per frame. Taken literally, zero would never bring the wipe to its end and
    // Next() would not return, so this test would hang rather than fail an expectation.
    slide->values[3] = 0;
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    int frames = 0;
    show().SetFrameObserver([&frames] { ++frames; });
    EXPECT_EQ(show().Next(), 1);
    EXPECT_GT(frames, 0);
    Run(ID_PRESENTATION_END);
}

// A slide that only moves the view changes no topic, and the timed slide after it then waits for
// the user. With 0 seconds a timer would fire at once, so a wrongly armed one would show up as
// step 2.
TEST_F(SlideShowTest, ATimedSlideAfterAMoveOnlySlideArmsNoTimer)
{
    AddSlide(nullptr, SLIDE_MOVE_ONLY, EFFECT_SHOW, DIRECTION_NONE);
    CPresentationSlide* timed = AddSlide(b, SLIDE_SHOW, EFFECT_SHOW, DIRECTION_NONE);
    timed->slideKind = SLIDE_START_TIMED;
    timed->seconds = 0;
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    show().Next();
    // Waiting runs the event loop, which a timer needs in order to fire.
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(show().CurrentStep(), 1);
    Run(ID_PRESENTATION_END);
}

// The slide looks at the far corner of the canvas, so the change of Beta can't be seen there. Beta
// must still become visible, but no frame is drawn and the timed slide behind it doesn't start by
// itself.
TEST_F(SlideShowTest, AChangeOffTheScreenPlaysNoEffectAndArmsNoTimer)
{
    CPresentationSlide* slide = AddSlide(b, SLIDE_SHOW, EFFECT_WIPE, DIRECTION_FROM_LEFT);
    const tw::Size canvas = view->GetCanvasSize();
    slide->viewRect = {canvas.cx - 400, canvas.cy - 300, canvas.cx, canvas.cy}; // far from the topics
    CPresentationSlide* timed = AddSlide(a, SLIDE_SHOW, EFFECT_SHOW, DIRECTION_NONE);
    timed->slideKind = SLIDE_START_TIMED;
    timed->seconds = 0;
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    int frames = 0;
    show().SetFrameObserver([&frames] { ++frames; });
    EXPECT_EQ(show().Next(), 1);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(b->visible, 1);
    QTest::qWait(50);
    EXPECT_EQ(show().CurrentStep(), 1);
    Run(ID_PRESENTATION_END);
}

// The counterpart of the two tests above: here the first slide's change is on the screen, so the
// timer for the second is armed. Next() is called once, and the second step has to come from the
// event loop.
TEST_F(SlideShowTest, ATimedSlideAfterAnEffectAdvancesByItself)
{
    AddSlide(a, SLIDE_SHOW, EFFECT_SHOW, DIRECTION_NONE);
    CPresentationSlide* timed = AddSlide(b, SLIDE_SHOW, EFFECT_SHOW, DIRECTION_NONE);
    timed->slideKind = SLIDE_START_TIMED;
    timed->seconds = 0;
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    show().Next();
    EXPECT_TRUE(QTest::qWaitFor([this] { return show().CurrentStep() == 2; }));
    Run(ID_PRESENTATION_END);
}

// Ink drawn with the pointer, then painted onto a picture of a known background.
class Ink : public SlideShowTest {
protected:
    // Presses at the first point, moves through the others and releases at the last. With one
    // point the loop does nothing and press and release fall on the same pixel, which is a click.
    // The list must hold at least one point, as the first is read unconditionally.
    void Stroke(std::initializer_list<QPoint> points)
    {
        auto it = points.begin();
        QTest::mousePress(view, Qt::LeftButton, {}, *it);
        for (++it; it != points.end(); ++it)
            QTest::mouseMove(view, *it);
        QTest::mouseRelease(view, Qt::LeftButton, {}, *(points.end() - 1));
    }

    // The strokes painted at 100 % over an image of the view's size filled with the colour, showing what
    // the view shows: a client point is the same pixel there.
    QImage Painted(QColor background) const
    {
        QImage image(view->size(), QImage::Format_RGB32);
        image.fill(background);
        // The view's client area turned into map coordinates tells DrawPenStrokes which part of
        // the map the picture covers.
        tw::Rect visible = view->GetClientRect();
        view->ClientRectToMap(visible);
        tw::DeviceContext dc(&image);
        dc.SetMapMode(tw::MapMode::Anisotropic);
        // Equal window and viewport extents give a scale of 1 to 1. The pixels therefore agree
        // with the view only at zoom 100, which the tests set before drawing.
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(100, 100);
        view->SlideShow().DrawPenStrokes(dc, visible);
        return image;
    }
};

TEST_F(Ink, AClickWithThePenLeavesADotOfThePensWidth)
{
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    Flush();
    view->SetZoom(100, 1, 0);
    Run(ID_PRESENTATION_PEN);
    const QPoint at(200, 150);
    Stroke({at});
    ASSERT_EQ(show().PenStrokes().size(), 1u);
    // The window shows the dot at once.
    EXPECT_EQ(view->GetWindowSurface()->Image().pixelColor(at), QColor(255, 0, 0));
    const QImage image = Painted(Qt::white);
    image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/presentation-ink-dot.png"));
    EXPECT_EQ(image.pixelColor(at), QColor(255, 0, 0));
    // The neighbours at 201, 150 and 200, 149 are red too, so the dot is wider than one pixel,
    // while 205, 150 is untouched and bounds its size.
    EXPECT_EQ(image.pixelColor(at + QPoint(1, 0)), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(at + QPoint(0, -1)), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(at + QPoint(5, 0)), QColor(Qt::white));
    Run(ID_PRESENTATION_END);
    // The ink belongs to the running show and is gone once it ends.
    EXPECT_TRUE(show().PenStrokes().empty());
}

TEST_F(Ink, TheHighlighterAndsItsColourWithTheMapSoDarkTextStaysDark)
{
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    Flush();
    view->SetZoom(100, 1, 0);
    Run(ID_HIGHLIGHTER_YELLOW);
    Stroke({QPoint(100, 100), QPoint(160, 100)});
    Run(ID_PEN_BLUE);
    Stroke({QPoint(130, 90), QPoint(130, 110)});
    const QImage onWhite = Painted(Qt::white);
    // The colour is combined bit by bit with what lies beneath. White leaves it as it is, 255,
    // 255, 60. This pixel is 10 below the line and covered; the next one is 20 above it and not.
    EXPECT_EQ(onWhite.pixelColor(110, 110), QColor(255, 255, 60));
    EXPECT_EQ(onWhite.pixelColor(110, 80), QColor(Qt::white));
    // The pen is drawn over the highlighter.
    EXPECT_EQ(onWhite.pixelColor(130, 100), QColor(0, 0, 255));
    // Black has no bits set, so it stays black. On blue, 0 and 255 give 0, and 255 and 60 give 60,
    // hence 0, 0, 60 on the next line.
    EXPECT_EQ(Painted(Qt::black).pixelColor(110, 100), QColor(Qt::black));
    EXPECT_EQ(Painted(QColor(0, 0, 255)).pixelColor(110, 100), QColor(0, 0, 60));
    Run(ID_PRESENTATION_ERASE);
    EXPECT_TRUE(show().PenStrokes().empty());
    EXPECT_TRUE(show().HighlighterStrokes().empty());
    Run(ID_PRESENTATION_END);
}

// Room for points is added thirty at a time. The press stores the first point and the thirty moves
// bring it to 31, one more than the first block holds, so the capacity goes from 30 to 60. The
// release cuts it down to the 31 in use.
TEST_F(Ink, AStrokeGrowsByThirtyPointsAndIsTrimmedWhenItEnds)
{
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    Run(ID_PRESENTATION_PEN);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(50, 50));
    for (int i = 1; i <= 30; ++i)
        QTest::mouseMove(view, QPoint(50 + i * 3, 50));
    ASSERT_EQ(show().PenStrokes().size(), 1u);
    // The reference is read again after the release, so it relies on the stroke being trimmed in
    // place and not replaced by another.
    const PenStroke& stroke = *show().PenStrokes().front();
    EXPECT_EQ(stroke.points.size(), 31u);
    EXPECT_EQ(stroke.capacity, 60);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(140, 50));
    EXPECT_EQ(stroke.capacity, 31);
    EXPECT_EQ(show().CurrentStep(), 0); // a press in pen mode draws, it does not step
    Run(ID_PRESENTATION_END);
}

TEST_F(SlideShowTest, AClickInTheNormalModeStepsAndADragModeMovesTheMap)
{
    AddSlide(b, SLIDE_SHOW, EFFECT_SHOW, DIRECTION_NONE);
    ASSERT_TRUE(Run(ID_PRESENTATION_START));
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(show().CurrentStep(), 1);
    // Makes the map larger than at 100 %, so that there is room to scroll.
    view->SetZoom(200, 1, 0);
    Run(ID_PRESENTATION_DRAG);
    const int32_t x = view->GetHScrollPos();
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(200, 100));
    QTest::mouseMove(view, QPoint(180, 100));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(180, 100));
    // The pointer went 20 pixels to the left and the map went with it, so the scroll position
    // grows by 20. It counts window pixels: in map units at 200 % it would be only 10.
    EXPECT_EQ(view->GetHScrollPos(), x + 20);
    EXPECT_EQ(show().CurrentStep(), 1);
    Run(ID_PRESENTATION_END);
}

} // namespace
} // namespace apptest
