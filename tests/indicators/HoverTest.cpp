// Hovering over a topic's indicators: the view's indicator modes, the tooltip texts, and following a
// hyperlink from its indicator or a command.
#include "indicators/IndicatorTestSupport.h"
#include "model/CommandIds.h"
#include "model/NodeSchedule.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "sheet/HyperlinkTarget.h"

#include <map>

using namespace indicator_test;

namespace {

// A tooltip that notes what it is told.
class RecordingTip : public TipPopup {
public:
    void SetText(std::string_view value) override { text = value; }
    // Counts the calls as well as keeping the last rectangle, since the tests need to tell a tip
    // armed once from one armed again at the same place.
    void ArmForRect(const tw::Rect& r) override
    {
        ++arms;
        armed = r;
    }
    void HideTip() override { ++hides; }
    bool Exists() const override { return true; }

    std::string text;
    tw::Rect armed;
    int arms = 0;
    int hides = 0;
};

HyperlinkEntry Link(const char* location, const char* description)
{
    HyperlinkEntry entry;
    entry.SetLocation(location);
    entry.SetDescription(description);
    return entry;
}

// The sheet owns the tip; the pointer here only watches it and is valid as long as the sheet keeps
// that popup. Each test starts with one labelled topic that has two hyperlinks and a note, already
// laid out, so that the indicators have places to point at.
struct HoverFixture : PartsFixture {
    RecordingTip* tip = nullptr;
    CTopic* topic = nullptr;

    void SetUp() override
    {
        PartsFixture::SetUp();
        sheet.view = &view;
        auto recording = std::make_unique<RecordingTip>();
        // Taken before the move below, which leaves the unique pointer empty.
        tip = recording.get();
        sheet.tip = std::move(recording);
        topic = Root({100, 100, 300, 160});
        Label(topic);
        // The order matters: the indicator's tip and a click use the first link, a web address,
        // while the second names a map and is reached only by its command.
        const HyperlinkEntry links[] = {Link("https://example.org/plan", "the plan"), Link("notes.cld", "notes")};
        topic->SetHyperlinks(links, 2);
        ASSERT_EQ(topic->UpdateHyperlinkIndicator(), 1);
        topic->note = "remember";
        ASSERT_EQ(topic->UpdateNoteIndicator(), 1);
        // Layout comes after both indicators exist, because it gives them the rectangles that
        // CentreOf reads.
        topic->LayoutRect(topic->rect);
    }
    void TearDown() override
    {
        // The string source is shared by the process, and one test installs a lambda that refers
        // to its own local map. Clearing it here keeps later tests from calling into a map that is
        // gone.
        tw::SetResourceStringSource({});
        PartsFixture::TearDown();
    }
    // The found part is used without a check, so ask only for a kind the topic already has, and
    // only after it was laid out.
    tw::Point CentreOf(uint16_t kind) const { return topic->FindPart(kind)->rect.CenterPoint(); }
};

} // namespace

TEST_F(HoverFixture, IndicatorsSwitchTheModeAndArmTheirTipOnce)
{
    // The returned object is the topic, not the indicator under the pointer. The indicator shows
    // only in the side effects: the view's mode and the tip.
    EXPECT_EQ(sheet.ObjectAtPoint(0, CentreOf(KIND_HYPERLINK_INDICATOR)), topic);
    EXPECT_EQ(view.mode, VIEW_OVER_HYPERLINK);
    EXPECT_EQ(tip->text, "the plan");
    EXPECT_EQ(tip->arms, 1);
    // Resting on the same indicator does not arm its tip again.
    sheet.ObjectAtPoint(0, CentreOf(KIND_HYPERLINK_INDICATOR));
    EXPECT_EQ(tip->arms, 1);

    // Straight from one indicator's mode to the other's.
    sheet.ObjectAtPoint(0, CentreOf(KIND_NOTE_INDICATOR));
    EXPECT_EQ(view.mode, VIEW_OVER_NOTE);
    EXPECT_EQ(tip->text, "remember");

    // Leaving every indicator goes back to the mode before and hides the tip.
    EXPECT_EQ(sheet.ObjectAtPoint(0, {110, 110}), topic);
    EXPECT_EQ(view.mode, VIEW_NORMAL);
    EXPECT_EQ(sheet.tipIndicator, nullptr);
    EXPECT_GE(tip->hides, 1);
    EXPECT_EQ(sheet.ObjectAtPoint(0, {900, 900}), nullptr);
}

TEST_F(HoverFixture, ShiftKeepsTheModeButStillShowsTheTip)
{
    // The hand mode is one that hovering would normally replace, so keeping it here is due to the
    // Shift key alone.
    view.SetMode(VIEW_HAND);
    sheet.ObjectAtPoint(CMapSheet::MK_SHIFT, CentreOf(KIND_NOTE_INDICATOR));
    EXPECT_EQ(view.mode, VIEW_HAND);
    EXPECT_EQ(tip->text, "remember");
    // Modes other than the plain, panning and presentation ones are not replaced.
    view.SetMode(VIEW_PLACE_TEXT);
    sheet.ObjectAtPoint(0, CentreOf(KIND_HYPERLINK_INDICATOR));
    EXPECT_EQ(view.mode, VIEW_PLACE_TEXT);
}

TEST_F(HoverFixture, IconAndScheduleTipsNameTheIconAndSumUpTheSchedule)
{
    auto* icon = Icon(topic, 7);
    ASSERT_GE(topic->AddIcon(icon, nullptr), 0);
    ASSERT_EQ(sheet.ShowIndicatorTip(icon), KIND_ICON_INDICATOR);
    EXPECT_EQ(tip->text, "icon 7");

    // Dates are filled in through strftime-style marks and numbers through printf-style ones,
    // where %% gives a single percent sign: a progress of 40 becomes "40 %".
    const std::map<uint32_t, const char*> strings = {
        {62118, "[계획 일정]\r\n"}, {62119, "시작일: %m-%d-%Y\r\n"}, {62120, "종료일: %m-%d-%Y\r\n"},
        {62121, "기간: %d 일"},     {62122, "[실적 일정]\r\n"},    {62123, "완료율: %d %%"}};
    // The lambda holds the map by reference, so it may be called only while this test runs;
    // TearDown removes it.
    tw::SetResourceStringSource([&](uint32_t id) -> std::optional<QString> {
        const auto found = strings.find(id);
        return found == strings.end() ? std::nullopt : std::optional(QString::fromUtf8(found->second));
    });
    ASSERT_EQ(topic->AddScheduleIndicator(), 1);
    auto* schedule = static_cast<CNodeSchedule*>(topic->FindPart(KIND_SCHEDULE));
    const CCalendarDate start(DateTimeRec{2026, 3, 2}), end(DateTimeRec{2026, 3, 6});
    schedule->SetPlanStart(start);
    schedule->SetPlanEnd(end);
    schedule->SetActualStart(start);
    schedule->SetActualEnd(end);
    // Both the plan and the actual dates are set, but no progress yet, so the tip shows the plan
    // part only. The expected number of days comes from DateSpanDaysOf and not from a literal, so
    // this test does not fix how the end day is counted.
    sheet.ShowIndicatorTip(schedule);
    // The calendar pads single-digit months and days with a blank.
    EXPECT_EQ(tw::FromAnsi(tip->text),
              QString::fromUtf8("[계획 일정]\r\n시작일:  3- 2-2026\r\n종료일:  3- 6-2026\r\n기간: ") +
                  QString::number(DateSpanDaysOf(end, start)) + QString::fromUtf8(" 일"));

    schedule->body.progress = 40;
    // The sheet remembers whose tip is up and does not arm it again for the same indicator.
    // Clearing that memory makes the next call build the text anew, now with the actual dates and
    // the progress in place of the plan.
    sheet.tipIndicator = nullptr;
    sheet.ShowIndicatorTip(schedule);
    EXPECT_TRUE(tw::FromAnsi(tip->text).startsWith(QString::fromUtf8("[실적 일정]")));
    EXPECT_TRUE(tw::FromAnsi(tip->text).endsWith(QString::fromUtf8("완료율: 40 %")));
}

TEST_F(HoverFixture, AClickOnTheScheduleShowsTheHiddenPanesAndFocusesThem)
{
    ASSERT_EQ(topic->AddScheduleIndicator(), 1);
    // The schedule indicator was added after the layout in SetUp, so the topic is laid out again
    // to give it a rectangle.
    topic->LayoutRect(topic->rect);
    ASSERT_FALSE(topic->FindPart(KIND_SCHEDULE)->rect.IsEmpty());
    const tw::Point centre = CentreOf(KIND_SCHEDULE);
    // Hidden panes are shown first; the click is not consumed either way.
    EXPECT_EQ(topic->ClickIndicator(0, centre), 0);
    EXPECT_EQ(view.postedCommands, std::vector<uint32_t>{ID_SCHEDULE_PANE});
    EXPECT_EQ(view.scheduleFocusRequests, 1);
    // The view only notes the posted command and does not run it, so the panes are marked visible
    // by hand. The second click then asks for the focus again but posts nothing more.
    view.scheduleWindowVisible = true;
    EXPECT_EQ(topic->ClickIndicator(0, centre), 0);
    EXPECT_EQ(view.postedCommands.size(), 1u);
    EXPECT_EQ(view.scheduleFocusRequests, 2);
    // Elsewhere on the topic nothing happens.
    topic->ClickIndicator(0, {110, 110});
    EXPECT_EQ(view.scheduleFocusRequests, 2);
}

TEST_F(HoverFixture, AClickOnTheNoteIndicatorOpensTheNotePaneForTyping)
{
    // Unlike the schedule indicator, this one consumes the click and returns 1.
    EXPECT_EQ(topic->ClickIndicator(0, CentreOf(KIND_NOTE_INDICATOR)), 1);
    // Opened, never toggled: a second click leaves the pane open as well.
    EXPECT_EQ(topic->ClickIndicator(0, CentreOf(KIND_NOTE_INDICATOR)), 1);
    EXPECT_EQ(view.notePaneShows, (std::vector<bool>{true, true}));
    EXPECT_TRUE(view.postedCommands.empty());
}

TEST_F(HoverFixture, AClickOnTheHyperlinkIndicatorFollowsTheFirstLink)
{
    // Puts the view into the state that hovering would have left, without moving the pointer there
    // first.
    view.mode = VIEW_OVER_HYPERLINK;
    EXPECT_EQ(topic->ClickIndicator(0, CentreOf(KIND_HYPERLINK_INDICATOR)), 1);
    ASSERT_EQ(view.desktopUrls.size(), 1u);
    EXPECT_EQ(view.desktopUrls[0], QUrl(QStringLiteral("https://example.org/plan")));
    EXPECT_GE(tip->hides, 1);
    EXPECT_EQ(topic->ClickIndicator(0, {110, 110}), 0);

    // The second link's command opens the map it names next to the document.
    view.documentPath = QStringLiteral("/maps/work/main.cld");
    // The command passes no indicator, so the topic whose links are meant has to come from the
    // selection.
    topic->Select(1, 0, 0);
    sheet.selection.Add(topic);
    // The distance from ID_FOLLOW_LINK_FIRST is the zero-based number of the link, so + 1 is
    // "notes.cld". It is looked up in the folder of the document, /maps/work.
    EXPECT_TRUE(sheet.FollowHyperlink(ID_FOLLOW_LINK_FIRST + 1, nullptr));
    ASSERT_EQ(view.openedMaps.size(), 1u);
    EXPECT_EQ(view.openedMaps[0], QStringLiteral("/maps/work/notes.cld"));
    // There is no third link.
    EXPECT_FALSE(sheet.FollowHyperlink(ID_FOLLOW_LINK_FIRST + 2, nullptr));
}

TEST(HyperlinkTarget, LocationsResolveAsTheirFormSays)
{
    struct Case {
        const char* location;
        const char* documentPath;
        HyperlinkTarget::Kind kind;
        const char* expected; // the url, or the map's path
    };
    const std::vector<Case> cases = {
        {"someone@example.org", "", HyperlinkTarget::DESKTOP, "mailto:someone@example.org"},
        {"@example.org", "/maps/a.cld", HyperlinkTarget::DESKTOP, "file:///maps/@example.org"},
        {"www.example.org", "", HyperlinkTarget::DESKTOP, "http://www.example.org"},
        {"http://www.example.org/x", "", HyperlinkTarget::DESKTOP, "http://www.example.org/x"},
        {"mailto:a@b.org", "", HyperlinkTarget::DESKTOP, "mailto:a@b.org"},
        {"docs\\report.pdf", "/maps/a.cld", HyperlinkTarget::DESKTOP, "file:///maps/docs/report.pdf"},
        {"../up.txt", "/maps/sub/a.cld", HyperlinkTarget::DESKTOP, "file:///maps/up.txt"},
        {"/abs/file.txt", "/maps/a.cld", HyperlinkTarget::DESKTOP, "file:///abs/file.txt"},
        {"Other.TWD", "/maps/a.cld", HyperlinkTarget::MAP, "/maps/Other.TWD"},
        {"sub/next.cld", "/maps/a.cld", HyperlinkTarget::MAP, "/maps/sub/next.cld"},
        {"file:///maps/x.cld", "", HyperlinkTarget::MAP, "/maps/x.cld"},
        {"javascript:alert(1)", "/maps/a.cld", HyperlinkTarget::DESKTOP, "javascript:alert(1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        const HyperlinkTarget target = ResolveHyperlink(c.location, QString::fromUtf8(c.documentPath));
        EXPECT_EQ(target.kind, c.kind);
        // A target fills the member that goes with its kind, so only that one is compared: the
        // path for a map, the url for what the desktop opens.
        if (c.kind == HyperlinkTarget::MAP)
            EXPECT_EQ(target.mapPath, QString::fromUtf8(c.expected));
        else
            EXPECT_EQ(target.url.toString(), QString::fromUtf8(c.expected));
    }
    // A relative file of a document never saved has no folder to be relative to: nothing to open.
    EXPECT_FALSE(ResolveHyperlink("notes.txt", QString()).url.isValid());
}
