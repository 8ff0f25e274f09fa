/*
 * Checks the tip window's size and place, its timed showing and hiding, and its painting, against
 * a real host widget. The layout tests set a text and an anchor and call ComputeWindowRect, which
 * yields the rectangle without any waiting. The timed tests place the cursor, arm a hot rectangle
 * in the host's client coordinates and let the event loop run in qWait, where the tip shows or
 * hides by itself.
 */
#include "ui/TipWnd.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class TipWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 300);
        host.move(100, 100);
        host.show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without an
        // exposed host and a popup.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        ASSERT_EQ(tip.CreatePopup(&host), 1);
    }
    void PointAt(QPoint client) { QCursor::setPos(host.mapToGlobal(client)); }
    QRect WorkArea() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Lays out a one-line tip to learn the line height. It overwrites the text and the anchor, so
    // callers set their own afterwards.
    int32_t LineHeight()
    {
        tip.SetText("x");
        tip.SetAnchor({10, 10});
        tip.ComputeWindowRect();
        return tip.GetLineHeight();
    }

    // Declared before the tip, so it is destroyed after it: the host outlives the tip made for it.
    QWidget host;
    CTipWnd tip;
};

TEST_F(TipWndTest, ANullHostMakesNoPopup)
{
    CTipWnd lone;
    EXPECT_EQ(lone.CreatePopup(nullptr), 0);
    lone.HideTip(); // harmless without a window
    lone.ArmForRect({0, 0, 10, 10});
    EXPECT_FALSE(lone.Exists());
}

TEST_F(TipWndTest, ShowsAfterTheDelayWhileThePointerRestsAndHidesWhenItLeaves)
{
    tip.SetText("hello\tworld");
    EXPECT_EQ(tip.GetText(), QStringLiteral("hello world"));
    PointAt({50, 50});
    tip.ArmForRect({40, 40, 80, 80});
    QTest::qWait(100);
    EXPECT_FALSE(tip.IsShown());
    // Arming the same rectangle again does not restart the delay.
    tip.ArmForRect({40, 40, 80, 80});
    // At the check below 300 ms have passed since the first arming but only 200 ms since the
    // second.
    QTest::qWait(200);
    EXPECT_TRUE(tip.IsShown());
    EXPECT_TRUE(tip.GetWindow()->isVisible());
    const QPoint anchor = host.mapToGlobal(QPoint(50, 50));
    EXPECT_EQ(tip.GetWindowRect().top, anchor.y() + 20 - 2);
    PointAt({200, 200});
    // Nothing tells the tip that the pointer moved; it has to notice within this wait.
    QTest::qWait(250);
    EXPECT_FALSE(tip.IsShown());
    EXPECT_FALSE(tip.GetWindow()->isVisible());
    EXPECT_TRUE(tip.GetHotRect().IsEmpty());
}

TEST_F(TipWndTest, APointerThatLeftBeforeTheDelayShowsNothing)
{
    tip.SetText("text");
    PointAt({300, 250});
    tip.ArmForRect({40, 40, 80, 80});
    QTest::qWait(300);
    EXPECT_FALSE(tip.IsShown());
    // A tip that never showed keeps its hot rectangle, while one that was shown and then hidden
    // has it emptied.
    EXPECT_EQ(tip.GetHotRect(), (tw::Rect{40, 40, 80, 80}));
}

TEST_F(TipWndTest, TwelveLinesShowAsElevenWithTheLastCut)
{
    const int32_t line = LineHeight();
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += (i ? "\r\n" : "") + std::string("line");
    tip.SetText(text);
    tip.SetAnchor({10, 10});
    tip.ComputeWindowRect();
    // The twelfth line adds no height; the 4 is added to the lines whatever their number, as the
    // two-line case below shows.
    EXPECT_EQ(tip.GetWindowRect().Height(), 11 * line + 4);
    EXPECT_EQ(tip.GetCutLineHeight(), line);
    tip.SetText("a\r\nb");
    tip.ComputeWindowRect();
    EXPECT_EQ(tip.GetWindowRect().Height(), 2 * line + 4);
    // -1 means that no line is cut.
    EXPECT_EQ(tip.GetCutLineHeight(), -1);
}

TEST_F(TipWndTest, AWideLineWrapsWithinThreeHundredPixels)
{
    const int32_t line = LineHeight();
    // The expected number of lines is worked out from this font's widths, so it holds only while
    // the tip measures with the same family and size.
    QFont font(QStringLiteral("굴림"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    std::string text;
    while (metrics.horizontalAdvance(QString::fromStdString(text)) <= 620)
        text += "word ";
    const int32_t width = metrics.horizontalAdvance(QString::fromStdString(text));
    tip.SetText(text);
    tip.SetAnchor({10, 10});
    tip.ComputeWindowRect();
    // Rounds up to whole lines of 300 pixels: 640 gives 1 + 2 = 3, and an exact 900 gives 1 + 2 =
    // 3 as well, not 4.
    const int32_t lines = 1 + (width % 300 == 0 ? width / 300 - 1 : width / 300);
    EXPECT_EQ(tip.GetWindowRect().Width(), 304);
    EXPECT_EQ(tip.GetWindowRect().Height(), lines * line + 4);
}

TEST_F(TipWndTest, ATipBelowTheWorkAreaMovesUpAboveThePointer)
{
    const QRect area = WorkArea();
    const int32_t line = LineHeight();
    tip.SetText("one\r\ntwo\r\nthree");
    // Five pixels above the lower edge, three lines have no room below the pointer; the tip's
    // bottom then lies 20 above it.
    tip.SetAnchor({area.x() + 10, area.y() + area.height() - 5});
    tip.ComputeWindowRect();
    const tw::Rect r = tip.GetWindowRect();
    EXPECT_EQ(r.bottom, area.y() + area.height() - 5 - 20);
    EXPECT_EQ(r.Height(), 3 * line + 4);
    // At the right edge it moves left.
    tip.SetAnchor({area.x() + area.width() - 5, area.y() + 10});
    tip.ComputeWindowRect();
    // x + width is the edge just past the last pixel; QRect::right() would be one less.
    EXPECT_EQ(tip.GetWindowRect().right, area.x() + area.width());
}

TEST_F(TipWndTest, ThePointerOnTheTipHidesIt)
{
    tip.SetText("hover");
    PointAt({50, 50});
    tip.ArmForRect({40, 40, 80, 80});
    QTest::qWait(300);
    ASSERT_TRUE(tip.IsShown());
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The cursor still rests in the hot rectangle, so it is this event on the tip itself that
    // hides it, not the pointer leaving.
    QApplication::sendEvent(tip.GetWindow(), &move);
    EXPECT_FALSE(tip.IsShown());
}

TEST_F(TipWndTest, PaintsAPaleBoxWithABlackFrame)
{
    tip.SetText("painted");
    PointAt({50, 50});
    tip.ArmForRect({40, 40, 80, 80});
    QTest::qWait(300);
    ASSERT_TRUE(tip.IsShown());
    const QImage picture = tip.GetWindow()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::black));
    // One pixel in from the top and right edges: just inside the frame and clear of the text.
    EXPECT_EQ(picture.pixelColor(picture.width() - 2, 1), QColor(255, 255, 231));
    int inked = 0;
    for (int y = 2; y < picture.height() - 2; ++y)
        for (int x = 2; x < picture.width() - 2; ++x)
            inked += picture.pixelColor(x, y) != QColor(255, 255, 231);
    // The loop skips the frame and the pixel next to it, so what differs from the background is
    // the text.
    EXPECT_GT(inked, 10);
}

} // namespace
