// Scrolling the map view under a pointer that does not move: the hover mode and the indicator tip
// follow what comes to lie under the pointer, as a pointer move would.
#include "MapViewTestSupport.h"

#include "model/IndicatorIcon.h"
#include "model/ProgramState.h"
#include "sheet/MapSheet.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace apptest {
namespace {

constexpr int kScroll = 40; // pixels, at 100 %

class ScrollHover : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        for (QScrollBar* bar : view->findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Vertical)
                vBar = bar;
        ASSERT_NE(vBar, nullptr);
        ASSERT_LE(vBar->value() + kScroll, vBar->maximum());
        // The note's indicator picture comes from the installation.
        const QString icons = installDir + QStringLiteral("/Icons");
        ASSERT_TRUE(QDir(icons).mkpath(QStringLiteral(".")));
        ASSERT_TRUE(QFile::copy(StagedFile(QStringLiteral("Icons/note.emf")), icons + QStringLiteral("/note.emf")));
        topic = root->AddChildWithText("Budget", nullptr);
        ASSERT_NE(topic, nullptr);
        topic->note = "ask the bank";
        ASSERT_EQ(topic->UpdateNoteIndicator(), 1);
        topic->LayoutRect(topic->rect);
        view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
        note = topic->FindPart(KIND_NOTE_INDICATOR);
        ASSERT_NE(note, nullptr);
    }
    // Rests the pointer where the note indicator comes to lie once the view has scrolled down by so
    // many pixels.
    void RestAboveTheNote(int scroll)
    {
        QPoint at = ClientCentre(view, note);
        at.ry() -= scroll;
        QCursor::setPos(view->mapToGlobal(at));
        ASSERT_NE(view->GetViewMode(), VIEW_OVER_NOTE);
        ASSERT_EQ(sheet->tipIndicator, nullptr);
    }
    void ExpectOverTheNote(bool over)
    {
        EXPECT_EQ(view->GetViewMode() == VIEW_OVER_NOTE, over);
        EXPECT_EQ(sheet->tipIndicator, over ? note : nullptr);
    }

    QScrollBar* vBar = nullptr;
    CTopic* topic = nullptr;
    CMapObject* note = nullptr;
};

TEST_F(ScrollHover, ABarScrollBringsTheIndicatorUnderThePointerAndTakesItAway)
{
    RestAboveTheNote(kScroll);
    vBar->setValue(vBar->value() + kScroll);
    ExpectOverTheNote(true);
    vBar->setValue(vBar->value() - kScroll);
    ExpectOverTheNote(false);
}

TEST_F(ScrollHover, AWheelScrollReevaluatesTheHoverToo)
{
    // A notch down scrolls three lines.
    const int lines = 3 * vBar->singleStep();
    ASSERT_LE(vBar->value() + lines, vBar->maximum());
    RestAboveTheNote(lines);
    const int before = vBar->value();
    const QPoint pointer = view->mapFromGlobal(QCursor::pos());
    QWheelEvent wheel(QPointF(pointer), QPointF(QCursor::pos()), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    ASSERT_EQ(vBar->value(), before + lines);
    ExpectOverTheNote(true);
}

} // namespace
} // namespace apptest
