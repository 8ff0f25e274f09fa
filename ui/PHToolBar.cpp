/*
 * Fills tool bars from a layout and swaps chosen buttons for richer controls. LoadButtons places
 * the plain buttons and then calls OnReset, where a derived bar names the commands to replace; the
 * swaps go through ReplaceButton. A control is tracked in two places: a map from command to
 * control for lookups, and a list of the actions that own the controls, which the next LoadButtons
 * deletes.
 */
#include "ui/PHToolBar.h"

#include "app/MainFrame.h"
#include "platform/CommandActions.h"

#include <QAction>
#include <QActionEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// The node bar's drop-down buttons and the popups of the button menus they show.
constexpr std::array<std::pair<uint32_t, int>, 5> kNodeMenus = {
    {{32887, 2}, {32979, 4}, {32922, 5}, {32787, 8}, {32903, 9}}};

} // namespace

const tw::MenuNode* MenuPopup(const std::vector<tw::MenuNode>& menu, int index)
{
    int seen = 0;
    // Only popups are counted, so index 2 is the third popup whatever plain items stand between.
    // The result points into the given menu and lives no longer than it.
    for (const tw::MenuNode& node : menu)
        if (node.popup && seen++ == index)
            return &node;
    return nullptr;
}

CPHToolBar::CPHToolBar(const QString& title, QWidget* parent, tw::CommandActions& actions)
    : QToolBar(title, parent), actions_(actions)
{
}

void CPHToolBar::LoadButtons(const tw::ToolBarLayout& layout)
{
    // The controls of the earlier buttons go with them, so that no hidden copy keeps taking choices.
    clear();
    controls_.clear();
    for (QAction* action : placed_)
        delete action;
    placed_.clear();
    actions_.AddButtons(this, layout);
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    OnReset(module ? module->Menu(kButtonMenus) : std::vector<tw::MenuNode>());
}

QWidget* CPHToolBar::ButtonWidget(uint32_t id) const
{
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

uint32_t CPHToolBar::CommandOfControl(const QWidget* control) const
{
    for (const auto& [id, placed] : controls_)
        if (placed == control)
            return id;
    return 0;
}

bool CPHToolBar::ReplaceButton(uint32_t id, QWidget* control)
{
    QAction* button = actions_.Action(id);
    if (!actions().contains(button)) {
        delete control;
        return false;
    }
    // The control is usable while its command is, and tells of it as the button did.
    const auto follow = [control, button] {
        control->setToolTip(button->toolTip());
        control->setStatusTip(button->statusTip());
        control->setEnabled(button->isEnabled());
    };
    // Run once now, as the signal only tells of later changes; with the control as context the
    // connection ends when the control is deleted.
    follow();
    connect(button, &QAction::changed, control, follow);
    // The button marks the place, so the control goes in before the button comes out.
    placed_.push_back(insertWidget(button, control));
    removeAction(button);
    controls_[id] = control;
    return true;
}

void CPHToolBar::ReplaceWithMenuButton(uint32_t id, const std::vector<tw::MenuNode>& buttonMenus, int popup)
{
    const tw::MenuNode* items = MenuPopup(buttonMenus, popup);
    if (!items)
        return;
    auto* button = new QToolButton;
    button->setDefaultAction(actions_.Action(id));
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setIconSize(iconSize());
    // The button owns the menu, so both go if ReplaceButton turns the button down.
    auto* menu = new QMenu(button);
    actions_.FillMenu(menu, items->children);
    button->setMenu(menu);
    ReplaceButton(id, button);
}

// Only the map entry goes; the action stays listed, so that the next LoadButtons deletes it with
// its control.
void CPHToolBar::actionEvent(QActionEvent* event)
{
    QToolBar::actionEvent(event);
    // A control taken off the bar (by the customisation) no longer stands for its command here.
    if (event->type() == QEvent::ActionRemoved)
        if (const auto* placed = qobject_cast<QWidgetAction*>(event->action()))
            std::erase_if(controls_, [placed](const auto& entry) { return entry.second == placed->defaultWidget(); });
}

void CPHToolBar::contextMenuEvent(QContextMenuEvent* event)
{
    auto* frame = dynamic_cast<CMainFrame*>(window());
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    const std::vector<tw::MenuNode> menus = module ? module->Menu(kContextMenus) : std::vector<tw::MenuNode>();
    const tw::MenuNode* items = MenuPopup(menus, kToolBarContextMenu);
    if (!frame || !items) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    // The guarded pointer turns null when a closed menu is deleted, so this deletes only a menu
    // that still exists.
    delete contextMenu_;
    contextMenu_ = new QMenu(this);
    contextMenu_->setAttribute(Qt::WA_DeleteOnClose);
    tw::FillContextMenu(*contextMenu_, items->children, frame->Route());
    // The popup call below returns at once, so the choice arrives through this signal; items
    // without a command number run nothing.
    connect(contextMenu_, &QMenu::triggered, frame, [frame](QAction* chosen) {
        if (chosen->data().isValid())
            frame->Actions().Run(chosen->data().toUInt());
    });
    contextMenu_->popup(event->globalPos());
    setFocus(Qt::OtherFocusReason);
}

void CPHObjectToolBar::OnReset(const std::vector<tw::MenuNode>& buttonMenus)
{
    // Commands that this bar does not carry are passed over, since ReplaceButton refuses them.
    for (const auto& [id, popup] : kNodeMenus)
        ReplaceWithMenuButton(id, buttonMenus, popup);
}
