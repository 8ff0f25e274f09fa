// The schedule row of a map of 10,000 scheduled topics: rebuilding the rows, and repainting the Gantt
// chart and the schedule list after a scroll of one row. A repaint should stay under the 16 ms of one
// frame whatever the number of rows, since only the rows that show are drawn. Runs in an offscreen window.
#include "app/AppState.h"
#include "app/ChildFrame.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "model/CommandIds.h"
#include "model/NodeSchedule.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/Fonts.h"
#include "platform/ResourceModule.h"
#include "schedule/PHListView.h"
#include "schedule/PHScheduleView.h"
#include "ui/PHSplitterWnd.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int32_t kTaskCount = 10000;

// One document whose central topic has kTaskCount scheduled tasks, its schedule row shown, made once.
class ScheduledMap {
public:
    static ScheduledMap& Get()
    {
        if (!instance)
            instance.reset(new ScheduledMap);
        return *instance;
    }
    static void Release() { instance.reset(); }

    CPHScheduleView* chart = nullptr;
    CPHListView* list = nullptr;

private:
    ScheduledMap()
    {
        document.OnNewDocument();
        frame = std::make_unique<CChildFrame>(&document);
        frame->resize(1280, 800);
        frame->show();
        QApplication::processEvents();
        document.FindMapView()->OnInitialUpdate();
        // Tasks are made directly, without layout or indicator pictures: only their schedules and names
        // reach the panes.
        auto* root = static_cast<CTopic*>(document.sheet.GetRootTopic(0));
        MapViewServices* view = document.FindMapView();
        const CCalendarDate today = CCalendarDate::GetToday();
        for (int32_t i = 0; i < kTaskCount; ++i) {
            auto* task = new CTopic(view, &document.sheet);
            task->parent = root;
            task->depth = 1;
            root->children.Add(task);
            document.sheet.topics.Add(task);
            auto* label = new CTextLabel(view, task);
            label->SetText("Task " + std::to_string(i));
            task->parts.Add(label);
            auto* schedule = new CNodeSchedule(view, task);
            schedule->kind = KIND_SCHEDULE;
            task->parts.Add(schedule);
            schedule->SetPlanStart(today + i % 40);
            schedule->SetPlanEnd(today + i % 40 + 5);
            schedule->SetActualStart(today + i % 40);
            schedule->SetActualEnd(today + i % 40 + 7);
            schedule->body.planDays = 6;
            schedule->body.progress = i % 101;
        }
        frame->RunCommand(ID_SCHEDULE_PANE);
        frame->OuterSplitter()->SetRowInfo(0, 500, 0);
        frame->OuterSplitter()->RecalcLayout();
        QApplication::processEvents();
        list = frame->ScheduleListView();
        chart = frame->ScheduleView();
        list->OnInitialUpdate();
        chart->OnInitialUpdate();
    }

    static inline std::unique_ptr<ScheduledMap> instance;
    CLoomworkDoc document;
    std::unique_ptr<CChildFrame> frame;
};

void RebuildScheduleRows(benchmark::State& state)
{
    CPHScheduleView* chart = ScheduledMap::Get().chart;
    for (auto _ : state)
        chart->RebuildRows();
    state.counters["rows"] = double(chart->Rows().size());
}
BENCHMARK(RebuildScheduleRows)->Unit(benchmark::kMillisecond);

// A row down and back up; each scroll repaints the chart and the list at once. The rows start at the
// top, the middle or the end of the list.
void ScrollChartAndList(benchmark::State& state)
{
    ScheduledMap& map = ScheduledMap::Get();
    map.chart->OnVScroll(SB_THUMBPOSITION, int32_t(state.range(0)) * kTaskCount / 2);
    int32_t request = SB_LINEDOWN;
    for (auto _ : state) {
        map.chart->OnVScroll(request, 0);
        request = request == SB_LINEDOWN ? SB_LINEUP : SB_LINEDOWN;
    }
    state.counters["firstRow"] = map.chart->GetFirstRow();
    state.counters["visibleRows"] = map.chart->GetVisibleRowCount();
}
BENCHMARK(ScrollChartAndList)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tw::UseFontConfiguration(tw::FontConfigurationIn(QStringLiteral(TW_STAGE_DIR)));
    QApplication app(argc, argv);
    tw::LoadResourceModule(QStringLiteral(TW_STAGE_DIR "/Languages/") + tw::ModuleFileName(QStringLiteral("tweavekor.dll")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ScheduledMap::Release();
    tw::UnloadResourceModule();
    return 0;
}
