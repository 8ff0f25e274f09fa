/*
 * Checks the life of the splash window and the drawing of a hover link label. The fixture allows
 * the splash and shows a second window that counts the input reaching it. Tests then show the
 * splash through its static calls and watch Instance(), which is null whenever none is up. The
 * first press or key in the program closes the splash and is swallowed, the next one arrives as
 * usual, and without any input the splash goes away by itself.
 */
#include "AppTestSupport.h"

#include "model/ProgramState.h"
#include "ui/HoverLinkText.h"
#include "ui/SplashWnd.h"

#include <QFile>
#include <QPointer>
#include <QTest>

namespace apptest {
namespace {

// A window that counts the presses that reach it.
class PressTarget : public QWidget {
public:
    int presses = 0;
    int keys = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

class SplashWindow : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The program's folder ends with a slash, unlike the fixture's own installDir.
        Program().g_installDir = installDir + u'/';
        CSplashWnd::EnableSplashScreen(true);
        target.resize(200, 100);
        target.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    }
    void TearDown() override
    {
        // The splash and its permission are shared by the whole process, so both are undone here.
        // Otherwise a later test would start with a splash left over or allowed.
        CSplashWnd::HideSplashScreen();
        CSplashWnd::EnableSplashScreen(false);
        Flush();
        AppFixture::TearDown();
    }

    // Not part of SetUp, because one test needs the picture to be missing. QFile::copy doesn't
    // overwrite, so a second call in the same folder would fail.
    void StagePicture()
    {
        ASSERT_TRUE(QFile::copy(StagedFile(QStringLiteral("splash.png")), installDir + QStringLiteral("/splash.png")));
    }

    PressTarget target;
};

TEST(SplashPlace, OnADesktopOf1024By768TheSplashIsCentredByIntegerHalves)
{
    // A QRect made from two corners includes both, so this one is 449 wide and 341 high. Desktop
    // and window are halved separately, each rounding down: 512 - 224 = 288 and 384 - 170 = 214.
    // Halving the difference, 575 / 2, would give 287.
    EXPECT_EQ(CSplashWnd::WindowRect({0, 0, 1024, 768}), QRect(QPoint(288, 214), QPoint(736, 554)));
    // One more pixel each way changes nothing, as 1025 / 2 is still 512 and 769 / 2 still 384.
    EXPECT_EQ(CSplashWnd::WindowRect({0, 0, 1025, 769}).topLeft(), QPoint(288, 214));
}

TEST_F(SplashWindow, APressAnywhereClosesTheSplashAndIsUsedUp)
{
    StagePicture();
    CSplashWnd::ShowSplashScreen(nullptr);
    QPointer<CSplashWnd> splash = CSplashWnd::Instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->Picture().isNull());
    EXPECT_EQ(splash->size(), QSize(CSplashWnd::kWidth, CSplashWnd::kHeight));
    splash->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/splash-window.png"));

    // The click goes to the other window, not to the splash: a press anywhere in the program has
    // to close it.
    QTest::mouseClick(&target, Qt::LeftButton);
    EXPECT_EQ(target.presses, 0);
    EXPECT_EQ(CSplashWnd::Instance(), nullptr);
    // Instance() is cleared at once, but the window object is deleted only when events are
    // handled. The QPointer turns null at that moment.
    Flush();
    EXPECT_TRUE(splash.isNull());
    QTest::mouseClick(&target, Qt::LeftButton);
    EXPECT_EQ(target.presses, 1);
}

TEST_F(SplashWindow, ShowingWhileOneIsShownDoesNothing)
{
    StagePicture();
    CSplashWnd::ShowSplashScreen(nullptr);
    CSplashWnd* first = CSplashWnd::Instance();
    ASSERT_NE(first, nullptr);
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::Instance(), first);
}

// A missing picture file must not keep the splash from showing or from swallowing input, so the
// picture is deliberately not staged.
TEST_F(SplashWindow, WithoutItsPictureTheSplashStillUsesUpTheFirstKey)
{
    CSplashWnd::ShowSplashScreen(nullptr);
    ASSERT_NE(CSplashWnd::Instance(), nullptr);
    EXPECT_TRUE(CSplashWnd::Instance()->Picture().isNull());
    target.setFocus();
    QTest::keyClick(&target, Qt::Key_A);
    EXPECT_EQ(target.keys, 0);
    EXPECT_EQ(CSplashWnd::Instance(), nullptr);
    QTest::keyClick(&target, Qt::Key_A);
    EXPECT_EQ(target.keys, 1);
}

TEST_F(SplashWindow, NothingShowsWhenStartUpDidNotAllowIt)
{
    CSplashWnd::EnableSplashScreen(false);
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::Instance(), nullptr);
}

TEST_F(SplashWindow, TheSplashClosesByItself)
{
    CSplashWnd::ShowSplashScreen(nullptr);
    ASSERT_NE(CSplashWnd::Instance(), nullptr);
    // No input is sent; qWaitFor keeps the event loop running, for at most ten seconds, until the
    // splash has closed.
    EXPECT_TRUE(QTest::qWaitFor([] { return CSplashWnd::Instance() == nullptr; }, 10000));
}

TEST_F(SplashWindow, StartUpEndsWithTheSplashGone)
{
    Install();
    ASSERT_TRUE(Start());
    EXPECT_EQ(CSplashWnd::Instance(), nullptr);
}

TEST(HoverLinkText, DrawsItsTextInTheInterfaceFaceRegularOrBold)
{
    CHoverLinkText label;
    EXPECT_EQ(label.TextHeight(), 12);
    EXPECT_EQ(label.Weight(), 400);
    EXPECT_EQ(label.TextColor(), 0u);
    label.SetBold(1);
    EXPECT_EQ(label.Weight(), 700);
    label.SetBold(0);
    EXPECT_EQ(label.Weight(), 400);

    QWidget window;
    window.setStyleSheet(QStringLiteral("background: white"));
    window.resize(160, 40);
    auto* text = new CHoverLinkText(&window);
    text->setGeometry(4, 4, 150, 30);
    text->SetText(QStringLiteral("프리젠테이션"));
    text->SetBold(1);
    const QImage image = window.grab().toImage();
    image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/hover-link-text.png"));
    int dark = 0;
    // Counts dark pixels, each comparison adding 0 or 1. A lower bound is enough to prove that
    // text was drawn, as the exact shapes depend on the font rendering.
    for (int y = 4; y < 20; ++y)
        for (int x = 4; x < 100; ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20);
    // Nothing is drawn below the text's line.
    for (int x = 0; x < 160; ++x)
        EXPECT_EQ(image.pixelColor(x, 36), QColor(Qt::white)) << x;
}

} // namespace
} // namespace apptest
