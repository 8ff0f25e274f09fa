/*
 * Ties Qt actions, menus, tool bars and shortcuts to numeric commands. An action is made once per
 * id and reused, so one update shows wherever the command appears. Triggers and shortcuts meet in
 * Run, which asks the filter and then a freshly fetched route. In the other direction, UpdateAll
 * and UpdateMenu ask the route for each command's state and Apply writes it to the action, falling
 * back on the remembered caption and tips. Entries of the recent-file list are the exception: they
 * are rebuilt whenever their menu is about to show.
 */
#include "platform/CommandActions.h"

#include "platform/ResourceStrings.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QShortcut>
#include <QToolBar>

namespace tw {

namespace {

constexpr const char* kCommandProperty = "twCommand";
constexpr const char* kRecentEntryProperty = "twRecentEntry";
constexpr const char* kMixedProperty = "twMixed"; // a check that stands for differing objects

// Splits "prompt\ntip" at the line break. A missing string gives one empty part, and value() gives
// an empty string for a part that isn't there, so callers need no tests.
QStringList PromptParts(uint32_t id)
{
    return LoadResourceString(id).value_or(QString()).split(QLatin1Char('\n'));
}

} // namespace

CommandActions::CommandActions(QWidget* window, RouteSource route)
    : QObject(window), window_(window), route_(std::move(route))
{
}

CommandActions::~CommandActions() = default;

QString CommandActions::Prompt(uint32_t id)
{
    return PromptParts(id).value(0);
}

QString CommandActions::ToolTip(uint32_t id)
{
    return PromptParts(id).value(1);
}

QString CommandActions::IdleText()
{
    constexpr uint32_t kIdleTextString = 57345;
    // Takes the part after the last line break, or the whole string when it has none.
    return LoadResourceString(kIdleTextString).value_or(QString()).section(QLatin1Char('\n'), -1);
}

QAction* CommandActions::Action(uint32_t id)
{
    if (const auto found = actions_.find(id); found != actions_.end())
        return found->second;
    auto* action = new QAction(this);
    action->setProperty(kCommandProperty, id);
    action->setText(ToolTip(id));
    action->setToolTip(ToolTip(id));
    action->setStatusTip(Prompt(id));
    if (const ResourceModule* module = CurrentResourceModule())
        action->setIcon(QIcon(QPixmap::fromImage(module->CommandImage(id))));
    connect(action, &QAction::triggered, this, [this, id] { Run(id); });
    actions_[id] = action;
    // Apply overwrites the action's text and tips, so the originals are kept here to be put back
    // when an update handler gives none.
    captions_[action] = action->text();
    tips_[action] = {action->statusTip(), action->toolTip()};
    return action;
}

uint32_t CommandActions::CommandOf(const QAction* action)
{
    return action ? action->property(kCommandProperty).toUInt() : 0;
}

void CommandActions::FillMenu(QMenu* menu, const std::vector<MenuNode>& nodes)
{
    for (const MenuNode& node : nodes) {
        if (node.separator) {
            menu->addSeparator();
        } else if (node.popup) {
            QMenu* popup = menu->addMenu(node.caption);
            FillMenu(popup, node.children);
        } else {
            // The action is shared, so the caption set here also becomes its text in other places
            // that show it; with several menus, the last one filled decides.
            QAction* action = Action(node.command);
            // Menus name the command by their own caption (with its mnemonic and key).
            action->setText(node.caption);
            captions_[action] = node.caption;
            menu->addAction(action);
        }
    }
    // The recursion passes through here for each popup too, so each level updates its own items
    // when it opens.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
}

void CommandActions::AddButtons(QToolBar* bar, const ToolBarLayout& layout)
{
    bar->setIconSize(QSize(layout.buttonWidth, layout.buttonHeight));
    for (uint32_t command : layout.commands) {
        // Command 0 marks a gap between buttons.
        if (command == 0)
            bar->addSeparator();
        else
            bar->addAction(Action(command));
    }
}

void CommandActions::SetAccelerators(const std::vector<Accelerator>& keys)
{
    // The old shortcuts go first; two live ones on the same key would be ambiguous to Qt and
    // neither would activate.
    qDeleteAll(shortcuts_);
    shortcuts_.clear();
    for (const Accelerator& key : keys) {
        auto* shortcut = new QShortcut(QKeySequence(key.keys), window_);
        shortcut->setContext(Qt::WindowShortcut);
        const uint32_t command = key.command;
        connect(shortcut, &QShortcut::activated, this, [this, command] { Run(command); });
        shortcuts_.push_back(shortcut);
    }
}

namespace {

// The recent-file list's own menu item: its state follows the list, never the command routes.
bool IsRecentFilePlaceholder(const QAction* action)
{
    // The placeholder and the first file entry both carry 57616; only the entry has the second
    // property, and that tells them apart.
    return action->property(kCommandProperty).toUInt() == kRecentFileFirst &&
           !action->property(kRecentEntryProperty).isValid();
}

} // namespace

void CommandActions::UpdateAll()
{
    // One route serves the whole pass, so all actions are judged against the same targets.
    const CommandRoute route = route_();
    for (const auto& [id, action] : actions_)
        if (!IsRecentFilePlaceholder(action))
            Apply(action, route.Update(id));
}

void CommandActions::UpdateMenu(QMenu* menu)
{
    // The recent-file entries are made anew before the commands are updated, so that the walk over
    // the menu's actions sees only actions that live.
    QAction* recentItem = nullptr;
    for (QAction* action : menu->actions())
        if (IsRecentFilePlaceholder(action))
            recentItem = action;
    if (recentItem)
        FillRecentFiles(menu, recentItem);

    const CommandRoute route = route_();
    for (QAction* action : menu->actions()) {
        const QVariant command = action->property(kCommandProperty);
        // Separators and foreign actions carry no command. The placeholder and the file entries
        // are passed over because FillRecentFiles has just set their state.
        if (command.isValid() && action != recentItem && !action->property(kRecentEntryProperty).isValid())
            Apply(action, route.Update(command.toUInt()));
    }
}

void CommandActions::FillRecentFiles(QMenu* menu, QAction* placeholder)
{
    // Deleting an action takes it out of its menu; the loop is unharmed because actions() returned
    // a copy of the list.
    for (QAction* action : menu->actions())
        if (action->property(kRecentEntryProperty).isValid())
            delete action;
    const QStringList files = recentFiles_ ? recentFiles_() : QStringList();
    // With no recent file the item keeps its own caption, disabled.
    placeholder->setVisible(files.isEmpty());
    placeholder->setEnabled(false);
    const QList<QAction*> items = menu->actions();
    // The entries go in front of whatever follows the placeholder. When it is the last item,
    // value() gives null and insertAction appends.
    QAction* before = items.value(items.indexOf(placeholder) + 1);
    for (int i = 0; i < files.size() && uint32_t(i) < kRecentFileCount; ++i) {
        const uint32_t id = kRecentFileFirst + uint32_t(i);
        // The third file gets the text "&3 " and its path, and the command 57618. The menu owns
        // the entry until the next rebuild deletes it.
        auto* entry = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]), menu);
        entry->setProperty(kCommandProperty, id);
        entry->setProperty(kRecentEntryProperty, true);
        connect(entry, &QAction::triggered, this, [this, id] { Run(id); });
        menu->insertAction(before, entry);
    }
}

bool CommandActions::Run(uint32_t id)
{
    // A filter that isn't set lets everything through.
    if (filter_ && !filter_(id))
        return false;
    return route_().Execute(id);
}

void CommandActions::Apply(QAction* action, const CommandUpdate& update)
{
    action->setEnabled(update.enabled);
    if (update.checked) {
        // A triggered checkable action toggles itself; the next answered update puts the route's
        // state back. Setting the check emits toggled, not triggered, so it doesn't run the
        // command.
        action->setCheckable(true);
        action->setChecked(*update.checked);
    }
    action->setProperty(kMixedProperty, update.mixed);
    // Without this fallback, a text given by an earlier update would stay after the handler
    // stopped giving one.
    action->setText(update.text ? *update.text : captions_[action]);
    const auto& [prompt, toolTip] = tips_[action];
    action->setStatusTip(update.tip ? *update.tip : prompt);
    action->setToolTip(update.tip ? *update.tip : toolTip);
}

// These actions are made for this menu alone and are not connected to Run. The command travels in
// the action's data, for whoever shows the menu to read from the chosen action.
void FillContextMenu(QMenu& menu, const std::vector<MenuNode>& items, const CommandRoute& route)
{
    for (const MenuNode& item : items) {
        if (item.separator) {
            menu.addSeparator();
        } else if (item.popup) {
            FillContextMenu(*menu.addMenu(item.caption), item.children, route);
        } else {
            QAction* action = menu.addAction(item.caption);
            const CommandUpdate update = route.Update(item.command);
            action->setEnabled(!item.grayed && update.enabled);
            if (update.checked) {
                action->setCheckable(true);
                action->setChecked(*update.checked);
            }
            action->setData(item.command);
        }
    }
}

} // namespace tw
