/*
 * Shows three lists side by side, the bars, the chosen bar's buttons and the commands on offer,
 * and applies each change straight to the live tool bars. The row in the bar list is the key
 * everything shares: Bar() turns it into a main-window bar or a torn-off one, and the Add, Remove
 * and Reset handlers pass it on. FillButtons rebuilds the middle list from the chosen bar's
 * actions, which keeps its rows equal to the action indexes that RemoveFromBar expects. Torn-off
 * bars can only be closed here.
 */
#include "app/ToolBarCustomizeDlg.h"

#include "app/MainFrame.h"
#include "platform/CommandActions.h"
#include "platform/ResourceModule.h"
#include "ui/HColorBar.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>

#include <algorithm>
#include <array>

namespace {

// Commands the main window keeps off the bars.
constexpr std::array<uint32_t, 11> kNotOnBars = {33234, 33260, 33235, 33056, 57650, 57651,
                                                 57652, 33252, 32868, 33012, 33253};
constexpr int kCommandRole = Qt::UserRole;

} // namespace

// Asked when the offered list is built and again in AddToBar, so a direct caller cannot place a
// kept-off command or 0 either.
bool CToolBarCustomizeDlg::MayBePlaced(uint32_t command)
{
    return command != 0 && std::find(kNotOnBars.begin(), kNotOnBars.end(), command) == kNotOnBars.end();
}

CToolBarCustomizeDlg::CToolBarCustomizeDlg(CMainFrame& frame) : QDialog(&frame), frame_(frame)
{
    setWindowTitle(tr("Customize"));
    auto* layout = new QGridLayout(this);
    bars_ = new QListWidget(this);
    buttons_ = new QListWidget(this);
    commands_ = new QListWidget(this);
    layout->addWidget(bars_, 0, 0);
    layout->addWidget(buttons_, 0, 1);
    layout->addWidget(commands_, 0, 2);
    auto* remove = new QPushButton(tr("Remove"), this);
    auto* add = new QPushButton(tr("Add"), this);
    auto* reset = new QPushButton(tr("Reset"), this);
    layout->addWidget(reset, 1, 0);
    layout->addWidget(remove, 1, 1);
    layout->addWidget(add, 1, 2);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(close, 2, 0, 1, 3);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // A bar's tick shows or hides it, as its toggle command does.
    for (int i = 0; i < CMainFrame::kToolBarCount; ++i) {
        // The main window's bars go in first, so that row i is Bar(i); the torn-off ones must
        // follow in the order of tornOff_.
        auto* item = new QListWidgetItem(Bar(i)->windowTitle(), bars_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Bar(i)->isVisible() ? Qt::Checked : Qt::Unchecked);
    }
    for (CHColorBar* bar : frame.TornOffBars()) {
        auto* host = static_cast<QToolBar*>(bar->parentWidget());
        tornOff_.emplace_back(host);
        auto* item = new QListWidgetItem(host->windowTitle(), bars_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // Connected only after the rows are filled, because setting flags and ticks above would
    // otherwise run this handler for each bar.
    connect(bars_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = bars_->row(item);
        QToolBar* bar = Bar(row);
        if (!bar)
            return;
        if (row < CMainFrame::kToolBarCount) {
            bar->setVisible(item->checkState() == Qt::Checked);
        } else if (item->checkState() == Qt::Unchecked) {
            frame_.CloseTornOffBar(*bar);
            // Changing the flags emits itemChanged again. With the item still unticked, that would
            // re-enter this branch and could close the bar a second time.
            const QSignalBlocker quiet(bars_);
            // The row stays, greyed out, rather than being removed: later torn-off bars would
            // otherwise shift away from their tornOff_ index.
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            FillButtons();
        }
    });
    connect(bars_, &QListWidget::currentRowChanged, this, [this] { FillButtons(); });

    if (const tw::ResourceModule* module = tw::CurrentResourceModule())
        if (const std::optional<tw::ToolBarLayout> collection = module->ToolBar(kImageCollection))
            for (uint32_t command : collection->commands)
                if (MayBePlaced(command)) {
                    offered_.push_back(command);
                    QAction* action = frame_.Actions().Action(command);
                    auto* item = new QListWidgetItem(action->icon(), tw::CommandActions::ToolTip(command), commands_);
                    item->setData(kCommandRole, command);
                }
    connect(add, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* command = commands_->currentItem(); command && bars_->currentRow() >= 0)
            AddToBar(bars_->currentRow(), command->data(kCommandRole).toUInt());
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (bars_->currentRow() >= 0 && buttons_->currentRow() >= 0)
            RemoveFromBar(bars_->currentRow(), buttons_->currentRow());
    });
    connect(reset, &QPushButton::clicked, this, [this] { ResetBar(bars_->currentRow()); });
    // Comes after the connections, so that choosing the first row also fills the button list.
    bars_->setCurrentRow(0);
}

QToolBar* CToolBarCustomizeDlg::Bar(int index) const
{
    if (index < 0)
        return nullptr;
    if (index < CMainFrame::kToolBarCount)
        return frame_.ToolBar(index);
    // The first torn-off bar sits at row kToolBarCount, so row kToolBarCount + 1 gives
    // tornOff_[1]. A destroyed bar's QPointer reads as null, which callers must expect.
    const auto torn = size_t(index - CMainFrame::kToolBarCount);
    return torn < tornOff_.size() ? tornOff_[torn].data() : nullptr;
}

void CToolBarCustomizeDlg::AddToBar(int bar, uint32_t command)
{
    if (bar < 0 || bar >= CMainFrame::kToolBarCount || !MayBePlaced(command))
        return;
    // Qt appends the action. If this same action is already on the bar, it moves to the end
    // instead of appearing twice.
    Bar(bar)->addAction(frame_.Actions().Action(command));
    if (bar == bars_->currentRow())
        FillButtons();
}

void CToolBarCustomizeDlg::RemoveFromBar(int bar, int button)
{
    if (bar < 0 || bar >= CMainFrame::kToolBarCount)
        return;
    const QList<QAction*> actions = Bar(bar)->actions();
    if (button < 0 || button >= actions.size())
        return;
    // Takes the action off this bar without deleting it, so other places that show the command
    // keep it.
    Bar(bar)->removeAction(actions[button]);
    if (bar == bars_->currentRow())
        FillButtons();
}

void CToolBarCustomizeDlg::ResetBar(int bar)
{
    if (bar < 0 || bar >= CMainFrame::kToolBarCount)
        return;
    frame_.ResetToolBar(bar);
    if (bar == bars_->currentRow())
        FillButtons();
}

void CToolBarCustomizeDlg::FillButtons()
{
    buttons_->clear();
    const QToolBar* bar = Bar(bars_->currentRow());
    // Only bars parented directly to the main window have their buttons listed; for a closed bar
    // or another parent the list stays empty.
    if (!bar || bar->parent() != &frame_)
        return;
    // Separators get a row too, shown as "-". Skipping them would make a row number point at the
    // wrong action when a button is removed.
    for (QAction* action : bar->actions())
        new QListWidgetItem(action->icon(), action->isSeparator() ? QStringLiteral("-") : action->toolTip(), buttons_);
}
