/*
 * Turns pointer and key input over a set of cells into one hot cell and a choice, and runs the
 * popup around them. Subclasses supply the cell count, rectangles and which cells can be chosen;
 * the input handlers find a cell through these and pass its index to OnSendCommand. The popup
 * holds the bar as a widget action, and the bar finds its popup again through window(). The bar's
 * in-command flag decides whether a hidden popup is deleted or kept, so it has to be set or
 * cleared before the popup hides.
 */
#include "ui/PickerBar.h"

#include "ui/HColorBar.h"
#include "ui/HColorMenuButton.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>

#include <algorithm>
#include <vector>

CPickerBar::CPickerBar(QWidget* parent) : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is held, and the hot cell would not
    // follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// A cell that cannot be chosen gives -1, just as a gap does, so it neither lights up nor takes a
// click.
int CPickerBar::CellAt(const QPoint& point) const
{
    for (int i = 0; i < CellCount(); ++i)
        if (IsChoosable(i) && CellRect(i).contains(point))
            return i;
    return -1;
}

void CPickerBar::SetHotCell(int index)
{
    if (index == hot_)
        return;
    hot_ = index;
    update();
}

void CPickerBar::mousePressEvent(QMouseEvent* event)
{
    // A cell acts on release; a press elsewhere is the popup's.
    if (CellAt(event->position().toPoint()) < 0)
        QWidget::mousePressEvent(event);
}

void CPickerBar::mouseReleaseEvent(QMouseEvent* event)
{
    // Nothing is remembered from the press: the cell under the release is chosen, even if the
    // press was on another.
    const int index = CellAt(event->position().toPoint());
    if (index < 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    OnSendCommand(index);
}

void CPickerBar::mouseMoveEvent(QMouseEvent* event)
{
    SetHotCell(CellAt(event->position().toPoint()));
}

void CPickerBar::leaveEvent(QEvent*)
{
    SetHotCell(-1);
}

void CPickerBar::MoveHot(int key)
{
    std::vector<int> choosable;
    for (int i = 0; i < CellCount(); ++i)
        if (IsChoosable(i))
            choosable.push_back(i);
    if (choosable.empty())
        return;
    const auto at = std::find(choosable.begin(), choosable.end(), hot_);
    // With no hot cell, or one that can no longer be chosen, whichever arrow was pressed starts at
    // the first choosable cell.
    if (at == choosable.end()) {
        SetHotCell(choosable.front());
        return;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        const auto pos = at - choosable.begin();
        const auto count = std::ptrdiff_t(choosable.size());
        // Adding count - 1 steps back without going negative: of 5 cells, Left from 0 gives 4 % 5
        // = 4, and Right from 4 gives 5 % 5 = 0.
        SetHotCell(choosable[size_t((pos + (key == Qt::Key_Right ? 1 : count - 1)) % count)]);
        return;
    }
    // Up and down go to the nearest cell of the line above or below, by the middle of the cell.
    const QRect from = CellRect(hot_);
    int best = -1;
    int bestDistance = 0;
    for (const int i : choosable) {
        const QRect to = CellRect(i);
        const bool ahead = key == Qt::Key_Down ? to.top() > from.top() : to.top() < from.top();
        if (!ahead)
            continue;
        // The factor makes the nearer line win while sideways offsets stay below 1000: 18 down and
        // 40 across scores 18040, ahead of 36 straight down at 36000. A tie keeps the lower index.
        const int distance = std::abs(to.top() - from.top()) * 1000 + std::abs(to.center().x() - from.center().x());
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best >= 0)
        SetHotCell(best);
}

void CPickerBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        MoveHot(event->key());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (hot_ >= 0)
            OnSendCommand(hot_);
        return;
    case Qt::Key_Escape:
        ClosePopup();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// The flag is cleared first because hideEvent reads it; left set, it would keep the popup alive.
void CPickerBar::ClosePopup()
{
    inCommand_ = false;
    if (auto* popup = qobject_cast<CHColorPopup*>(window()))
        popup->Dismiss();
}

// hide() runs hideEvent at once, so the flag must already be set for the popup to outlast the
// dialog.
void CPickerBar::HidePopup()
{
    inCommand_ = true;
    if (auto* popup = qobject_cast<QMenu*>(window()))
        popup->hide();
}

CHColorPopup::CHColorPopup(QWidget* parent) : QMenu(parent)
{
    // The press that closes the popup goes nowhere else.
    setAttribute(Qt::WA_NoMouseReplay);
}

CTearOffHandle::CTearOffHandle(std::function<void(QPoint at)> tearOff, QWidget* parent)
    : QWidget(parent), tearOff_(std::move(tearOff))
{
    setCursor(Qt::SizeAllCursor);
}

QSize CTearOffHandle::sizeHint() const
{
    return {kHeight * 4, kHeight};
}

void CTearOffHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(underMouse() ? QPalette::Midlight : QPalette::Window));
    QPen dashes(palette().color(QPalette::Dark), 1, Qt::DashLine);
    painter.setPen(dashes);
    const int middle = height() / 2;
    painter.drawLine(2, middle, width() - 3, middle);
}

void CTearOffHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && tearOff_)
        tearOff_(event->globalPosition().toPoint());
}

CHColorBar* CHColorPopup::CreateTearOffBar(QMainWindow& frame, int id, const QString& name)
{
    auto* button = qobject_cast<CHColorMenuButton*>(parentWidget());
    auto* source = qobject_cast<CHColorBar*>(bar_);
    if (!button || !source)
        return nullptr;
    auto* bar = new CHColorBar(*source, button->CommandId());
    HostTornOffBar(frame, bar, id, name);
    return bar;
}

void CHColorPopup::SetBar(QWidget* bar)
{
    clear(); // deletes the earlier bar's action, and with it that bar
    // The old handle went with its action, so the pointer must not stay. The tear-off handler has
    // to be set before this call for a handle to appear.
    handle_ = nullptr;
    if (tearOff_) {
        handle_ = new CTearOffHandle(tearOff_);
        auto* strip = new QWidgetAction(this);
        strip->setDefaultWidget(handle_);
        addAction(strip);
    }
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(bar);
    addAction(action);
    bar_ = bar;
}

// A visible popup is deleted through hideEvent; one already hidden gets no such event, so its
// deletion is scheduled here.
void CHColorPopup::Dismiss()
{
    if (isVisible())
        hide();
    else if (deleteOnHide_)
        deleteLater();
}

void CHColorPopup::hideEvent(QHideEvent* event)
{
    QMenu::hideEvent(event);
    const auto* bar = qobject_cast<CPickerBar*>(bar_);
    if (deleteOnHide_ && !(bar && bar->InCommand()))
        deleteLater();
}

CHColorPopup* OpenPickerPopup(QAbstractButton* button, CPickerBar* bar)
{
    auto* popup = new CHColorPopup(button);
    popup->SetDeleteOnHide(true);
    popup->SetBar(bar);
    // The keyboard returns on destruction rather than on hiding, so a popup hidden behind its
    // dialog does not pull the focus to the button.
    QObject::connect(popup, &QObject::destroyed, button, [button] { button->setFocus(Qt::PopupFocusReason); });
    popup->popup(button->mapToGlobal(button->rect().bottomLeft() + QPoint(0, 1)));
    bar->setFocus(Qt::PopupFocusReason);
    return popup;
}
