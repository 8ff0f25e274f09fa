#pragma once
// The tabbed document area of the main window: every document window is a tab, tabs live in groups
// shown side by side or one above the other, and a tab moves between groups. One tab of one group is
// the active document window.
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <vector>

class QSplitter;
class QTabWidget;

namespace tw {

class DocumentTabArea : public QWidget {
    Q_OBJECT
public:
    // What the active tab may do with its groups, as the tab context menu asks.
    enum GroupCommand { NewVerticalGroup = 1, NewHorizontalGroup = 2, MoveToPreviousGroup = 4, MoveToNextGroup = 8 };

    explicit DocumentTabArea(QWidget* parent = nullptr);
    ~DocumentTabArea() override;

    // Adds a window as a tab of the active group and makes it active.
    void AddDocument(QWidget* page, const QString& label);
    // Takes the window out of its group (an emptied group goes away); the caller disposes of it.
    void RemoveDocument(QWidget* page);
    void Activate(QWidget* page);
    QWidget* ActiveDocument() const;
    // Group by group, each in its tab order.
    std::vector<QWidget*> Documents() const;

    void SetLabel(QWidget* page, const QString& label);
    QString Label(QWidget* page) const;
    void SetToolTip(QWidget* page, const QString& tip);

    int GroupCount() const { return int(groups_.size()); }
    int GroupOf(QWidget* page) const;
    // GroupCommand bits allowed for the active window.
    int AllowedGroupCommands() const;
    // Moves the active window into a new group beside (vertical) or below the others; false when
    // that is not allowed.
    bool NewGroup(bool vertical);
    bool MoveToGroup(bool next);
    // Gives every window of the list a group of its own, side by side, of equal widths.
    void ArrangeSideBySide(const std::vector<QWidget*>& pages);
    // Every window back into the first group, the active one staying active.
    void GatherIntoOneGroup();

    // The label area of a window's tab and the window whose tab lies under a point, both in the
    // coordinates of the given widget.
    QRect TabLabelRect(QWidget* page, const QWidget* coordinates) const;
    QWidget* PageAtTab(QPoint point, const QWidget* coordinates) const;
    // The active tab's rectangle in the first visible group, in the coordinates given.
    QRect ActiveTabRectOfFirstGroup(const QWidget* coordinates) const;

signals:
    void ActiveDocumentChanged(QWidget* page);
    void TabContextMenuRequested(QWidget* page, QPoint globalPosition, int allowedCommands);
    void CloseRequested(QWidget* page);

private:
    QTabWidget* NewTabGroup();
    QTabWidget* GroupWidgetOf(QWidget* page) const;
    void MovePage(QWidget* page, QTabWidget* to);
    void DropEmptyGroups();
    void SetActiveGroup(QTabWidget* group);
    void OnFocusChanged(QWidget* now);

    QSplitter* splitter_;
    std::vector<QTabWidget*> groups_;
    QTabWidget* activeGroup_ = nullptr;
    QWidget* lastActive_ = nullptr;
    QMetaObject::Connection focusWatch_;
};

} // namespace tw
