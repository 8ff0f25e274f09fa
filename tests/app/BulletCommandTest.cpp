// The bullet command of the map view: the dialog opens with the last selected topic's style, and a
// style picked in it goes to every selected topic as one undo step.
#include "MapViewTestSupport.h"

#include "app/MainFrame.h"
#include "dialogs/BulletFormatDlg.h"
#include "model/CommandIds.h"
#include "model/TopicProperties.h"

#include <QTest>

namespace apptest {
namespace {

class BulletCommand : public MapViewFixture {
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        for (const char* text : {"Budget", "People"})
            children.push_back(root->AddChildWithText(text, nullptr));
        const int32_t third = 3;
        Select({children[1]});
        sheet->SetSelectionProperty(TOPIC_PROP_BULLETS, &third);
        Select({children[0], children[1]});
    }
    // The dialog closes with a key pressed on its shown style; what it showed first is noted.
    void CloseWith(Qt::Key key)
    {
        modal.dialogHandler = [this, key](QDialog& dialog) {
            auto& bullets = dynamic_cast<CBulletFormatDlg&>(dialog);
            shownFirst = bullets.chosen;
            if (key != Qt::Key_Escape)
                QTest::keyClick(bullets.Sample(bullets.chosen), key);
            dialog.reject();
            return int32_t(tw::IDCANCEL);
        };
    }
    int32_t Bullet(int i) const { return children[size_t(i)]->GetFormatProperty(TOPIC_PROP_BULLETS); }

    std::vector<CTopic*> children;
    int32_t shownFirst = -1;
};

TEST_F(BulletCommand, PickedStyleGoesToEverySelectedTopicAsOneStep)
{
    CloseWith(Qt::Key_Right);
    ASSERT_TRUE(Run(ID_BULLET_FORMAT));
    EXPECT_EQ(shownFirst, 3); // the last selected topic's style
    EXPECT_EQ(Bullet(0), 4);
    EXPECT_EQ(Bullet(1), 4);
    ASSERT_TRUE(Run(ID_UNDO));
    EXPECT_EQ(Bullet(0), 0);
    EXPECT_EQ(Bullet(1), 3);
}

TEST_F(BulletCommand, EscapeWithoutAPickChangesNothing)
{
    CloseWith(Qt::Key_Escape);
    ASSERT_TRUE(Run(ID_BULLET_FORMAT));
    EXPECT_EQ(Bullet(0), 0);
    EXPECT_EQ(Bullet(1), 3);
}

} // namespace
} // namespace apptest
