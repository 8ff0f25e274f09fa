#pragma once
// The user-interface side of commands: one action per command id, shared by the menus, tool bars and
// accelerator keys that carry the command. Every trigger runs the command through the route, which
// refuses a disabled command, and the actions show what the route's update handlers answer.
#include "platform/CommandRouting.h"
#include "platform/ResourceModule.h"

#include <QObject>

#include <functional>
#include <map>
#include <utility>

class QAction;
class QMenu;
class QShortcut;
class QToolBar;
class QWidget;

namespace tw {

// The menu item that stands for the recent-file list, and the commands of its entries.
constexpr uint32_t kRecentFileFirst = 57616;
constexpr uint32_t kRecentFileCount = 16;

class CommandActions : public QObject {
    Q_OBJECT
public:
    using RouteSource = std::function<CommandRoute()>;
    using RecentFileSource = std::function<QStringList()>;
    using CommandFilter = std::function<bool(uint32_t id)>;

    // The route is asked anew for every command: it follows the active window.
    CommandActions(QWidget* window, RouteSource route);
    ~CommandActions() override;

    // The action of a command, made on first use with the module's picture and prompt.
    QAction* Action(uint32_t id);
    // Fills a menu with the nodes. Each popup's items are updated before it shows; the recent-file
    // item becomes the list of recent files.
    void FillMenu(QMenu* menu, const std::vector<MenuNode>& nodes);
    void AddButtons(QToolBar* bar, const ToolBarLayout& layout);
    // Replaces the accelerator keys of the window.
    void SetAccelerators(const std::vector<Accelerator>& keys);
    void SetRecentFileSource(RecentFileSource source) { recentFiles_ = std::move(source); }
    // Asked before a command runs; a command it refuses is dropped without effect.
    void SetCommandFilter(CommandFilter filter) { filter_ = std::move(filter); }

    // Applies the route's answers to every action, or to the actions of one menu.
    void UpdateAll();
    void UpdateMenu(QMenu* menu);
    // Runs the command when the filter lets it through and the route has it enabled; true when a
    // handler ran.
    bool Run(uint32_t id);

    // The status-bar prompt and the tool tip of a command, from its module string "prompt\ntip".
    static QString Prompt(uint32_t id);
    static QString ToolTip(uint32_t id);
    // What the status bar shows while no command is pointed at.
    static QString IdleText();
    // The command an action of these carries; 0 for any other action (a separator, a control).
    static uint32_t CommandOf(const QAction* action);

private:
    void Apply(QAction* action, const CommandUpdate& update);
    void FillRecentFiles(QMenu* menu, QAction* placeholder);

    QWidget* window_;
    RouteSource route_;
    RecentFileSource recentFiles_;
    CommandFilter filter_;
    std::map<uint32_t, QAction*> actions_;
    std::map<QAction*, QString> captions_; // the text each action had before an update changed it
    std::map<QAction*, std::pair<QString, QString>> tips_; // its own prompt and tool tip
    std::vector<QShortcut*> shortcuts_;
};

// Fills a context menu with the items, each carrying its command. An item is greyed when whoever shows
// the menu greys it or the route has the command disabled, and checked when the route checks it.
void FillContextMenu(QMenu& menu, const std::vector<MenuNode>& items, const CommandRoute& route);

} // namespace tw
