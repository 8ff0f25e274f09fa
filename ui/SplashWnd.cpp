/*
 * Shows the start-up picture over a grab of the screen area it covers, and takes it down on a
 * timer, an input event or request. One global pointer names the live splash; the constructor sets
 * it, and both closing and destruction clear it. EnableSplashScreen(true) has to come before
 * ShowSplashScreen, since the flag starts as false. While shown, the window filters the
 * application's events, and all ways of closing meet in CloseSplash.
 */
#include "ui/SplashWnd.h"

#include "model/ProgramState.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

bool g_splashEnabled = false;
CSplashWnd* g_splash = nullptr;

} // namespace

void CSplashWnd::EnableSplashScreen(bool flag)
{
    g_splashEnabled = flag;
}

CSplashWnd* CSplashWnd::Instance()
{
    return g_splash;
}

// With a desktop of 1920 x 1080 at the origin the centre is (960, 540), and taking off 224 and 170
// puts the corner at (736, 370).
QRect CSplashWnd::WindowRect(const QRect& desktop)
{
    const int centreX = (desktop.left() + desktop.left() + desktop.width()) / 2;
    const int centreY = (desktop.top() + desktop.top() + desktop.height()) / 2;
    return {centreX - kWidth / 2, centreY - kHeight / 2, kWidth, kHeight};
}

void CSplashWnd::ShowSplashScreen(QWidget* parentFrame)
{
    if (!g_splashEnabled || g_splash)
        return;
    auto* splash = new CSplashWnd(parentFrame);
    if (!splash->Create()) {
        // The constructor has already set g_splash; deleting the object clears it, so a later call
        // can try again.
        delete splash;
        return;
    }
    // Paints at once, since start-up may be busy for a while before the event loop delivers a
    // paint event.
    splash->repaint();
}

void CSplashWnd::HideSplashScreen()
{
    if (g_splash)
        g_splash->CloseSplash();
}

bool CSplashWnd::PreTranslateAppMessage(QEvent* event)
{
    if (!g_splash)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken here, a shortcut key becomes a plain key press, which the splash then uses up.
        event->accept();
        // The splash stays open here, so that it is still there to take the key press that
        // follows.
        return true;
    case QEvent::KeyPress: break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress: {
        const Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
        // Other buttons, such as the side buttons, pass through and leave the splash open.
        if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
            return false;
        break;
    }
    default: return false;
    }
    g_splash->CloseSplash();
    return true;
}

CSplashWnd::CSplashWnd(QWidget* parentFrame) : QWidget(parentFrame, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    g_splash = this;
    setAttribute(Qt::WA_DeleteOnClose);
}

CSplashWnd::~CSplashWnd()
{
    // CloseSplash clears the pointer before the window is destroyed, so by now it may name a newer
    // splash, which must stay registered. A splash destroyed along with its parent still clears
    // itself here.
    if (g_splash == this)
        g_splash = nullptr;
    qApp->removeEventFilter(this);
}

bool CSplashWnd::Create()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    // A missing or unreadable picture leaves only the captured desktop: nothing seems to change.
    picture_ = QImage(Program().g_installDir + QStringLiteral("splash.png"));
    windowRect_ = WindowRect(screen->geometry());
    // The grab must come before show(), or the copy would contain the splash itself.
    background_ = screen->grabWindow(0, windowRect_.x(), windowRect_.y(), kWidth, kHeight);
    setFixedSize(kWidth, kHeight);
    move(windowRect_.topLeft());
    show();
    qApp->installEventFilter(this);
    timer_.start(kLifetimeMs, this);
    return true;
}

void CSplashWnd::CloseSplash()
{
    timer_.stop();
    qApp->removeEventFilter(this);
    // Cleared before close(), so that from here on no event is offered to a splash that is going
    // away.
    if (g_splash == this)
        g_splash = nullptr;
    // Read before close(), after which this object must not be relied on.
    QWidget* owner = parentWidget();
    close(); // deletes the window
    if (owner)
        owner->update();
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!background_.isNull())
        painter.drawPixmap(0, 0, background_);
    if (!picture_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, kWidth, kHeight), picture_);
    }
}

void CSplashWnd::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_.timerId())
        CloseSplash();
    else
        QWidget::timerEvent(event);
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event)
{
    // Only what reaches a window counts once, not each widget the event passes on its way up.
    if (watched->isWidgetType() && PreTranslateAppMessage(event))
        return true;
    return QWidget::eventFilter(watched, event);
}
