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


namespace {

// The zooms of the box's list; "100%" is chosen at first.
const char* const kZoomChoices[] = {"400%", "200%", "100%", "66%", "50%", "33%"};
constexpr int kFirstChoice = 2;
// The popups of the button menus that the level buttons drop down.
constexpr int kLevelDownMenu = 6;
constexpr int kLevelUpMenu = 7;

} // namespace

void CPHViewToolBar::OnReset(const std::vector<tw::MenuNode>& buttonMenus)
{
    zoomBox_ = nullptr;
    tw::CommandActions& actions = Actions();
    auto* box = new QComboBox;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr); // a typed "5" is 5, not the listed "50%"
    box->setFixedWidth(kZoomBoxWidth);
    for (const char* choice : kZoomChoices)
        box->addItem(QString::fromLatin1(choice));
    box->setCurrentIndex(kFirstChoice);
    // Enter in the box and a choice from its list both run the zoom command, which reads the box.
    auto apply = [&actions] { actions.Run(ID_ZOOM_BOX); };
    connect(box->lineEdit(), &QLineEdit::returnPressed, box, apply);
    connect(box, &QComboBox::activated, box, apply);
    if (ReplaceButton(ID_ZOOM_BOX, box)) {
        zoomBox_ = box;
        // The first choice is announced as a choice of the user's: the active view takes its zoom.
        apply();
    }
    ReplaceWithMenuButton(ID_SHOW_ONE_LEVEL, buttonMenus, kLevelDownMenu);
    ReplaceWithMenuButton(ID_HIDE_ONE_LEVEL, buttonMenus, kLevelUpMenu);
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
