// Hover over the map: the object under the pointer, the indicator modes whose cursor says a click
// follows the indicator, the indicator tooltips, and following a topic's hyperlinks.
#include "sheet/MapSheet.h"

#include "model/CommandIds.h"
#include "model/IndicatorIcon.h"
#include "model/MapViewServices.h"
#include "model/NodeSchedule.h"
#include "model/Topic.h"
#include "platform/ResourceStrings.h"
#include "sheet/HyperlinkTarget.h"

#include <string>

namespace {

// The two headings are alternatives: a tooltip opens with one of them, the plan heading ending
// with the duration and the actual heading with the progress. The two date strings are format
// patterns used under either heading.
constexpr uint32_t kPlanHeadingString = 62118;
constexpr uint32_t kStartDateString = 62119;
constexpr uint32_t kEndDateString = 62120;
constexpr uint32_t kDurationString = 62121;
constexpr uint32_t kActualHeadingString = 62122;
constexpr uint32_t kProgressString = 62123;

// The modes an indicator's own mode may replace: the plain and panning modes, the pen and highlighter
// of a presentation, and the other indicators'.
bool YieldsToIndicator(int32_t mode)
{
    return mode == VIEW_NORMAL || mode == VIEW_SPACE_PAN || mode == VIEW_HAND || mode == VIEW_PEN ||
           mode == VIEW_HIGHLIGHTER || IsIndicatorMode(mode);
}

// A string that cannot be loaded becomes empty, so a tooltip loses that piece and the rest still
// shows.
std::string Text(uint32_t id)
{
    return tw::LoadAnsiResourceString(id).value_or(std::string());
}

// A resource text with its "%d" replaced by the number and "%%" by a percent sign.
std::string WithNumber(uint32_t id, int32_t number)
{
    const std::string pattern = Text(id);
    std::string result;
    bool numbered = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The doubled percent sign is tested first and both characters are consumed, so "%%d"
        // gives a literal "%d". With 40, "%d%%" gives "40%". Only the first "%d" takes the number;
        // later ones are copied as they stand.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == '%') {
            result += '%';
            ++i;
        } else if (!numbered && pattern.compare(i, 2, "%d") == 0) {
            result += std::to_string(number);
            numbered = true;
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}

// The plan while the actual dates still follow it, else the actual dates with the progress.
std::string ScheduleSummary(const CNodeSchedule& schedule)
{
    // The same flag picks the heading, the pair of dates and the last line, so planned and actual
    // values never mix in one text.
    const bool plan = schedule.ActualFollowsPlan() != 0;
    const CCalendarDate start = schedule.GetStart(plan);
    const CCalendarDate end = schedule.GetEnd(plan);
    std::string text = Text(plan ? kPlanHeadingString : kActualHeadingString);
    text += start.Format(Text(kStartDateString));
    text += end.Format(Text(kEndDateString));
    if (plan)
        text += WithNumber(kDurationString, DateSpanDaysOf(end, start));
    else
        text += WithNumber(kProgressString, schedule.body.progress);
    return text;
}

} // namespace

// Besides returning the frontmost hit, this switches the view's mode and shows or hides the
// tooltip, so a call has visible effects whenever there is a view.
CMapObject* CMapSheet::ObjectAtPoint(uint32_t flags, tw::Point mapPoint)
{
    CMapObject* result = nullptr;
    CMapObject* indicator = nullptr;
    for (int32_t i = topLevel.GetUpperBound(); i >= 0 && !indicator; --i) {
        auto* object = topLevel.ItemAt<CMapObject>(i);
        if (!object || !object->visible)
            continue;
        if (object->kind == KIND_TOPIC) {
            auto* root = static_cast<CTopic*>(object);
            CTopic* topic = root->TopicAtPoint(mapPoint);
            CMapObject* found = topic;
            if (!found)
                found = root->BranchLineAtPoint(mapPoint);
            // The first hit from the front stays the result, so the indicator found later may
            // belong to a topic behind it.
            if (!result)
                result = found;
            // Topics further down are still asked for an indicator once the result is known.
            if (topic)
                indicator = topic->IndicatorAt(mapPoint);
        } else if (object->kind == KIND_RELATION_LINE && !result && object->HitTest(mapPoint)) {
            // A line hit before anything else ends the search, so indicators behind it are not
            // found. Once there is a result, lines are passed over.
            result = object;
            break;
        }
    }
    if (!view)
        return result;

    const int32_t mode = view->GetViewMode();
    const bool modifier = (flags & (MK_SHIFT | MK_CONTROL)) != 0;
    const uint16_t indicatorKind = indicator ? indicator->kind : 0;
    // An icon indicator has a tooltip but no mode of its own, and a held Shift or Control suspends
    // the modes while the tooltip still shows. The previous mode is restored only from an
    // indicator mode, leaving others alone.
    if (modifier || !indicator || indicatorKind == KIND_ICON_INDICATOR) {
        if (IsIndicatorMode(mode))
            view->SetMode(view->GetPreviousMode());
    } else if (YieldsToIndicator(mode)) {
        switch (indicatorKind) {
        case KIND_HYPERLINK_INDICATOR: view->SetMode(VIEW_OVER_HYPERLINK); break;
        case KIND_NOTE_INDICATOR: view->SetMode(VIEW_OVER_NOTE); break;
        case KIND_SCHEDULE: view->SetMode(VIEW_OVER_SCHEDULE); break;
        default: break;
        }
    }

    // This compares kind numbers, so a kind numbered between these two gets a tooltip as well.
    if (indicatorKind >= KIND_ICON_INDICATOR && indicatorKind <= KIND_SCHEDULE) {
        ShowIndicatorTip(indicator);
    } else {
        if (tip)
            tip->HideTip();
        // Forgetting the indicator lets its tooltip be armed afresh when the pointer comes back to
        // it.
        tipIndicator = nullptr;
    }
    return result;
}

int32_t CMapSheet::ShowIndicatorTip(CMapObject* indicator)
{
    if (!indicator)
        return 0;
    // Moving within one indicator neither rebuilds the text nor arms the tooltip again.
    if (indicator == tipIndicator)
        return indicator->kind;
    tipIndicator = indicator;
    // An owner that is no topic gives null here, and the link and note texts then stay empty.
    auto* owner = dynamic_cast<CTopicBase*>(indicator->owner);
    std::string text;
    switch (indicator->kind) {
    case KIND_ICON_INDICATOR:
        if (view)
            text = view->GetIconName(static_cast<CIndicatorIcon*>(indicator)->value);
        break;
    case KIND_HYPERLINK_INDICATOR:
        if (owner && !owner->links.empty())
            text = std::string(owner->links.front().Description());
        break;
    case KIND_NOTE_INDICATOR:
        if (owner)
            text = owner->note;
        break;
    case KIND_SCHEDULE:
        text = ScheduleSummary(*static_cast<CNodeSchedule*>(indicator));
        break;
    default:
        break;
    }
    if (view && tip && tip->Exists()) {
        // A copy, because the conversion to client coordinates works in place and the indicator
        // must keep its map coordinates.
        tw::Rect r = indicator->rect;
        view->MapRectToClient(r);
        tip->SetText(text);
        tip->ArmForRect(r);
    }
    return indicator->kind;
}

bool CMapSheet::FollowHyperlink(uint32_t commandId, CTopicBase* topic)
{
    if (!topic) {
        // Without a topic given, the last entry of the selection is used, and it must be a topic.
        auto* last = selection.IsEmpty() ? nullptr : selection.ItemAt<CMapObject>(selection.GetUpperBound());
        if (!last || last->kind != KIND_TOPIC)
            return false;
        topic = static_cast<CTopicBase*>(last);
    }
    // The lower bound is checked first because the unsigned subtraction would wrap for a smaller
    // id. The offset is the link's index: ID_FOLLOW_LINK_FIRST + 2 needs at least three links and
    // opens the third.
    if (commandId < ID_FOLLOW_LINK_FIRST || commandId - ID_FOLLOW_LINK_FIRST >= topic->links.size() || !view)
        return false;
    const HyperlinkEntry& link = topic->links[commandId - ID_FOLLOW_LINK_FIRST];
    const HyperlinkTarget target = ResolveHyperlink(link.Location(), view->GetDocumentPath());
    if (target.kind == HyperlinkTarget::MAP)
        return view->OpenLinkedMap(target.mapPath);
    return view->OpenWithDesktop(target.url);
}
