#pragma once
// The splash window: while the program starts, the installation's "splash.png" in the middle of the
// screen, drawn over a copy of the desktop it covers so a picture with transparent parts looks cut to
// its shape. It closes after 1.5 seconds, at the first key or mouse-button press anywhere in the
// program (which it uses up), or when start-up ends, whichever comes first. There is at most one.
#include <QBasicTimer>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 449;
    static constexpr int kHeight = 341;
    static constexpr int kLifetimeMs = 1500;

    // Whether start-up shows the splash at all.
    static void EnableSplashScreen(bool flag);
    // Shows the splash unless it is not enabled or one is shown already.
    static void ShowSplashScreen(QWidget* parentFrame);
    static void HideSplashScreen();
    // Offered every event of the program first: true when the splash used it up.
    static bool PreTranslateAppMessage(QEvent* event);
    // The splash shown now, or null.
    static CSplashWnd* Instance();
    // The splash's screen rectangle on a desktop of that geometry: centred, by integer halves.
    static QRect WindowRect(const QRect& desktop);

    ~CSplashWnd() override;
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CSplashWnd(QWidget* parentFrame);
    bool Create();
    void CloseSplash();

    QPixmap background_; // the desktop beneath the window when it was made
    QImage picture_;     // null when the file is missing or unreadable
    QRect windowRect_;
    QBasicTimer timer_;
};
