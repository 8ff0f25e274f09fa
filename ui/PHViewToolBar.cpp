#include "ui/PHViewToolBar.h"

#include "app/ChildFrame.h"
#include "app/LoomworkView.h"
#include "app/MainFrame.h"
#include "model/CommandIds.h"
#include "platform/CommandActions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace {


// The zooms of the box's list; "100%" is chosen at first.
const char* const kZoomChoices[] = {"400%", "200%", "100%", "66%", "50%", "33%"};
constexpr int kFirstChoice = 2;

} // namespace

CPHViewToolBar::CPHViewToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent) {}

void CPHViewToolBar::LoadButtons(tw::CommandActions& actions, const tw::ToolBarLayout& layout)
{
    actions.AddButtons(this, layout);
    if (std::find(layout.commands.begin(), layout.commands.end(), ID_ZOOM_BOX) == layout.commands.end())
        return;
    QAction* zoom = actions.Action(ID_ZOOM_BOX);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setEditable(true);
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    zoomBox_->setCompleter(nullptr); // a typed "5" is 5, not the listed "50%"
    zoomBox_->setFixedWidth(kZoomBoxWidth);
    zoomBox_->setToolTip(zoom->toolTip());
    for (const char* choice : kZoomChoices)
        zoomBox_->addItem(QString::fromLatin1(choice));
    zoomBox_->setCurrentIndex(kFirstChoice);
    // Enter in the box and a choice from its list both run the zoom command, which reads the box.
    auto apply = [&actions] { actions.Run(ID_ZOOM_BOX); };
    connect(zoomBox_->lineEdit(), &QLineEdit::returnPressed, this, apply);
    connect(zoomBox_, &QComboBox::activated, this, apply);
    // The box is usable while its command is.
    zoomBox_->setEnabled(zoom->isEnabled());
    connect(zoom, &QAction::changed, zoomBox_, [box = zoomBox_, zoom] { box->setEnabled(zoom->isEnabled()); });
    insertWidget(zoom, zoomBox_);
    removeAction(zoom);
}

void CPHViewToolBar::SetZoomText(const QString& text)
{
    if (!zoomBox_)
        return;
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    zoomBox_->setEditText(digits);
    // Only the box's own keyboard goes back: a zoom made while typing elsewhere leaves that alone.
    const QWidget* focus = QApplication::focusWidget();
    if (digits.size() == text.size() || !focus || (focus != zoomBox_ && !zoomBox_->isAncestorOf(focus)))
        return;
    auto* main = dynamic_cast<CMainFrame*>(window());
    CChildFrame* child = main ? main->ActiveChild() : nullptr;
    if (CLoomworkView* view = child ? child->GetMapView() : nullptr)
        view->setFocus(Qt::OtherFocusReason);
    else
        window()->setFocus(Qt::OtherFocusReason);
}
