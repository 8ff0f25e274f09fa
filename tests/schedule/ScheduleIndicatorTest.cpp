// The schedule indicator in a topic's row: where it goes, how it widens the topic, and what it draws.
#include "ScheduleTestSupport.h"
#include "model/CommandIds.h"
#include "platform/DeviceContext.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace schedule_test;

namespace {

using ScheduleIndicator = ScheduleFixture;

TEST_F(ScheduleIndicator, GoesAfterTheHyperlinkAndNoteIndicatorsAndIsDrawn)
{
    CTopic* topic = Root({20, 20, 120, 50});
    Label(topic);
    HyperlinkEntry link;
    std::strcpy(link.location, "https://example.org/");
    topic->links.push_back(link);
    ASSERT_EQ(topic->UpdateHyperlinkIndicator(), 1);
    topic->note = "note";
    ASSERT_EQ(topic->UpdateNoteIndicator(), 1);
    // Taken after the hyperlink and note indicators have widened the topic, so the later
    // comparisons measure the schedule indicator alone.
    const int32_t width = topic->rect.Width();

    ASSERT_EQ(topic->AddScheduleIndicator(), 1);
    // The parts are listed in row order, with the schedule last because it was added last.
    EXPECT_EQ(Kinds(*topic), (std::vector<uint16_t>{KIND_TEXT_LABEL, KIND_HYPERLINK_INDICATOR,
                                                    KIND_NOTE_INDICATOR, KIND_SCHEDULE}));
    EXPECT_EQ(topic->rect.Width(), width + CTopicBase::kIndicatorWidening);
    const CNodeSchedule* schedule = FindNodeSchedule(topic);
    const tw::Rect place = schedule->GetRect();
    EXPECT_EQ(place.Width(), CTopicBase::kIndicatorSize);
    EXPECT_EQ(place.Height(), CTopicBase::kIndicatorSize);
    const tw::Rect note = topic->FindPart(KIND_NOTE_INDICATOR)->GetRect();
    EXPECT_EQ(place.left, note.right); // the row follows on from the note indicator

    // Drawn four times as large, so that the picture can be looked at.
    QImage image = WhiteImage(4 * 160, 4 * 70);
    {
        // The inner block ends the device context, and with it the painting, before the image is
        // saved and probed.
        tw::DeviceContext dc(&image);
        dc.SetMapMode(tw::MapMode::Anisotropic);
        // One logical unit becomes four pixels, so the 160 by 70 clip area fills the 640 by 280
        // image and the probes below multiply by four.
        dc.SetWindowExt(1, 1);
        dc.SetViewportExt(4, 4);
        int32_t x = 0, y = 0;
        topic->DrawClipped(dc, x, y, {0, 0, 160, 70});
    }
    image.save(QStringLiteral("schedule-indicator.png"));
    EXPECT_TRUE(HasInk(image, QRect(4 * place.left, 4 * place.top, 4 * place.Width(), 4 * place.Height())));
    // The probe starts two units, or eight pixels, right of the indicator and is 40 pixels wide,
    // so ink there would mean that the drawing spills over its rectangle.
    EXPECT_FALSE(HasInk(image, QRect(4 * (place.right + 2), 4 * place.top, 40, 4 * place.Height())));

    // Removing it narrows the topic again.
    topic->RemovePartsOfKind(KIND_SCHEDULE);
    EXPECT_EQ(FindNodeSchedule(topic), nullptr);
    EXPECT_EQ(topic->rect.Width(), width);
}

// The click lands on the centre of the indicator in both passes; only the visibility of the
// schedule window differs, and it decides whether the edit command is posted.
TEST_F(ScheduleIndicator, ADoubleClickOnItEditsTheScheduleWhileTheSchedulePanesShow)
{
    CTopic* topic = Root({20, 20, 120, 50});
    Label(topic);
    ASSERT_EQ(topic->AddScheduleIndicator(), 1);
    topic->Select(1, 0, 0);
    const tw::Point on = FindNodeSchedule(topic)->GetRect().CenterPoint();
    for (bool shown : {false, true}) {
        // Cleared on each pass, so that the comparison sees only what this double click posted.
        view.postedCommands.clear();
        view.scheduleWindowVisible = shown;
        topic->DoubleClick(0, on);
        EXPECT_EQ(view.postedCommands, shown ? std::vector<uint32_t>{ID_EDIT_SCHEDULE} : std::vector<uint32_t>{});
        // The label's editor does not open either way.
        EXPECT_EQ(Program().g_editingLabel, nullptr);
    }
}

// The install folder is pointed at a path that does not exist before the indicator is added. The
// call must then return 0 without leaving a part behind or widening the rectangle, so a failure
// needs no undoing by the caller.
TEST_F(ScheduleIndicator, APictureThatDoesNotLoadLeavesTheTopicAsItWas)
{
    Program().g_installDir = QStringLiteral("/nonexistent/");
    CTopic* topic = Root({20, 20, 120, 50});
    EXPECT_EQ(topic->AddScheduleIndicator(), 0);
    EXPECT_TRUE(topic->parts.IsEmpty());
    EXPECT_EQ(topic->rect, (tw::Rect{20, 20, 120, 50}));
}

} // namespace
