// A map whose central topic was deleted: the keys that start topics start a new central topic.
#include "ViewTestSupport.h"

#include "ui/LabelEditWindow.h"

#include <QImage>
#include <QKeyEvent>

namespace viewtest {
namespace {

class EmptyMap : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        view->SelectAndReveal(Root(), 0);
        QTest::keyClick(view, Qt::Key_Delete);
        ASSERT_TRUE(Sheet().topics.IsEmpty());
    }
    CLabelEditWindow* Editor() const
    {
        CTextLabel* label = Program().g_editingLabel;
        return label ? EditWindowOf(label->editor) : nullptr;
    }
};

TEST_F(EmptyMap, TypingStartsANewCentralTopicThatTakesChildren)
{
    QTest::keyClicks(view, QStringLiteral("new"));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_TRUE(view->rect().contains(Editor()->geometry().center())) << "in the middle of the view";
    QTest::keyClick(Editor(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_NE(Root(), nullptr);
    EXPECT_EQ(TextOf(Root()), "new");
    EXPECT_TRUE(IsSelected(Root()));

    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClicks(Editor(), QStringLiteral("child"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    ASSERT_EQ(Root()->children.GetSize(), 1);
    EXPECT_EQ(TextOf(Root()->ChildAt(0)), "child");

    // The new topic is drawn in its format: its box and its text, not a dark block.
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    const QImage shown = view->grab().toImage();
    const tw::Rect box = Root()->rect;
    const QPoint inside = ClientOf({box.left + box.Width() / 4, box.top + 3});
    EXPECT_EQ(QColor(shown.pixel(inside)).lightness(), 255) << "inside the box, above the text";
}

TEST_F(EmptyMap, EnterStartsOneTooAndEscapeLeavesTheMapEmpty)
{
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Program().g_editingLabel, nullptr);
    EXPECT_TRUE(Sheet().topics.IsEmpty());
    // Undo still brings the deleted central topic back.
    ASSERT_EQ(Sheet().UndoRedo(1), 1);
    EXPECT_EQ(Sheet().topics.GetSize(), 1);
    EXPECT_NE(Root(), nullptr);
}

} // namespace
} // namespace viewtest
