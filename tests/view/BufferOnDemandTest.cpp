// A view taking the shared buffer over draws only what its window shows; the rest is drawn when it is
// first shown (scrolled to, or shifted into view) or when the buffer is read. Whatever the order, the
// buffer must end up as the whole render draws it: the whole render is the reference here.
#include "ViewTestSupport.h"

#include <random>
#include <vector>

namespace viewtest {
namespace {

struct DemandCase {
    const char* name;
    uint32_t seed;
    bool deep;         // a long chain with short side branches, else a wide fan of short branches
    int32_t zoom;
    // Scrolled with painting, in pixels: either leaving the buffer at the end, or back where they began
    // (the whole render centres the buffer on the visible area, which must be the same for both).
    std::vector<QPoint> scrolls;
    bool leavesBuffer;
};

std::ostream& operator<<(std::ostream& out, const DemandCase& c) { return out << c.name; }

class BufferOnDemand : public ViewFixture, public ::testing::WithParamInterface<DemandCase> {
protected:
    // A random map of topics with texts of random lengths, rendered once when complete.
    void GrowRandomMap(uint32_t seed, bool deep)
    {
        std::mt19937 random(seed);
        std::vector<CTopic*> topics{Root()};
        for (int32_t i = 0; i < 40; ++i) {
            const size_t count = topics.size();
            // Deep maps hang new topics from the latest few, wide ones from the first few.
            const size_t span = std::min<size_t>(count, 3);
            const size_t pick = random() % span;
            CTopic* parent = topics[deep ? count - 1 - pick : pick];
            const std::string text(1 + random() % 24, char('a' + random() % 26));
            topics.push_back(parent->AddChildWithText(text, nullptr));
        }
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kNoRepaint);
    }

    static int64_t DifferingPixels(const QImage& a, const QImage& b)
    {
        int64_t differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x)
                differing += rowA[x] != rowB[x];
        }
        return differing;
    }
};

TEST_P(BufferOnDemand, EndsAsTheWholeRenderDrawsIt)
{
    const DemandCase& c = GetParam();
    GrowRandomMap(c.seed, c.deep);
    view->SetZoom(c.zoom, 0, 0);

    // Activation takes the buffer over: only the window's part is drawn now.
    Shell().g_lastActivatedView = nullptr;
    view->OnActivateView();
    ASSERT_FALSE(Shell().backBufferPending.isEmpty());
    const tw::Rect takenOver = view->GetBackBufferRect();
    for (const QPoint& scroll : c.scrolls)
        ASSERT_TRUE(view->ScrollByDelta(scroll.x(), scroll.y(), kRepaintWindow));
    if (c.leavesBuffer)
        ASSERT_NE(view->GetBackBufferRect(), takenOver) << "the scrolls never left the buffer";
    else
        ASSERT_EQ(view->GetBackBufferRect(), takenOver) << "a scroll left the buffer";

    const QImage onDemand = CLoomworkView::SharedBackBuffer()->copy();
    EXPECT_TRUE(Shell().backBufferPending.isEmpty());
    const tw::Rect onDemandRect = view->GetBackBufferRect();
    const QImage shown = view->grab().toImage();

    // The whole render centres the buffer on the same visible area.
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    ASSERT_EQ(view->GetBackBufferRect(), onDemandRect);
    const QImage& whole = *CLoomworkView::SharedBackBuffer();
    ASSERT_EQ(onDemand.size(), whole.size());
    EXPECT_EQ(DifferingPixels(onDemand, whole), 0);
    EXPECT_EQ(shown, view->grab().toImage());
}

INSTANTIATE_TEST_SUITE_P(
    Maps, BufferOnDemand,
    ::testing::Values(DemandCase{"WideAtOneHundred", 1, false, 100, {}, false},
                      DemandCase{"DeepAtOneHundred", 2, true, 100, {}, false},
                      DemandCase{"WideAtAQuarter", 3, false, 25, {}, false},
                      DemandCase{"DeepAtThreeQuartersScrolledAndBack", 4, true, 75, {{90, 40}, {-150, 60}, {60, -100}}, false},
                      DemandCase{"WideAtFourHundredLeavingRight", 5, false, 400, {{300, 120}, {1600, 0}}, true},
                      DemandCase{"DeepAtFourHundredLeavingUpLeft", 6, true, 400, {{200, 100}, {-2400, -1600}}, true},
                      DemandCase{"WideAtOneFiftyLeavingDown", 7, false, 150, {{-120, 40}, {0, 1500}}, true}),
    [](const ::testing::TestParamInfo<DemandCase>& info) { return std::string(info.param.name); });

using BackBufferBeforeTheInitialUpdate = ViewFixture;

// Before its initial update a view has no place in the buffer yet: a render then (as the end of reading
// a document asks for) leaves the buffer and its owner alone; the initial update draws the map.
TEST_F(BackBufferBeforeTheInitialUpdate, ARenderLeavesTheBufferAlone)
{
    constexpr uint32_t kRed = 0x0000FF; // Windows colour values
    constexpr uint32_t kBlue = 0xFF0000;
    document->file.style.backgroundColor = kRed;
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);

    CLoomworkDoc second;
    second.OnNewDocument();
    CChildFrame otherFrame(&second);
    otherFrame.resize(400, 300);
    otherFrame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&otherFrame));
    CLoomworkView* other = second.FindMapView();
    ASSERT_NE(other, nullptr);
    second.file.style.backgroundColor = kBlue;
    other->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    EXPECT_EQ(Shell().backBufferOwner, view);
    EXPECT_EQ(CLoomworkView::SharedBackBuffer()->pixelColor(5, 5), QColor(Qt::red));

    other->OnInitialUpdate();
    EXPECT_EQ(Shell().backBufferOwner, other);
    EXPECT_EQ(CLoomworkView::SharedBackBuffer()->pixelColor(5, 5), QColor(Qt::blue));
}

} // namespace
} // namespace viewtest
