// The rulers round the map view: their millimetre ticks at each zoom and scroll position, and the
// toggle that shows and hides them for every view.
#include "MapViewTestSupport.h"

#include "app/MapRulers.h"
#include "model/CommandIds.h"

#include <QCoreApplication>

#include <algorithm>

namespace apptest {
namespace {

TEST(RulerTicks, TicksFollowTheZoomAndTheScrollPosition)
{
    EXPECT_EQ(RulerUnit(96), 4);
    // At 50 % every 5 mm (20 pixels at 100 %, 10 at 50 %), the centimetre ticks longer.
    const std::vector<RulerTick> coarse = RulerTicks(35, 20, 50, 0, 96);
    EXPECT_EQ(coarse, (std::vector<RulerTick>{{0, 10}, {10, 15}, {20, 10}, {30, 15}}));
    // Above 50 % every millimetre: whole-band ticks every centimetre, half-band every 5 mm.
    const std::vector<RulerTick> fine = RulerTicks(25, 20, 51, 0, 96);
    ASSERT_GE(fine.size(), 11u);
    EXPECT_EQ(fine[0], (RulerTick{0, 0}));
    EXPECT_EQ(fine[1], (RulerTick{2, 15}));
    EXPECT_EQ(fine[5], (RulerTick{10, 10}));
    EXPECT_EQ(fine[10], (RulerTick{20, 0}));
    // Scrolled right by 10 pixels every tick moves 10 to the left; those before the band are left out.
    const std::vector<RulerTick> scrolled = RulerTicks(100, 20, 100, 10, 96);
    EXPECT_EQ(scrolled.front(), (RulerTick{2, 15}));
    for (const RulerTick& tick : RulerTicks(100, 20, 100, 0, 96)) {
        if (tick.position >= 10) {
            EXPECT_NE(std::find(scrolled.begin(), scrolled.end(), RulerTick{tick.position - 10, tick.start}),
                      scrolled.end());
        }
    }
}

TEST_F(MapViewFixture, TheRulerToggleTakesTheirRoomFromTheViewAndGivesItBack)
{
    auto* rulers = dynamic_cast<CRulerFrame*>(view->parentWidget());
    ASSERT_NE(rulers, nullptr);
    EXPECT_EQ(Checked(ID_VIEW_RULER), true);
    EXPECT_TRUE(rulers->RulersShown());
    EXPECT_EQ(view->geometry().topLeft(), QPoint(CRulerFrame::kThickness, CRulerFrame::kThickness));
    ASSERT_TRUE(Run(ID_VIEW_RULER));
    EXPECT_EQ(Frame()->RulersFlag(), 0);
    EXPECT_EQ(Checked(ID_VIEW_RULER), false);
    EXPECT_FALSE(rulers->RulersShown());
    EXPECT_EQ(view->geometry(), rulers->rect());
    rulers->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/rulers-off.png"));
    ASSERT_TRUE(Run(ID_VIEW_RULER));
    EXPECT_TRUE(rulers->RulersShown());
    rulers->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/rulers-on.png"));
}

} // namespace
} // namespace apptest
