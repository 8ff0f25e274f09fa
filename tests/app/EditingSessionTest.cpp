// One editing session from start to finish through the program's own windows: a new map is built with
// keys and commands, changed, undone and redone, saved, closed and opened again.
#include "AppTestSupport.h"

#include "app/ChildFrame.h"
#include "app/DocTemplate.h"
#include "app/LoomworkDoc.h"
#include "app/LoomworkView.h"
#include "model/LabelEditWindow.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/CommandActions.h"
#include "support/TopicTexts.h"

#include <QFileInfo>
#include <QTest>

namespace apptest {
namespace {

CTopic* ChildNamed(const CTopic* topic, const std::string& text)
{
    for (void* entry : topic->children)
        if (TextOf(static_cast<CTopic*>(entry)) == text)
            return static_cast<CTopic*>(entry);
    return nullptr;
}

class EditingSession : public AppFixture {
protected:
    // Types the text into the editor a new topic opened and ends it with Enter, as the user does.
    void TypeNewTopic(const char* text)
    {
        ASSERT_NE(Program().g_editingLabel, nullptr);
        CLabelEditWindow* editor = Program().g_editingLabel->editor.window.data();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QString::fromLatin1(text));
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_EQ(Program().g_editingLabel, nullptr);
    }

    QPoint ClientCentre(CLoomworkView* view, const CMapObject* object)
    {
        tw::Point p = object->rect.CenterPoint();
        view->MapPointToClient(p);
        return {p.x, p.y};
    }

    void Click(CLoomworkView* view, const CMapObject* object)
    {
        QTest::mouseClick(view, Qt::LeftButton, {}, ClientCentre(view, object));
    }

    bool Run(uint32_t id) { return Frame()->Actions().Run(id); }
};

TEST_F(EditingSession, AMapBuiltByKeysAndCommandsSurvivesSavingAndOpening)
{
    Install();
    ASSERT_TRUE(Start());
    Frame()->resize(1280, 800);
    Frame()->show();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    CLoomworkDoc* document = Frame()->NewMap();
    ASSERT_NE(document, nullptr);
    CLoomworkView* view = document->FindMapView();
    ASSERT_NE(view, nullptr);
    Flush();
    view->setFocus();
    CMapSheet& sheet = document->sheet;
    auto* root = static_cast<CTopic*>(sheet.GetRootTopic(0));
    ASSERT_NE(root, nullptr);
    const std::string rootText = TextOf(root);

    // Enter makes a child of the selected topic, Insert a sibling; each is typed in place.
    Click(view, root);
    ASSERT_TRUE(root->IsSelected());
    QTest::keyClick(view, Qt::Key_Return);
    TypeNewTopic("Plan");
    CTopic* plan = ChildNamed(root, "Plan");
    ASSERT_NE(plan, nullptr);
    Click(view, plan);
    QTest::keyClick(view, Qt::Key_Insert);
    TypeNewTopic("Budget");
    // The commands do the same from the menus.
    CTopic* budget = ChildNamed(root, "Budget");
    ASSERT_NE(budget, nullptr);
    Click(view, budget);
    ASSERT_TRUE(Run(33256));
    TypeNewTopic("Costs");
    CTopic* costs = ChildNamed(budget, "Costs");
    ASSERT_NE(costs, nullptr);
    Click(view, costs);
    ASSERT_TRUE(Run(33237));
    TypeNewTopic("Income");
    Click(view, budget);
    QTest::keyClick(view, Qt::Key_Insert);
    TypeNewTopic("People");
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"Plan", "Budget", "People"}));
    EXPECT_EQ(ChildTexts(budget), (std::vector<std::string>{"Costs", "Income"}));

    // Del deletes the selected topic.
    Click(view, ChildNamed(root, "People"));
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"Plan", "Budget"}));

    // Plan is dragged to the other side of the central topic: its branch now points left.
    ASSERT_EQ(plan->GetSideOfParent(), ANCHOR_RIGHT);
    const QPoint from = ClientCentre(view, plan);
    const QPoint rootCentre = ClientCentre(view, root);
    const QPoint to(rootCentre.x() - (from.x() - rootCentre.x()), from.y());
    QTest::mouseMove(view, from); // the pointer comes to rest on the topic first
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(view, from + (to - from) * i / 8);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    EXPECT_EQ(plan->GetSideOfParent(), ANCHOR_LEFT);
    EXPECT_LT(plan->rect.right, root->rect.left);

    // Ctrl+Page Up hides a level, Ctrl+Page Down shows it again; Ctrl+Home and Ctrl+End do all levels.
    Click(view, budget);
    QTest::keyClick(view, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_FALSE(budget->expanded);
    EXPECT_FALSE(costs->visible);
    QTest::keyClick(view, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_TRUE(costs->visible);
    Click(view, root);
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_FALSE(budget->visible);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(costs->visible);

    // Undo takes back the expanding and the collapsing, redo does them again.
    QTest::keyClick(Frame(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(budget->visible);
    QTest::keyClick(Frame(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(budget->visible);
    QTest::keyClick(Frame(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(Frame(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(costs->visible);

    // Saved into a folder of the test's own, closed, and opened again.
    const QString path = Path(QStringLiteral("session.cld"));
    modal.fileAnswers.push_back(path);
    ASSERT_TRUE(Run(57603));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(document->IsModified());
    ASSERT_TRUE(Run(57602));
    Flush();
    EXPECT_TRUE(TheApp()->DocTemplate().Documents().empty());

    CLoomworkDoc* reopened = Frame()->OpenMap(path);
    ASSERT_NE(reopened, nullptr);
    Flush();
    auto* readRoot = static_cast<CTopic*>(reopened->sheet.GetRootTopic(0));
    ASSERT_NE(readRoot, nullptr);
    EXPECT_EQ(TextOf(readRoot), rootText);
    EXPECT_EQ(ChildTexts(readRoot), (std::vector<std::string>{"Plan", "Budget"}));
    CTopic* readBudget = ChildNamed(readRoot, "Budget");
    ASSERT_NE(readBudget, nullptr);
    EXPECT_EQ(ChildTexts(readBudget), (std::vector<std::string>{"Costs", "Income"}));
    EXPECT_TRUE(readBudget->expanded);
    EXPECT_EQ(ChildNamed(readRoot, "Plan")->GetSideOfParent(), ANCHOR_LEFT);
    EXPECT_EQ(reopened->sheet.topics.GetSize(), 5);
}

} // namespace
} // namespace apptest
