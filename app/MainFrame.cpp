// The main window's creation and destruction: bars, panes, document area, options file, print
// margins, cursor table and the window's placement.
#include "app/MainFrame.h"

#include "app/AppState.h"
#include "app/ChildFrame.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "app/MapFindTarget.h"
#include "dialogs/FindReplaceDlg.h"
#include "model/CommandIds.h"
#include "model/ProgramState.h"
#include "platform/AppProfile.h"
#include "platform/ArchiveString.h"
#include "platform/CommandActions.h"
#include "platform/DocumentTabArea.h"
#include "platform/InstanceChannel.h"
#include "platform/RegistryKey.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "platform/UserSettings.h"
#include "sheet/StringHelpers.h"
#include "ui/HColorBar.h"
#include "ui/PHFormatToolBar.h"
#include "ui/PHToolBarState.h"
#include "ui/PHViewToolBar.h"

#include <QApplication>
#include <QBuffer>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QtEndian>

namespace {

// One string with the captions of all tool bars, separated by commas and in the order of
// kToolBarIds.
constexpr uint32_t kToolBarCaptionsString = 61655;
constexpr uint32_t kMenuBarTextString = 62035;
// The status bar's CAP, NUM and SCRL indicators.
constexpr std::array<uint32_t, 3> kLockIndicatorStrings = {59137, 59138, 59139};
constexpr int kIndicatorPadding = 8;
// The same number names a menu, a tool bar and the accelerator table without a clash, as each kind
// is looked up separately.
constexpr uint32_t kNoDocumentMenu = 128;
constexpr uint32_t kDocumentMenu = 129;
constexpr uint32_t kAcceleratorTable = 128;
constexpr int kAutoSaveTimerMinute = 60000;
// Menu and tool bar states are brought up to date about four times a second.
constexpr int kIdleUpdateMs = 250;
constexpr int kRenameTextLimit = 259;

// Tool bars in the order they are made: standard, view, insert, format, node, send.
constexpr std::array<uint32_t, CMainFrame::kToolBarCount> kToolBarIds = {128, 234, 235, 134, 237, 238};
// The cursors the table loads, slot by slot.
constexpr std::array<uint32_t, 26> kCursorIds = {158, 131, 133, 164, 166, 168, 171, 181, 180, 188, 189, 193, 192,
                                                 191, 190, 167, 174, 178, 179, 183, 182, 184, 187, 200, 201, 230};

const QString kRulersSection = QStringLiteral("Layout\\Bar-Rulers");
// The spelling is part of the stored settings: under another name, a value saved by an earlier run
// would not be found.
const QString kRulersEntry = QStringLiteral("Rullers");
const QString kWorkspaceSection = QStringLiteral("Settings");
const QString kLookEntry = QStringLiteral("ApplicationLook");
// The window's placement: its rectangle when neither maximised nor minimised, and how it is shown.
const QString kPlacementSection = kWorkspaceSection + QStringLiteral("\\WindowPlacement");
const QString kWindowRectEntry = QStringLiteral("MainWindowRect");
const QString kShowCommandEntry = QStringLiteral("ShowCmd");
// These two numbers are written to the settings as they are, so changing them would misread
// placements already saved.
constexpr int32_t kShowNormal = 1;
constexpr int32_t kShowMaximized = 3;
// A first start takes this share of the screen's free area.
constexpr int kFirstStartNumerator = 3;
constexpr int kFirstStartDenominator = 4;
const QString kBarsEntry = QStringLiteral("BarsState");
// Beside the bars' layout: each bar's buttons, and the pickers torn off into bars of their own.
const QString kButtonsEntry = QStringLiteral("ToolBar%1Buttons");
const QString kTornOffBarsEntry = QStringLiteral("TornOffBars");
constexpr int kFirstTornOffBarId = 1;
const QString kPrintKey = tw::kProgramKey + QStringLiteral("\\Print");

constexpr Qt::ToolBarAreas kBarAreas = Qt::TopToolBarArea | Qt::RightToolBarArea | Qt::BottomToolBarArea;

// A missing string gives a list with one empty caption. Callers read it with value(), which gives
// an empty caption for an index past the end.
QStringList SplitCaptions(uint32_t id)
{
    return tw::LoadResourceString(id).value_or(QString()).split(QLatin1Char(','));
}

QString OptionsFilePath()
{
    return Shell().g_userDataDir + QStringLiteral("/tweave.opt");
}

// Reads left, top, right and bottom as four little-endian 32-bit numbers, the layout RectBytes
// writes. It does not test the length, so the caller must make sure of 16 bytes.
tw::Rect RectFromBytes(const QByteArray& bytes)
{
    const char* b = bytes.constData();
    return {qFromLittleEndian<int32_t>(b), qFromLittleEndian<int32_t>(b + 4), qFromLittleEndian<int32_t>(b + 8),
            qFromLittleEndian<int32_t>(b + 12)};
}

QByteArray RectBytes(const tw::Rect& r)
{
    QByteArray bytes(16, '\0');
    qToLittleEndian(r.left, bytes.data());
    qToLittleEndian(r.top, bytes.data() + 4);
    qToLittleEndian(r.right, bytes.data() + 8);
    qToLittleEndian(r.bottom, bytes.data() + 12);
    return bytes;
}

// A window whose corner lies on no screen any more (a screen that is gone) comes back to the corner
// of the primary screen's free area, keeping its size.
QRect OnScreen(QRect wanted)
{
    // Only the top left corner decides. A window saved at (2500, 100) with size 800 by 600 moves
    // to the primary screen's free corner if no screen covers that point; one that merely runs
    // over the right edge stays put.
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary || QGuiApplication::screenAt(wanted.topLeft()))
        return wanted;
    wanted.moveTopLeft(primary->availableGeometry().topLeft());
    return wanted;
}

} // namespace

// Only what cannot fail is set up here. Bars, panes and settings wait for Create, which can report
// failure.
CMainFrame::CMainFrame()
{
    // The running copy is found by its window class name.
    setObjectName(QString::fromLatin1(kWindowClassName));
    setWindowTitle(tw::LoadResourceString(61603).value_or(QStringLiteral("Thoughtweaver")));
    // The window's icon is that of its class, which the single-instance guard registered.
    LoadCursors();
    // Very coarse timers keep time to about a second, which is enough for automatic saving and
    // spares wake-ups.
    autoSaveTimer_.setTimerType(Qt::VeryCoarseTimer);
    connect(&autoSaveTimer_, &QTimer::timeout, this, &CMainFrame::OnAutoSaveTimer);
    idleTimer_.setInterval(kIdleUpdateMs);
    // The timer is started at the end of Create; the test covers the time before the actions
    // exist.
    connect(&idleTimer_, &QTimer::timeout, this, [this] {
        if (actions_)
            actions_->UpdateAll();
    });
}

CMainFrame::~CMainFrame()
{
    // The timers stop first, so neither can call into a window that is being taken apart.
    idleTimer_.stop();
    autoSaveTimer_.stop();
    // An open find window keeps its histories for the next run.
    if (findReplace_)
        findReplace_->DestroyWindow();
}

void CMainFrame::LoadCursors()
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    // A cursor that cannot be loaded leaves its slot empty, and CursorById then answers null for
    // it.
    for (size_t slot = 0; slot < kCursorIds.size(); ++slot)
        cursors_[slot] = module ? module->Cursor(kCursorIds[slot]) : std::nullopt;
}

// The pointer leads into cursors_, so it holds only as long as the frame lives and the slot is not
// loaded again. Null stands both for an unknown number and for a cursor that did not load.
const QCursor* CMainFrame::CursorById(uint32_t id) const
{
    for (size_t slot = 0; slot < kCursorIds.size(); ++slot)
        if (kCursorIds[slot] == id && cursors_[slot])
            return &*cursors_[slot];
    return nullptr;
}

ReportIniFiles CMainFrame::ScheduleReportIni()
{
    return LocateReportIni(HelpFilePath(), Shell().g_userDataDir);
}

// The order matters: menus and tool bars are filled through actions_, so it comes before them, and
// saved layouts are applied only once the bars and panes exist. It gives false when the resources,
// a tool bar layout or the panes are missing.
bool CMainFrame::Create()
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    if (!module)
        return false;
    instanceServer_ = new tw::InstanceServer(this);
    // Failing to listen costs only the contact with a second start, so the window is still
    // created.
    if (!instanceServer_->Listen(QString::fromLatin1(kWindowClassName)))
        qWarning("Thoughtweaver: a second start cannot find this one (the instance channel is not listening)");
    // The connection is queued, so the handler runs from the event loop and not in the middle of
    // the channel's own signal.
    connect(
        instanceServer_, &tw::InstanceServer::MessageArrived, this,
        [this](uint32_t message, int64_t, int64_t, const QByteArray& data) {
            if (message == tw::InstanceMessage::kBringToFront) {
                // Only the minimised flag is removed, so a maximised window comes back maximised.
                // Raising alone would leave it minimised.
                setWindowState(windowState() & ~Qt::WindowMinimized);
                raise();
                activateWindow();
            } else if (message == CLoomworkApp::kSecondInstanceMessage) {
                OnSecondInstance(data);
            }
        },
        Qt::QueuedConnection);

    // The route is passed as a function so that it is worked out from the map in front at the time
    // of asking, not fixed here.
    actions_ = new tw::CommandActions(this, [this] { return Route(); });
    actions_->SetRecentFileSource([] { return TheApp()->RecentFiles(); });
    actions_->SetCommandFilter([this](uint32_t) { return AcceptsCommands(); });
    RegisterCommands();

    tabs_ = new tw::DocumentTabArea(this);
    setCentralWidget(tabs_);
    connect(tabs_, &tw::DocumentTabArea::ActiveDocumentChanged, this, [this] { OnActiveDocumentChanged(); });
    connect(tabs_, &tw::DocumentTabArea::TabContextMenuRequested, this, &CMainFrame::ShowTabContextMenu);
    // The command goes to the frame whose tab was asked to close, not along the usual route,
    // because that tab need not be the one in front.
    connect(tabs_, &tw::DocumentTabArea::CloseRequested, this, [](QWidget* page) {
        if (auto* frame = dynamic_cast<CChildFrame*>(page))
            frame->RunCommand(ID_FILE_CLOSE);
    });

    SetApplicationLook(tw::GetProfileInt(kWorkspaceSection, kLookEntry, kDefaultLook));
    menuBar()->setWindowTitle(tw::LoadResourceString(kMenuBarTextString).value_or(QString()));
    ShowMenu(kNoDocumentMenu);
    actions_->SetAccelerators(module->Accelerators(kAcceleratorTable));
    if (!CreateToolBars())
        return false;
    CreateStatusBar();
    if (!CreatePanes())
        return false;

    renameEdit_ = new QLineEdit(this);
    renameEdit_->hide();
    renameEdit_->setMaxLength(kRenameTextLimit);
    QFont renameFont(QStringLiteral("Tahoma"));
    renameFont.setPixelSize(14);
    renameEdit_->setFont(renameFont);
    renameEdit_->installEventFilter(this);

    AppState& shell = Shell();
    // The default names go in first, so that reading the options file starts from a complete set.
    shell.g_iconNames.LoadDefaults();
    ReadOptionsFile(OptionsFilePath(), shell.g_appOptions, shell.g_iconNames);
    LoadScheduleReportSettings(shell.g_scheduleReport, ScheduleReportIni().read);
    // Copied after the options file is read; any earlier and it would miss the saved value.
    Program().g_iconPosition = shell.g_appOptions.iconPosition;
    LoadPrintMargins();
    rulers_ = tw::GetProfileInt(kRulersSection, kRulersEntry, 1);
    RestoreToolBarButtons();
    RestoreTornOffBars();
    // Qt matches saved bars by object name and can place only those that exist, so the torn-off
    // bars have to be made again before this.
    restoreState(tw::GetProfileBinary(kWorkspaceSection, kBarsEntry));
    // Where the last run left the window, the start puts it back; until then it has a size of its own.
    PlaceForFirstStart();

    setAcceptDrops(true);
    idleTimer_.start();
    return true;
}

bool CMainFrame::CreateToolBars()
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    const QStringList captions = SplitCaptions(kToolBarCaptionsString);
    for (int i = 0; i < kToolBarCount; ++i) {
        // A missing layout ends creation altogether, since later code indexes toolBars_ on the
        // understanding that every slot is filled.
        const std::optional<tw::ToolBarLayout> layout = module->ToolBar(kToolBarIds[size_t(i)]);
        if (!layout)
            return false;
        // The view, format and node bars replace some of their buttons with boxes and drop-downs.
        CPHToolBar* rich = nullptr;
        // The view and format bars are also kept under their own types, for calls a plain QToolBar
        // does not offer.
        if (i == kViewToolBar)
            rich = viewToolBar_ = new CPHViewToolBar(captions.value(i), this, *actions_);
        else if (i == kFormatToolBar)
            rich = formatToolBar_ = new CPHFormatToolBar(captions.value(i), this, *actions_);
        else if (i == kNodeToolBar)
            rich = new CPHObjectToolBar(captions.value(i), this, *actions_);
        QToolBar* bar = rich;
        if (rich) {
            rich->LoadButtons(*layout);
        } else {
            bar = new QToolBar(captions.value(i), this);
            actions_->AddButtons(bar, *layout);
        }
        // The name is built from the resource number, as in "ToolBar128", and not from the
        // position. Saved layouts find their bar by it, so it must stay the same from run to run.
        bar->setObjectName(QStringLiteral("ToolBar%1").arg(kToolBarIds[size_t(i)]));
        bar->setAllowedAreas(kBarAreas);
        toolBars_[size_t(i)] = bar;
    }
    // Standard, view, insert and send on the first row; format and node on the second.
    for (int i : {0, 1, 2, 5})
        addToolBar(Qt::TopToolBarArea, toolBars_[size_t(i)]);
    // The break applies to bars added after it, so it has to stand between the two groups.
    addToolBarBreak(Qt::TopToolBarArea);
    for (int i : {3, 4})
        addToolBar(Qt::TopToolBarArea, toolBars_[size_t(i)]);
    return true;
}

void CMainFrame::ResetToolBar(int index)
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    // The at() calls throw on an index outside the tables; a negative one turns into a huge size_t
    // and is caught the same way.
    const std::optional<tw::ToolBarLayout> layout = module ? module->ToolBar(kToolBarIds.at(size_t(index))) : std::nullopt;
    if (layout)
        ResetToolBarButtons(*toolBars_.at(size_t(index)), *actions_, *layout);
}

void CMainFrame::RestoreToolBarButtons()
{
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    for (int i = 0; i < kToolBarCount; ++i) {
        const QString entry = kButtonsEntry.arg(kToolBarIds[size_t(i)]);
        // Nothing saved means there is nothing to change, so the bar keeps the buttons
        // CreateToolBars gave it.
        const QByteArray saved = tw::GetProfileBinary(kWorkspaceSection, entry);
        if (saved.isEmpty())
            continue;
        const std::optional<std::vector<SavedToolBarButton>> buttons = ReadToolBarButtons(saved);
        const std::optional<tw::ToolBarLayout> layout = module ? module->ToolBar(kToolBarIds[size_t(i)]) : std::nullopt;
        if (!layout)
            continue;
        if (!buttons) {
            qWarning("Thoughtweaver: the saved buttons of tool bar %u are damaged; it keeps its own",
                     kToolBarIds[size_t(i)]);
            continue;
        }
        ::RestoreToolBarButtons(*toolBars_[size_t(i)], *actions_, *layout, *buttons);
    }
}

// The leading :: picks the free function of the same name; without it the call would find this
// method instead.
void CMainFrame::SaveToolBarButtons() const
{
    for (int i = 0; i < kToolBarCount; ++i)
        tw::WriteProfileBinary(kWorkspaceSection, kButtonsEntry.arg(kToolBarIds[size_t(i)]),
                               ::SaveToolBarButtons(*toolBars_[size_t(i)]));
}

// Found by walking the child widgets, so no separate list has to be kept in step. It relies on the
// nesting of frame, host tool bar and colour bar, which is also why callers may cast a bar's
// parent to QToolBar.
std::vector<CHColorBar*> CMainFrame::TornOffBars() const
{
    std::vector<CHColorBar*> bars;
    for (QToolBar* host : findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        for (CHColorBar* bar : host->findChildren<CHColorBar*>(Qt::FindDirectChildrenOnly))
            if (bar->IsTornOff())
                bars.push_back(bar);
    return bars;
}

void CMainFrame::AdoptTornOffBar(CHColorBar& bar)
{
    bar.SetCommandRunner([this](uint32_t id) {
        // The format bar runs the command when there is one; otherwise it goes through the general
        // actions.
        if (formatToolBar_)
            formatToolBar_->RunFormatCommand(id);
        else
            actions_->Run(id);
    });
    QAction* command = actions_->Action(bar.CommandId());
    // The colour bar is the connection's context object, so the connection ends when the bar is
    // destroyed and the captured reference cannot outlive it.
    connect(command, &QAction::changed, &bar, [&bar, command] { bar.OnUpdateCmdUI(command->isEnabled()); });
    // The signal tells only of later changes, so the present state is set by hand once.
    bar.OnUpdateCmdUI(command->isEnabled());
}

void CMainFrame::TearOffColorBar(CHColorPopup& popup, QPoint at)
{
    int id = kFirstTornOffBarId;
    // The new number is one above the highest in use: bars 1 and 3 give 4, and no bars give 1.
    // Gaps are not filled, and no two bars in the window share a number.
    for (const CHColorBar* bar : TornOffBars())
        id = std::max(id, TornOffBarId(*static_cast<const QToolBar*>(bar->parentWidget())) + 1);
    const auto* button = qobject_cast<const CHColorMenuButton*>(popup.parentWidget());
    CHColorBar* bar = popup.CreateTearOffBar(*this, id, button ? button->Text() : QString());
    if (!bar)
        return;
    // The popup goes only after the bar has been made from it; if no bar came about, it stays
    // open.
    popup.Dismiss();
    AdoptTornOffBar(*bar);
    // The new bar floats where the handle was let go; the toolkit docks it where the user drags it.
    FloatTornOffBar(*static_cast<QToolBar*>(bar->parentWidget()), at);
}

void CMainFrame::CloseTornOffBar(QToolBar& host)
{
    removeToolBar(&host);
    // Out of the window at once, so a save before the deletion runs no longer finds it.
    host.setParent(nullptr);
    // Deletion waits for the event loop, so a call that comes from the bar's own event handling
    // can still return through it.
    host.deleteLater();
}

// Writes the count, then for each bar its number, its title and its own data. RestoreTornOffBars
// reads the same sequence, so the two must change together.
void CMainFrame::SaveTornOffBars() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tw::BinaryWriter out(buffer);
    const std::vector<CHColorBar*> bars = TornOffBars();
    out.WriteI32(int32_t(bars.size()));
    for (const CHColorBar* bar : bars) {
        const QToolBar* host = static_cast<const QToolBar*>(bar->parentWidget());
        out.WriteI32(TornOffBarId(*host));
        tw::WriteArchiveString(out, host->windowTitle());
        bar->Serialize(out);
    }
    tw::WriteProfileBinary(kWorkspaceSection, kTornOffBarsEntry, bytes);
}

void CMainFrame::RestoreTornOffBars()
{
    QByteArray bytes = tw::GetProfileBinary(kWorkspaceSection, kTornOffBarsEntry);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    tw::BinaryReader in(buffer);
    int32_t count = 0;
    // With no saved entry the buffer is empty, the read fails and no bars are made, as on a first
    // start.
    if (!in.ReadI32(count))
        return;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        const bool headerRead = in.ReadI32(id);
        const std::optional<QString> title = headerRead ? tw::ReadArchiveString(in) : std::nullopt;
        // The unique_ptr deletes a half-read bar when loading fails. After hosting it is released,
        // and the host tool bar is the bar's parent from then on.
        auto bar = std::make_unique<CHColorBar>();
        if (!title || !bar->Load(in)) {
            qWarning("Thoughtweaver: the saved torn-off colour bars are damaged; the rest are not made again");
            // The entries carry no length, so after a damaged one the start of the next cannot be
            // found. Bars already made stay.
            return;
        }
        HostTornOffBar(*this, bar.get(), id, *title);
        AdoptTornOffBar(*bar.release());
    }
}

void CMainFrame::CreateStatusBar()
{
    statusBar()->showMessage(tw::CommandActions::IdleText());
    // The lock-key indicators (CAP, NUM, SCRL) keep their places, sized for their texts. The toolkit
    // does not tell the lock states on every desktop (not under X11 or Wayland), so the panes stay
    // empty rather than show a state that may be wrong.
    for (uint32_t indicator : kLockIndicatorStrings) {
        auto* pane = new QLabel(statusBar());
        pane->setObjectName(QStringLiteral("indicator%1").arg(indicator));
        const QString text = tw::LoadResourceString(indicator).value_or(QString());
        // The width comes from a text that is never shown: a text 27 pixels wide gives a pane of
        // at least 27 + 8 = 35.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text) + kIndicatorPadding);
        statusBar()->addPermanentWidget(pane);
    }
}

void CMainFrame::ShowMenu(uint32_t menuId)
{
    // Switching between two maps asks for the same menu again, and this avoids building it anew
    // each time.
    if (shownMenu_ == menuId)
        return;
    shownMenu_ = menuId;
    // Clearing the menu bar removes the entries but does not delete the menus, which remain its
    // children. They are collected first and deleted afterwards, or each switch would leave a set
    // behind.
    const QList<QMenu*> old = menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    menuBar()->clear();
    qDeleteAll(old);
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    if (!module)
        return;
    for (const tw::MenuNode& top : module->Menu(menuId)) {
        if (!top.popup)
            continue;
        QMenu* popup = menuBar()->addMenu(top.caption);
        actions_->FillMenu(popup, top.children);
    }
}

void CMainFrame::SetApplicationLook(int32_t look)
{
    // The upper limit is itself accepted, so the default passes. A valid look is saved at once and
    // does not wait for SaveFrameSettings.
    if (look < 62833 || look > kDefaultLook)
        return; // an unknown look keeps the current one
    applicationLook_ = look;
    tw::WriteProfileInt(kWorkspaceSection, kLookEntry, look);
}

void CMainFrame::LoadPrintMargins()
{
    // Both start at zero and stay so when the key or a value is missing or has the wrong length.
    margin_ = {};
    minMargin_ = {};
    tw::CRegistryKey key;
    if (key.Open(tw::RegistryRoot::User, kPrintKey) != tw::REG_OK)
        return;
    for (auto [name, rect] : {std::pair{QStringLiteral("Margin"), &margin_}, {QStringLiteral("MinMargin"), &minMargin_}}) {
        QByteArray bytes(16, '\0');
        // Buffer and size are set afresh for each value, because GetRaw receives the size by
        // reference and could leave the first value's result in it.
        uint32_t size = 16;
        if (key.GetRaw(name, bytes.data(), size) == tw::REG_OK && size == 16)
            *rect = RectFromBytes(bytes);
    }
}

void CMainFrame::SavePrintMargins() const
{
    tw::CRegistryKey key;
    if (key.Open(tw::RegistryRoot::User, kPrintKey) != tw::REG_OK)
        return;
    const QByteArray margin = RectBytes(margin_);
    const QByteArray minMargin = RectBytes(minMargin_);
    key.SetBinary(QStringLiteral("Margin"), margin.constData(), 16);
    key.SetBinary(QStringLiteral("MinMargin"), minMargin.constData(), 16);
}

// Each part is stored on its own and no result is tested, so one that fails does not hold back the
// rest.
void CMainFrame::SaveFrameSettings()
{
    tw::WriteProfileInt(kRulersSection, kRulersEntry, rulers_);
    SavePrintMargins();
    // The options file is rewritten whole; a file that cannot be written is left as it was.
    WriteOptionsFile(OptionsFilePath(), Shell().g_appOptions, Shell().g_iconNames);
    SaveWindowPlacement();
    SaveToolBarButtons();
    SaveTornOffBars();
    // Qt's saved state covers where the bars lie but not their buttons or the torn-off bars'
    // contents, which is why those are stored separately above.
    tw::WriteProfileBinary(kWorkspaceSection, kBarsEntry, saveState());
}

void CMainFrame::SaveWindowPlacement() const
{
    // This is the rectangle the window returns to, so closing it maximised does not store the full
    // screen as its normal size.
    const QRect normal = normalGeometry();
    if (!normal.isValid())
        return;
    // QRect's right() is the last pixel inside, while the stored edge lies one past it. With left
    // 100 and width 800, right() is 899 and 900 is stored; ReloadWindowPlacement gets 900 - 100 =
    // 800 back.
    tw::WriteProfileBinary(kPlacementSection, kWindowRectEntry,
                           RectBytes({normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1}));
    // A minimised window is stored as normal, so the next start does not come up minimised.
    tw::WriteProfileInt(kPlacementSection, kShowCommandEntry, isMaximized() ? kShowMaximized : kShowNormal);
}

// Shows the window only when it succeeds. On false the size from PlaceForFirstStart still stands
// and showing is left to the caller.
bool CMainFrame::ReloadWindowPlacement()
{
    const QByteArray bytes = tw::GetProfileBinary(kPlacementSection, kWindowRectEntry);
    if (bytes.size() != 16)
        return false;
    const tw::Rect saved = RectFromBytes(bytes);
    const QRect normal(saved.left, saved.top, saved.right - saved.left, saved.bottom - saved.top);
    // Rejects a rectangle with no width or height, or with its edges the wrong way round.
    if (!normal.isValid())
        return false;
    // The normal rectangle is set before maximising, so the window has it to return to when
    // restored.
    setGeometry(OnScreen(normal));
    if (tw::GetProfileInt(kPlacementSection, kShowCommandEntry, kShowNormal) == kShowMaximized)
        showMaximized();
    else
        show();
    return true;
}

void CMainFrame::PlaceForFirstStart()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // A free area of 1600 by 1000 gives a window of 1200 by 750, which centring then places 200
    // pixels from the left and 125 from the top.
    QRect placed(QPoint(), free.size() * kFirstStartNumerator / kFirstStartDenominator);
    placed.moveCenter(free.center());
    setGeometry(placed);
}

CChildFrame* CMainFrame::ActiveChild() const
{
    // Null before the tab area exists, when no page is in front, or when the page is not a map
    // frame.
    return tabs_ ? dynamic_cast<CChildFrame*>(tabs_->ActiveDocument()) : nullptr;
}

std::vector<CChildFrame*> CMainFrame::ChildFrames() const
{
    std::vector<CChildFrame*> frames;
    for (QWidget* page : tabs_->Documents())
        if (auto* frame = dynamic_cast<CChildFrame*>(page))
            frames.push_back(frame);
    return frames;
}

tw::CommandRoute CMainFrame::Route()
{
    // The targets are listed from the innermost outwards: view, document, child frame, main
    // window, application. With no map in front only the last two remain.
    if (CChildFrame* child = ActiveChild())
        return tw::CommandRoute({child->GetMapView(), child->GetDocument(), child, this, TheApp()});
    return tw::CommandRoute({this, TheApp()});
}

CChildFrame* CMainFrame::CreateChildFrame(CLoomworkDoc* document)
{
    return new CChildFrame(document);
}

void CMainFrame::AddChildFrame(CChildFrame* frame)
{
    tabs_->AddDocument(frame, frame->GetDocument() ? frame->GetDocument()->GetTitle() : QString());
}

void CMainFrame::ActivateChildFrame(CChildFrame* frame)
{
    // If this changes the page in front, OnActiveDocumentChanged may activate the view as well, so
    // OnActivateView has to bear being called twice for one switch.
    tabs_->Activate(frame);
    if (CLoomworkView* view = frame->GetMapView()) {
        // The first map's tab became current before its view was made: its activation is done here.
        view->OnActivateView();
        view->setFocus();
    }
}

void CMainFrame::DestroyChildFrame(CChildFrame* frame)
{
    if (!frame)
        return;
    // Every pointer to this view and its sheet is dropped before the tab is removed, because
    // removal can bring another map to the front and run code that reads them.
    CLoomworkView* view = frame->GetMapView();
    if (view && Shell().g_activeMapView == view)
        Shell().g_activeMapView = nullptr;
    if (frame->GetDocument()) {
        if (currentSheet_ == &frame->GetDocument()->sheet)
            currentSheet_ = nullptr;
        ForgetSheet(&frame->GetDocument()->sheet);
    }
    tabs_->RemoveDocument(frame);
    frame->deleteLater();
}

void CMainFrame::SetChildFrameLabel(CChildFrame* frame, const QString& title, const QString& path)
{
    tabs_->SetLabel(frame, title);
    tabs_->SetToolTip(frame, path);
    // A map in the background changes only its tab; the window's title belongs to the one in
    // front.
    if (frame == ActiveChild())
        UpdateFrameTitle();
}

void CMainFrame::UpdateFrameTitle()
{
    // The program's name, then the title of the map in front.
    const QString name = tw::LoadResourceString(61603).value_or(QStringLiteral("Thoughtweaver"));
    CChildFrame* child = ActiveChild();
    CLoomworkDoc* document = child ? child->GetDocument() : nullptr;
    // Both texts go in with one arg() call, so a map titled "Plan %1" keeps its %1 and is not
    // taken for a placeholder.
    setWindowTitle(document ? QStringLiteral("%1 - %2").arg(name, document->GetTitle()) : name);
}

bool CMainFrame::AcceptsCommands() const
{
    CChildFrame* child = ActiveChild();
    if (!child)
        return true;
    CLoomworkView* view = child->GetMapView();
    // While a map's view has not been made yet, commands would have no view to work on, so they
    // are refused.
    if (child->GetDocument() && !view)
        return false;
    const QWidget* focus = QApplication::focusWidget();
    // Commands are refused while a child widget inside the view, such as an edit box, has the
    // focus, so its keys are not taken as commands. Focus on the view itself or outside it, for
    // instance in a tool bar, lets them through.
    return !(focus && view && focus != view && view->isAncestorOf(focus));
}

void CMainFrame::OnActiveDocumentChanged()
{
    CChildFrame* child = ActiveChild();
    // Menu and view come first, so that UpdateAll at the end sets the states of the newly filled
    // menu from the map now in front.
    ShowMenu(child ? kDocumentMenu : kNoDocumentMenu);
    UpdateFrameTitle();
    if (child && child->GetMapView())
        child->GetMapView()->OnActivateView();
    actions_->UpdateAll();
}
