// Rendering a map of 10,000 topics into the shared back buffer at 100 % and 25 %, and scrolling it down
// and up by 100 pixels: within the buffer (one copy and the marks) and across its edge (the buffer re-centred,
// the old content shifted and only the uncovered strip rendered). A scroll repaint should stay under
// the 16 ms of one frame. Runs in an offscreen window.
#include "app/AppState.h"
#include "app/ChildFrame.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "model/ProgramState.h"
#include "model/Topic.h"
#include "platform/Fonts.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t kTopicCount = 10000;

// One document with a laid-out map of kTopicCount topics in a 1280 by 800 view, made once.
class LargeMap {
public:
    static LargeMap& Get()
    {
        if (!instance)
            instance.reset(new LargeMap);
        return *instance;
    }
    // The windows go before the application object does.
    static void Release() { instance.reset(); }

    CLoomworkView* view = nullptr;
    int32_t topics = 0;
    tw::Rect content;

private:
    LargeMap()
    {
        document.OnNewDocument();
        frame = std::make_unique<CChildFrame>(&document);
        frame->resize(1280, 800);
        frame->show();
        QApplication::processEvents();
        view = frame->GetMapView() ? frame->GetMapView() : document.FindMapView();
        view->OnInitialUpdate();
        auto* root = static_cast<CTopic*>(document.sheet.GetRootTopic(0));
        std::mt19937 random(12345);
        std::uniform_int_distribution<int32_t> fanOut(0, 5);
        std::vector<CTopic*> open{root};
        int32_t made = 1;
        for (size_t next = 0; made < kTopicCount; ++next) {
            CTopic* parent = open[next % open.size()];
            const int32_t count = parent == root ? 8 : fanOut(random);
            for (int32_t i = 0; i < count && made < kTopicCount; ++i, ++made)
                if (CTopic* child = parent->AddChildWithText("Topic " + std::to_string(made), nullptr))
                    open.push_back(child);
        }
        topics = document.sheet.topics.GetSize();
        // Generated without undo steps, the map has not grown the canvas: it is moved onto a canvas that
        // holds it, as the program's own growing would.
        content = document.sheet.GetContentBounds({});
        document.sheet.OffsetAll(200 - content.left, 200 - content.top);
        content = document.sheet.GetContentBounds({});
        view->SetCanvasSize(std::max(content.right + 200, 3600), std::max(content.bottom + 200, 2700));
        view->ScrollToPoint(content.CenterPoint().x - 640, content.CenterPoint().y - 400, 0);
    }

    static inline std::unique_ptr<LargeMap> instance;
    CLoomworkDoc document;
    std::unique_ptr<CChildFrame> frame;
};

void RenderWholeBuffer(benchmark::State& state)
{
    CLoomworkView* view = LargeMap::Get().view;
    view->SetZoom(int32_t(state.range(0)), 0, 0);
    for (auto _ : state)
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kNoRepaint);
    state.counters["topics"] = LargeMap::Get().topics;
    state.counters["contentWidth"] = LargeMap::Get().content.Width();
    state.counters["contentHeight"] = LargeMap::Get().content.Height();
    state.counters["canvasWidth"] = view->GetCanvasSize().cx;
    state.counters["canvasHeight"] = view->GetCanvasSize().cy;
}
BENCHMARK(RenderWholeBuffer)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);

void ScrollWithinBuffer(benchmark::State& state)
{
    CLoomworkView* view = LargeMap::Get().view;
    view->SetZoom(int32_t(state.range(0)), 1, 0);
    int32_t direction = 1;
    for (auto _ : state) {
        view->ScrollByDelta(0, 100 * direction, 1);
        direction = -direction;
    }
}
BENCHMARK(ScrollWithinBuffer)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);

void ScrollAcrossBufferEdge(benchmark::State& state)
{
    CLoomworkView* view = LargeMap::Get().view;
    view->SetZoom(int32_t(state.range(0)), 1, 0);
    state.counters["scrollLimitY"] = view->GetScrollLimitY();
    int32_t direction = 1;
    for (auto _ : state) {
        // The scroll that leaves the buffer: it is re-centred, shifted by 100 pixels and the uncovered
        // strip rendered, then the window painted.
        view->ScrollByDelta(0, 100 * direction, 0);
        view->UpdateBackBuffer({}, kBufferFollowsView, kRepaintWindow);
        direction = -direction;
    }
}
BENCHMARK(ScrollAcrossBufferEdge)->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tw::UseFontConfiguration(tw::FontConfigurationIn(QStringLiteral(TW_STAGE_DIR)));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LargeMap::Release();
    return 0;
}
