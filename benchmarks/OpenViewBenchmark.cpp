// The whole road a user waits for: a saved map of 1,000 to 100,000 topics opened through the document
// into a real map view in an offscreen window until its first paint, and all levels of the opened map
// hidden and shown again from the keyboard. Reports the time per topic, and what an opened map keeps
// resident.
#include "GeneratedDocument.h"
#include "PerTopic.h"
#include "app/ChildFrame.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "app/MainFrame.h"
#include "model/ProgramState.h"
#include "model/Topic.h"
#include "platform/Fonts.h"
#include "platform/PrivateProfile.h"
#include "platform/RegistryStore.h"
#include "platform/RegistryValueStore.h"
#include "platform/ResourceModule.h"
#include "sheet/EditRecords.h"
#include "support/ScriptedModal.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// Each size's generated map saved once into a temporary folder.
QString SavedMapFile(int32_t topicCount)
{
    static QTemporaryDir folder;
    static std::map<int32_t, QString> files;
    QString& path = files[topicCount];
    if (path.isEmpty()) {
        path = folder.filePath(QStringLiteral("map-%1.cld").arg(topicCount));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(DocumentMap(topicCount).Saved()) < 0)
            path.clear();
    }
    return path;
}

// A document opened from the file into the map view of a 1280 by 800 window, painted once.
class OpenedMap {
public:
    explicit OpenedMap(const QString& path)
    {
        frame = std::make_unique<CChildFrame>(&document);
        frame->resize(1280, 800);
        opened = document.OnOpenDocument(path);
        view = document.FindMapView();
        if (!opened || !view)
            return;
        view->OnInitialUpdate();
        frame->show();
        view->repaint();
    }

    // The keys of hiding (Ctrl+Home) or showing (Ctrl+End) all levels of the selection.
    void PressWithCtrl(Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(view, &release);
    }

    CLoomworkDoc document;
    std::unique_ptr<CChildFrame> frame;
    CLoomworkView* view = nullptr;
    bool opened = false;
};

void OpenUntilFirstPaint(benchmark::State& state)
{
    const auto topicCount = int32_t(state.range(0));
    Program().Reset();
    const QString path = SavedMapFile(topicCount);
    for (auto _ : state) {
        auto map = std::make_unique<OpenedMap>(path);
        if (!map->opened)
            state.SkipWithError("the generated map did not open");
        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
    ReportPerTopic(state, topicCount);
}

// The fixed cost of having any document at all: the first one-topic map of a process opened until its
// first paint, against no document (nothing to open, nothing to draw). The views' shared back buffer is
// released before each round so that every round pays what the first document pays.
void FirstDocumentAgainstNone(benchmark::State& state)
{
    Program().Reset();
    const QString path = SavedMapFile(1);
    for (auto _ : state) {
        state.PauseTiming();
        CLoomworkView::ReleaseSharedBackBuffer();
        state.ResumeTiming();
        auto map = std::make_unique<OpenedMap>(path);
        if (!map->opened)
            state.SkipWithError("the one-topic map did not open");
        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
}

// The pages the program has resident now, in bytes.
double ResidentBytes()
{
    long total = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        if (std::fscanf(statm, "%ld %ld", &total, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// What an opened and painted map adds to the resident memory, against a one-topic map opened the same
// way. Memory freed before (the generated map saved to its file) is handed back to the system first;
// what earlier benchmarks of the same run leave behind is not, so each size is best measured in a run of
// its own (--benchmark_filter=ResidentAfterOpening/topics:10000/).
void ResidentAfterOpening(benchmark::State& state)
{
    const auto topicCount = int32_t(state.range(0));
    Program().Reset();
    const QString path = SavedMapFile(topicCount);
    const QString small = SavedMapFile(1);
    double added = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = ResidentBytes();
        auto one = std::make_unique<OpenedMap>(small);
        const double withOne = ResidentBytes();
        auto map = std::make_unique<OpenedMap>(path);
        if (!map->opened || !one->opened)
            state.SkipWithError("the generated map did not open");
        added = ResidentBytes() - withOne;
        state.counters["one_topic_MB"] = (withOne - before) / 1e6;
    }
    state.counters["resident_MB"] = added / 1e6;
    state.counters["per_topic_KB"] = added / 1e3 / topicCount;
}

// Lets the windows show and paint what they were asked to.
void SettleWindows()
{
    for (int32_t round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

// Lets the painted windows rest as long as a map view keeps its picture after a paint, and a little more.
void RestWindows()
{
    QEventLoop loop;
    QTimer::singleShot(CLoomworkView::kPictureRestMs * 3 / 2, &loop, &QEventLoop::quit);
    loop.exec();
}

// The program as a user starts it: the real start-up over the staged installation, with settings in a
// temporary folder, its main window of 1280 by 800 shown and painted with no document. Then the first
// one-topic map is opened as the File menu opens one, into a tab of that window, until it is painted
// and the window has rested. "first_document_MB" is what that map adds to the resident memory of the started program;
// "no_document_MB" what the started program holds against the bare process before its start-up. The
// program starts once per process: run this case in a process of its own.
void FirstDocumentInStartedProgram(benchmark::State& state)
{
    QTemporaryDir sandbox;
    const auto folder = [&sandbox](const char* name) {
        const QString path = sandbox.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        return path;
    };
    tw::SetRegistryRootFolder(tw::RegistryRoot::Machine, folder("machine"));
    tw::SetRegistryRootFolder(tw::RegistryRoot::User, folder("user"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder("config")));
    const QString runtime = folder("runtime");
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // The start-up's update check asks this machine only, at a port nobody listens on.
    const QString userData = folder("data/Quenlark/Thoughtweaver/TW2007");
    tw::WritePrivateProfileString("SERVERINFO", "URL", "http://127.0.0.1:1/", userData + "/twServerInfo.ini");
    tw::CRegistryValueStore(tw::RegistryRoot::Machine)
        .WriteString(tw::kProgramKey, QStringLiteral("Dir"), QFile::encodeName(TW_STAGE_DIR).toStdString());
    // No template chooser at start: the program starts with no document.
    constexpr uint32_t kStartWithNoDocument = 6;
    tw::CRegistryValueStore().WriteDword(tw::kProgramKey, QStringLiteral("StartTip"), kStartWithNoDocument);
    testsupport::ScriptedModal modal;
    tw::SetModalServices(&modal);
    Program().Reset();
    const QString path = SavedMapFile(1);

    for (auto _ : state) {
        malloc_trim(0);
        const double bare = ResidentBytes();
        CLoomworkApp* program = TheApp();
        if (!program->InitInstance({}) || !program->MainFrame()) {
            state.SkipWithError("the program did not start");
            break;
        }
        CMainFrame* main = program->MainFrame();
        main->showNormal();
        main->resize(1280, 800);
        SettleWindows();
        RestWindows();
        malloc_trim(0);
        const double started = ResidentBytes();
        CLoomworkDoc* document = program->OpenDocumentFile(path);
        SettleWindows();
        RestWindows();
        const double opened = ResidentBytes();
        if (!document || !document->FindMapView() || !document->FindMapView()->isVisible())
            state.SkipWithError("the one-topic map was not opened into a shown view");
        state.counters["no_document_MB"] = (started - bare) / 1e6;
        state.counters["first_document_MB"] = (opened - started) / 1e6;
        main->close();
        program->ExitInstance();
        SettleWindows();
    }
    tw::SetModalServices(nullptr);
    tw::UnloadResourceModule();
    tw::SetRegistryRootFolder(tw::RegistryRoot::Machine, QString());
    tw::SetRegistryRootFolder(tw::RegistryRoot::User, QString());
}

void HideAndShowAllLevels(benchmark::State& state)
{
    const auto topicCount = int32_t(state.range(0));
    Program().Reset();
    OpenedMap map(SavedMapFile(topicCount));
    auto* root = map.opened ? static_cast<CTopic*>(map.document.sheet.GetRootTopic(0)) : nullptr;
    if (!root) {
        state.SkipWithError("the generated map did not open");
        return;
    }
    root->Select(1, 0, 0);
    map.document.sheet.selection.Add(root);
    // As on idle after a click: the commands learn that a topic is selected.
    map.view->UpdateCommandState();
    for (auto _ : state) {
        map.PressWithCtrl(Qt::Key_Home);
        map.PressWithCtrl(Qt::Key_End);
    }
    if (!root->expanded || root->children.IsEmpty() || !root->ChildAt(0)->visible)
        state.SkipWithError("the levels were not all shown again");
    // What showing the levels again left for its undo: its expansion records and the branch bends they
    // keep, which each record on its own would take of the whole tree.
    double records = 0, bends = 0;
    if (const auto* step = map.document.sheet.undoSteps.ItemAt<CUndoStep>(0))
        for (int32_t i = 0; i < step->GetSize(); ++i)
            if (const auto* record = dynamic_cast<const CollapseRecord*>(step->RecordAt(i))) {
                ++records;
                bends += double(record->bends.size());
            }
    state.counters["level_records"] = records;
    state.counters["kept_bends"] = bends;
    ReportPerTopic(state, topicCount);
}

} // namespace

BENCHMARK(OpenUntilFirstPaint)->Apply(MapSizes);
BENCHMARK(HideAndShowAllLevels)->Apply(MapSizes);
BENCHMARK(ResidentAfterOpening)->Apply(MapSizes)->Iterations(1);
BENCHMARK(FirstDocumentAgainstNone)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstDocumentInStartedProgram)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tw::UseFontConfiguration(tw::FontConfigurationIn(QStringLiteral(TW_STAGE_DIR)));
    QApplication app(argc, argv);
    // The program object without its start-up: no main frame, no settings read.
    CLoomworkApp program;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
