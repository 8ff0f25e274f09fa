#pragma once
// The program's tool bars: each puts its layout's buttons on the bar and then replaces some of them, by
// command id, with richer controls (boxes, drop-down menus, colour buttons). A right click on the bar
// shows the menu of bars and panes.
#include "platform/ResourceModule.h"

#include <QMenu>
#include <QPointer>
#include <QToolBar>

#include <map>

namespace tw {
class CommandActions;
}

class CPHToolBar : public QToolBar {
    Q_OBJECT
public:
    // The drop-down menus of the tool-bar buttons.
    static constexpr uint32_t kButtonMenus = 142;
    // The context menus, and the one of the bars among them.
    static constexpr uint32_t kContextMenus = 156;
    static constexpr int kToolBarContextMenu = 9;

    CPHToolBar(const QString& title, QWidget* parent, tw::CommandActions& actions);

    // Puts the layout's buttons on the bar, then replaces the richer ones; again for a reset.
    void LoadButtons(const tw::ToolBarLayout& layout);
    // The control that stands in for a command's button; null when there is none.
    QWidget* ButtonWidget(uint32_t id) const;
    // The command a control stands in for; 0 when it is none of the bar's.
    uint32_t CommandOfControl(const QWidget* control) const;
    // The menu shown on the last right click, while it shows.
    QMenu* ContextMenu() const { return contextMenu_; }

protected:
    // Replaces buttons by command id after the layout's buttons are on the bar.
    virtual void OnReset(const std::vector<tw::MenuNode>& buttonMenus) = 0;
    // Puts the control in place of the command's button; false (and the control is deleted) when the
    // bar has no such button.
    bool ReplaceButton(uint32_t id, QWidget* control);
    // The command's button becomes a split button whose arrow drops down that popup of the button menus;
    // a missing popup leaves the button as it is.
    void ReplaceWithMenuButton(uint32_t id, const std::vector<tw::MenuNode>& buttonMenus, int popup);
    tw::CommandActions& Actions() { return actions_; }

    void contextMenuEvent(QContextMenuEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    tw::CommandActions& actions_;
    std::map<uint32_t, QWidget*> controls_;
    std::vector<QAction*> placed_; // the actions that hold the controls, which own them
    QPointer<QMenu> contextMenu_;
};

// The node bar: directions, alignment, sizes, order and location as drop-down menus.
class CPHObjectToolBar : public CPHToolBar {
    Q_OBJECT
public:
    using CPHToolBar::CPHToolBar;

protected:
    void OnReset(const std::vector<tw::MenuNode>& buttonMenus) override;
};

// The top-level popup of that place in a menu; null when the menu has no such popup.
const tw::MenuNode* MenuPopup(const std::vector<tw::MenuNode>& menu, int index);
