// The windows the sheet and its labels get from their view: the in-place editor's window and the tip.
#include "undo/UndoTestSupport.h"

#include "ui/LabelEditWindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

struct EditWindow : UndoFixture {
    // Starts typing a new child of the central topic in the host window.
    CTextLabel* StartChild(QWidget& host)
    {
        view.window = &host;
        SelectOnly(NewMap());
        EXPECT_EQ(sheet.InsertTopic(1), 1);
        return Program().g_editingLabel;
    }
    void TearDown() override
    {
        view.window = nullptr;
        UndoFixture::TearDown();
    }
};

TEST_F(EditWindow, AnEditorWhoseViewWindowGoesIsNoLongerOpen)
{
    auto host = std::make_unique<QWidget>();
    CTextLabel* label = StartChild(*host);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->editor.IsOpen());
    ASSERT_NE(EditWindowOf(label->editor), nullptr);

    host.reset();
    view.window = nullptr;
    EXPECT_FALSE(label->editor.IsOpen());
    EXPECT_EQ(label->editor.window, nullptr);
    // Nothing is left to close or to read the text from.
    label->Cancel();
    EXPECT_EQ(label->editor.WindowText(), label->editor.text);
    Program().g_editingLabel = nullptr;
}

TEST_F(EditWindow, AClosedEditorWindowNoLongerReachesItsLabel)
{
    QWidget host;
    CTextLabel* label = StartChild(host);
    ASSERT_NE(label, nullptr);
    const QPointer<CLabelEditWindow> closed = EditWindowOf(label->editor);
    ASSERT_FALSE(closed.isNull());

    // Left without text, the new topic and its label go with the commit; the window lingers until
    // its deletion comes round.
    label->CommitEdit(1);
    ASSERT_EQ(sheet.topics.GetSize(), 1);
    ASSERT_FALSE(closed.isNull());
    EXPECT_FALSE(closed->isVisible());
    QTest::keyClick(closed.data(), Qt::Key_Return);
    QTest::keyClicks(closed.data(), QStringLiteral("late"));
    QTest::keyClick(closed.data(), Qt::Key_Escape);
    EXPECT_EQ(Program().g_editingLabel, nullptr);
    EXPECT_EQ(sheet.topics.GetSize(), 1);
    EXPECT_TRUE(sheet.undoSteps.IsEmpty());

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
}

TEST_F(EditWindow, TheSheetGetsItsTipFromAViewWithAWindow)
{
    QWidget host;
    ASSERT_EQ(sheet.AttachView(&view, 1, 1), 1);
    EXPECT_EQ(sheet.tip, nullptr) << "a view without a window has no tip to give";

    view.window = &host;
    ASSERT_EQ(sheet.AttachView(&view, 1, 1), 1);
    ASSERT_NE(sheet.tip, nullptr);
    EXPECT_TRUE(sheet.tip->Exists());
    TipPopup* first = sheet.tip.get();
    ASSERT_EQ(sheet.AttachView(&view, 1, 1), 1);
    EXPECT_EQ(sheet.tip.get(), first) << "a tip that still has its window is kept";
}

} // namespace
