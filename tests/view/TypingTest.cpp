#include "ViewTestSupport.h"

#include "ui/LabelEditWindow.h"
#include "platform/TextCodec.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace viewtest {
namespace {

class Typing : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        view->SelectAndReveal(Root(), 0);
    }
    CLabelEditWindow* Editor() const
    {
        CTextLabel* label = Program().g_editingLabel;
        return label ? EditWindowOf(label->editor) : nullptr;
    }
    int32_t Children() { return Root()->children.GetSize(); }
};

TEST_F(Typing, TypedCharactersStartAChildTopicThatEnterCommits)
{
    const int32_t topics = Sheet().topics.GetSize();
    const int32_t steps = Sheet().undoSteps.GetSize();
    QTest::keyClicks(view, QStringLiteral("abc"));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("abc"));
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_EQ(Children(), 1);
    QTest::keyClick(Editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Program().g_editingLabel, nullptr);
    ASSERT_EQ(Children(), 1);
    CTopic* child = Root()->ChildAt(0);
    EXPECT_EQ(TextOf(child), "abc");
    EXPECT_EQ(Sheet().topics.GetSize(), topics + 1);
    EXPECT_GT(child->rect.Width(), 0);
    // The creation and its text are one step.
    EXPECT_EQ(Sheet().undoSteps.GetSize(), steps + 1);
    EXPECT_EQ(QApplication::focusWidget(), view);
}

TEST_F(Typing, ShiftOrCtrlEnterBreaksTheLineAndTabIsSwallowed)
{
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClicks(Editor(), QStringLiteral("one"));
    const int heightOneLine = Editor()->height();
    QTest::keyClick(Editor(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(Editor(), Qt::Key_Tab);
    QTest::keyClicks(Editor(), QStringLiteral("two"));
    QTest::keyClick(Editor(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(Editor(), QStringLiteral("three"));
    EXPECT_GT(Editor()->height(), heightOneLine);
    QTest::keyClick(Editor(), Qt::Key_Return);
    ASSERT_EQ(Children(), 1);
    EXPECT_EQ(TextOf(Root()->ChildAt(0)), "one\r\ntwo\r\nthree");
}

TEST_F(Typing, EscapeCancelsAndEmptyCommitDeletesTheNewTopic)
{
    const int32_t topics = Sheet().topics.GetSize();
    const int32_t steps = Sheet().undoSteps.GetSize();
    QTest::keyClicks(view, QStringLiteral("x"));
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Program().g_editingLabel, nullptr);
    EXPECT_EQ(Children(), 0);
    EXPECT_EQ(Sheet().topics.GetSize(), topics);

    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClick(Editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Children(), 0);
    EXPECT_EQ(Sheet().topics.GetSize(), topics);
    EXPECT_EQ(Sheet().undoSteps.GetSize(), steps);
    EXPECT_EQ(Program().g_pendingUndoStep, nullptr);
}

TEST_F(Typing, ZoomKeysZoomAndNothingSelectedTypesNothing)
{
    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_EQ(view->GetZoomX(), 110);
    QTest::keyClick(view, Qt::Key_Minus);
    EXPECT_EQ(view->GetZoomX(), 100);
    EXPECT_EQ(Program().g_editingLabel, nullptr);
    Sheet().ClearSelection();
    QTest::keyClicks(view, QStringLiteral("a"));
    EXPECT_EQ(Program().g_editingLabel, nullptr);
    EXPECT_EQ(Children(), 0);
}

TEST_F(Typing, AClickOnTheMapCommitsAndFocusLossCommits)
{
    QTest::keyClicks(view, QStringLiteral("q"));
    ASSERT_NE(Editor(), nullptr);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_EQ(Program().g_editingLabel, nullptr);
    ASSERT_EQ(Children(), 1);
    EXPECT_EQ(TextOf(Root()->ChildAt(0)), "q");

    view->SelectAndReveal(Root(), 0);
    QTest::keyClicks(view, QStringLiteral("w"));
    ASSERT_NE(Editor(), nullptr);
    QLineEdit elsewhere(frame.get());
    elsewhere.show();
    elsewhere.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Program().g_editingLabel, nullptr);
    EXPECT_EQ(Children(), 2);
}

TEST_F(Typing, InputMethodTextStartsATopicAndBecomesCp949)
{
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("한글"));
    QApplication::sendEvent(view, &composed);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->toPlainText(), QStringLiteral("한글"));
    // A character CP949 cannot hold is kept as "?".
    QKeyEvent thai(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u0E01"));
    QApplication::sendEvent(Editor(), &thai);
    QTest::keyClick(Editor(), Qt::Key_Return);
    ASSERT_EQ(Children(), 1);
    EXPECT_EQ(TextOf(Root()->ChildAt(0)), tw::ToAnsi(QStringLiteral("한글")) + "?");
}

TEST_F(Typing, F2OpensTheEditorOverTheTextWithAllOfItSelected)
{
    CTopic* child = AddChild(Root(), "hello");
    view->SelectAndReveal(child, 0);
    ASSERT_TRUE(Sheet().EditSelectedText());
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Id(), CLabelEditWindow::kExistingLabelId);
    EXPECT_EQ(Editor()->textCursor().selectedText(), QStringLiteral("hello"));
    QTest::keyClicks(Editor(), QStringLiteral("bye"));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_EQ(TextOf(child), "hello");
    ASSERT_TRUE(Sheet().EditSelectedText());
    QTest::keyClicks(Editor(), QStringLiteral("bye"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(TextOf(child), "bye");
}

TEST_F(Typing, TypingNearTheRightEdgeScrollsTheViewToKeepTheCaretInside)
{
    CTopic* child = AddChild(Root(), "edge");
    view->SelectAndReveal(child, 0);
    // Bring the topic close to the right edge of the window.
    const QPoint at = CentreOf(child);
    view->ScrollByDelta(at.x() - (view->width() - 60), 0, 1);
    const int32_t before = view->GetHScrollPos();
    ASSERT_TRUE(Sheet().EditSelectedText());
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClick(Editor(), Qt::Key_End);
    QTest::keyClicks(Editor(), QStringLiteral("wwwwwwwwwwwwwwwwwwww"));
    EXPECT_GT(view->GetHScrollPos(), before);
    const QRect caret = Editor()->cursorRect();
    const int caretX = Editor()->geometry().left() + caret.x();
    EXPECT_LE(caretX, view->width() - 30);
    QTest::keyClick(Editor(), Qt::Key_Escape);
}

} // namespace
} // namespace viewtest
