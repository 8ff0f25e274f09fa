#include "AppTestSupport.h"

#include "app/ChildFrame.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "ui/LabelEditWindow.h"
#include "model/TextLabel.h"
#include "model/Topic.h"

#include <QCoreApplication>
#include <QTest>

namespace apptest {
namespace {

using MapEditingScreenshot = AppFixture;

// A map being edited in the main window: a few branches, one selected, and a new topic's text being
// typed in place. Saved as "map-editing.png" beside the test program for review.
TEST_F(MapEditingScreenshot, TheMainWindowShowsAMapBeingEdited)
{
    Install();
    SetStartTip(7);
    AcceptStartOffer();
    ASSERT_TRUE(Start());
    Frame()->resize(1280, 800);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    Flush();
    ASSERT_NE(Frame()->ActiveChild(), nullptr);
    CLoomworkView* view = Frame()->ActiveChild()->GetMapView();
    CLoomworkDoc* document = view->GetDocument();
    auto* root = static_cast<CTopic*>(document->sheet.GetRootTopic(0));
    ASSERT_NE(root, nullptr);
    const char* const branches[] = {"Plan", "Budget", "People", "Schedule"};
    std::vector<CTopic*> children;
    for (const char* text : branches)
        children.push_back(root->AddChildWithText(text, nullptr));
    children[0]->AddChildWithText("Goals", nullptr);
    children[0]->AddChildWithText("Risks", nullptr);
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);

    view->setFocus();
    view->SelectAndReveal(children[1], 0);
    QTest::keyClicks(view, QStringLiteral("Costs"));
    ASSERT_NE(Program().g_editingLabel, nullptr);
    CLabelEditWindow* editor = EditWindowOf(Program().g_editingLabel->editor);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Costs"));
    Flush();

    const QImage picture = Frame()->grab().toImage();
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/map-editing.png");
    ASSERT_TRUE(picture.save(file));

    // The editor sits over the map inside the view.
    const QRect inView = QRect(editor->mapTo(Frame(), QPoint(0, 0)), editor->size());
    EXPECT_TRUE(QRect(view->mapTo(Frame(), QPoint(0, 0)), view->size()).contains(inView));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(children[1]->children.GetSize(), 1);
}

} // namespace
} // namespace apptest
