/*
 * Keeps document pages as tabs of one or more QTabWidget groups inside a single splitter and
 * announces which page is active. The active page is the current tab of activeGroup_; lastActive_
 * holds the page last announced, and the paths that can change the active page compare against it
 * to avoid repeated signals. Clicks, focus changes and calls from outside all end in that
 * comparison. Moves between groups go through MovePage, which also drops groups left empty, so a
 * group pointer held across a move may no longer be in use.
 */
#include "platform/DocumentTabArea.h"

#include <QApplication>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tw {

DocumentTabArea::DocumentTabArea(QWidget* parent) : QWidget(parent), splitter_(new QSplitter(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    splitter_->setChildrenCollapsible(false);
    // One empty group exists from the start, so AddDocument has an active group. No signal goes
    // out, as the active page and lastActive_ are both null.
    SetActiveGroup(NewTabGroup());
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

// Members such as groups_ are destroyed before QWidget's destructor deletes the child groups, so a
// focus change at that point would search a dead vector.
DocumentTabArea::~DocumentTabArea()
{
    // The groups lose the focus while they go; by then this area is no longer one to tell.
    disconnect(focusWatch_);
}

QTabWidget* DocumentTabArea::NewTabGroup()
{
    auto* group = new QTabWidget(splitter_);
    group->setDocumentMode(true);
    group->setTabsClosable(true);
    group->setMovable(true);
    group->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Also fires when a first tab is added or the current one is removed. Groups other than the
    // active one stay silent, so filling a new group announces nothing until Activate.
    connect(group, &QTabWidget::currentChanged, this, [this, group] {
        if (group == activeGroup_ && ActiveDocument() != lastActive_) {
            lastActive_ = ActiveDocument();
            emit ActiveDocumentChanged(lastActive_);
        }
    });
    // Needed because a click on the tab already current in an inactive group does not raise
    // currentChanged.
    connect(group, &QTabWidget::tabBarClicked, this, [this, group](int) { SetActiveGroup(group); });
    connect(group, &QTabWidget::tabCloseRequested, this, [this, group](int index) {
        if (QWidget* page = group->widget(index))
            emit CloseRequested(page);
    });
    connect(group->tabBar(), &QWidget::customContextMenuRequested, this, [this, group](QPoint at) {
        const int index = group->tabBar()->tabAt(at);
        QWidget* page = group->widget(index);
        if (!page)
            return;
        // Comes before AllowedGroupCommands, which answers for the active group. Off the tabs
        // tabAt gives -1, widget(-1) is null and no menu is requested.
        Activate(page);
        emit TabContextMenuRequested(page, group->tabBar()->mapToGlobal(at), AllowedGroupCommands());
    });
    groups_.push_back(group);
    splitter_->addWidget(group);
    return group;
}

void DocumentTabArea::SetActiveGroup(QTabWidget* group)
{
    activeGroup_ = group;
    if (ActiveDocument() != lastActive_) {
        lastActive_ = ActiveDocument();
        emit ActiveDocumentChanged(lastActive_);
    }
}

void DocumentTabArea::OnFocusChanged(QWidget* now)
{
    // Climbs from the focused widget to the group around it. Membership in groups_ is tested
    // because a page may contain a QTabWidget of its own. Focus outside the groups, or none,
    // leaves the active group as it is.
    for (QWidget* w = now; w; w = w->parentWidget())
        if (auto* group = qobject_cast<QTabWidget*>(w); group && std::count(groups_.begin(), groups_.end(), group)) {
            if (group != activeGroup_)
                SetActiveGroup(group);
            return;
        }
}

void DocumentTabArea::AddDocument(QWidget* page, const QString& label)
{
    // In an empty group addTab makes the page current and currentChanged announces it, so Activate
    // finds nothing new. In a filled group the current tab stays until Activate switches it.
    // Either way there is one signal.
    activeGroup_->addTab(page, label);
    Activate(page);
}

void DocumentTabArea::RemoveDocument(QWidget* page)
{
    QTabWidget* group = GroupWidgetOf(page);
    if (!group)
        return;
    // removeTab does not delete the page; it is unparented below so that it cannot be destroyed
    // with the group. If this was the active group's last tab, listeners get null first and then
    // the page of the group that takes over.
    group->removeTab(group->indexOf(page));
    page->hide();
    page->setParent(nullptr);
    DropEmptyGroups();
    if (ActiveDocument() != lastActive_) {
        lastActive_ = ActiveDocument();
        emit ActiveDocumentChanged(lastActive_);
    }
}

void DocumentTabArea::DropEmptyGroups()
{
    // The last group stays even when empty: new windows go there.
    for (auto it = groups_.begin(); it != groups_.end() && groups_.size() > 1;) {
        if ((*it)->count() == 0) {
            QTabWidget* empty = *it;
            it = groups_.erase(it);
            if (activeGroup_ == empty)
                activeGroup_ = nullptr;
            // Deletion is deferred because this group may be the sender of the signal being
            // handled. Unparenting it takes it out of the splitter at once, so positions and
            // counts are right straight away.
            empty->deleteLater();
            empty->hide();
            empty->setParent(nullptr);
        } else {
            ++it;
        }
    }
    if (!activeGroup_)
        activeGroup_ = groups_.front();
}

void DocumentTabArea::Activate(QWidget* page)
{
    QTabWidget* group = GroupWidgetOf(page);
    if (!group)
        return;
    // Set before the tab switch so that the currentChanged handler accepts this group. The check
    // below covers a page that was already current there, for which Qt sends no signal.
    activeGroup_ = group;
    group->setCurrentWidget(page);
    if (page != lastActive_) {
        lastActive_ = page;
        emit ActiveDocumentChanged(page);
    }
}

QWidget* DocumentTabArea::ActiveDocument() const
{
    return activeGroup_ ? activeGroup_->currentWidget() : nullptr;
}

std::vector<QWidget*> DocumentTabArea::Documents() const
{
    std::vector<QWidget*> pages;
    for (int i = 0; i < splitter_->count(); ++i)
        if (auto* group = qobject_cast<QTabWidget*>(splitter_->widget(i)))
            for (int k = 0; k < group->count(); ++k)
                pages.push_back(group->widget(k));
    return pages;
}

QTabWidget* DocumentTabArea::GroupWidgetOf(QWidget* page) const
{
    for (QTabWidget* group : groups_)
        if (group->indexOf(page) >= 0)
            return group;
    return nullptr;
}

int DocumentTabArea::GroupOf(QWidget* page) const
{
    QTabWidget* group = GroupWidgetOf(page);
    return group ? splitter_->indexOf(group) : -1;
}

void DocumentTabArea::SetLabel(QWidget* page, const QString& label)
{
    if (QTabWidget* group = GroupWidgetOf(page))
        group->setTabText(group->indexOf(page), label);
}

QString DocumentTabArea::Label(QWidget* page) const
{
    QTabWidget* group = GroupWidgetOf(page);
    return group ? group->tabText(group->indexOf(page)) : QString();
}

void DocumentTabArea::SetToolTip(QWidget* page, const QString& tip)
{
    if (QTabWidget* group = GroupWidgetOf(page))
        group->setTabToolTip(group->indexOf(page), tip);
}

int DocumentTabArea::AllowedGroupCommands() const
{
    if (!activeGroup_ || activeGroup_->count() == 0)
        return 0;
    // With two groups side by side and the left one active with three tabs, the result is
    // NewVerticalGroup | MoveToNextGroup = 1 + 8 = 9. A single tab cannot start a new group, as
    // that would only empty its own.
    int allowed = 0;
    // Groups are either all side by side or all one above the other.
    if (activeGroup_->count() > 1) {
        if (groups_.size() == 1 || splitter_->orientation() == Qt::Horizontal)
            allowed |= NewVerticalGroup;
        if (groups_.size() == 1 || splitter_->orientation() == Qt::Vertical)
            allowed |= NewHorizontalGroup;
    }
    const int position = splitter_->indexOf(activeGroup_);
    if (position > 0)
        allowed |= MoveToPreviousGroup;
    if (position + 1 < splitter_->count())
        allowed |= MoveToNextGroup;
    return allowed;
}

bool DocumentTabArea::NewGroup(bool vertical)
{
    if (!(AllowedGroupCommands() & (vertical ? NewVerticalGroup : NewHorizontalGroup)))
        return false;
    QWidget* page = ActiveDocument();
    // Changes the direction only while there is one group; with more, the check above has required
    // it to match. The new group goes to the end of the splitter, not next to the active one.
    splitter_->setOrientation(vertical ? Qt::Horizontal : Qt::Vertical);
    QTabWidget* group = NewTabGroup();
    MovePage(page, group);
    return true;
}

bool DocumentTabArea::MoveToGroup(bool next)
{
    if (!(AllowedGroupCommands() & (next ? MoveToNextGroup : MoveToPreviousGroup)))
        return false;
    auto* target = qobject_cast<QTabWidget*>(splitter_->widget(splitter_->indexOf(activeGroup_) + (next ? 1 : -1)));
    MovePage(ActiveDocument(), target);
    return true;
}

void DocumentTabArea::MovePage(QWidget* page, QTabWidget* to)
{
    QTabWidget* from = GroupWidgetOf(page);
    const int index = from->indexOf(page);
    // Label and tip live in the tab, not the page, so they are read before removeTab discards
    // them.
    const QString label = from->tabText(index);
    const QString tip = from->tabToolTip(index);
    from->removeTab(index);
    to->addTab(page, label);
    to->setTabToolTip(to->indexOf(page), tip);
    page->show();
    // Must follow addTab: a newly made target is empty until then and would be dropped itself.
    DropEmptyGroups();
    lastActive_ = nullptr; // the same window, activated anew in its new group
    Activate(page);
}

void DocumentTabArea::ArrangeSideBySide(const std::vector<QWidget*>& pages)
{
    if (pages.empty())
        return;
    splitter_->setOrientation(Qt::Horizontal);
    QTabWidget* first = GroupWidgetOf(pages.front());
    for (size_t i = 0; i < pages.size(); ++i) {
        QTabWidget* group = i == 0 ? first : NewTabGroup();
        if (i > 0)
            MovePage(pages[i], group);
    }
    // Any other window of the first one's group moves on to keep one window per group.
    std::vector<QWidget*> others;
    // Collected first, because MovePage takes tabs out of the group being walked.
    for (int k = 0; k < first->count(); ++k)
        if (first->widget(k) != pages.front())
            others.push_back(first->widget(k));
    for (QWidget* other : others)
        MovePage(other, GroupWidgetOf(pages.back()));
    const int total = splitter_->width();
    const int count = splitter_->count();
    // Rounded up: 1000 pixels for 3 groups gives 333 + 1 = 334 each, and the splitter fits the
    // equal sizes to its real width.
    const int width = total / count + (total % count ? 1 : 0);
    splitter_->setSizes(QList<int>(count, width));
    Activate(pages.front());
}

void DocumentTabArea::GatherIntoOneGroup()
{
    if (groups_.size() < 2)
        return;
    // Remembered because each MovePage activates the page it moves. Documents() returns a copy, so
    // groups may vanish during the loop.
    QWidget* active = ActiveDocument();
    QTabWidget* first = groups_.front();
    for (QWidget* page : Documents())
        if (GroupWidgetOf(page) != first)
            MovePage(page, first);
    if (active)
        Activate(active);
}

QRect DocumentTabArea::TabLabelRect(QWidget* page, const QWidget* coordinates) const
{
    QTabWidget* group = GroupWidgetOf(page);
    if (!group)
        return {};
    QTabBar* bar = group->tabBar();
    const int index = group->indexOf(page);
    QRect r = bar->tabRect(index);
    // Leave out the close button's square at the tab's right.
    if (QWidget* button = bar->tabButton(index, QTabBar::RightSide))
        r.setRight(button->geometry().left() - 1);
    return QRect(coordinates->mapFromGlobal(bar->mapToGlobal(r.topLeft())), r.size());
}

QWidget* DocumentTabArea::PageAtTab(QPoint point, const QWidget* coordinates) const
{
    for (QTabWidget* group : groups_) {
        QTabBar* bar = group->tabBar();
        // A hidden bar still maps coordinates and could claim a point that shows something else.
        if (!bar->isVisible())
            continue;
        const QPoint local = bar->mapFromGlobal(coordinates->mapToGlobal(point));
        const int index = bar->tabAt(local);
        if (index >= 0)
            return group->widget(index);
    }
    return nullptr;
}

QRect DocumentTabArea::ActiveTabRectOfFirstGroup(const QWidget* coordinates) const
{
    for (int i = 0; i < splitter_->count(); ++i) {
        auto* group = qobject_cast<QTabWidget*>(splitter_->widget(i));
        if (!group || !group->isVisible() || group->count() == 0)
            continue;
        return TabLabelRect(group->currentWidget(), coordinates);
    }
    return {};
}

} // namespace tw
