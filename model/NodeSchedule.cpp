/*
 * Keeps a topic's schedule and brings the schedules above and below it in the topic tree into
 * line. Downwards, schedules are moved or cut to fit inside the changed one; upwards, summaries
 * are widened or computed again, short of the central topic. Changes are recorded in a CUndoStep,
 * with the old body for a changed or removed schedule and the new body for an added one. The
 * rollUp flag marks a summary, and some of the has-a-schedule queries clear it on childless
 * topics, so they are not pure reads. Lower levels have to be settled before higher ones, because
 * a summary is computed from its children.
 */
#include "model/NodeSchedule.h"

#include "model/MapViewServices.h"
#include "model/Topic.h"
#include "platform/BinaryStream.h"
#include "sheet/DocumentFileData.h"
#include "sheet/ScheduleRecords.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kFullProgress = 100;

// The ancestors a roll-up reaches: from the parent up to, not including, the central topic.
std::vector<CTopic*> RolledUpAncestors(const CTopic* topic)
{
    // The nearest ancestor comes first. RecalcAncestorSchedules depends on this order, as each
    // summary reads the dates and progress of the level below.
    std::vector<CTopic*> ancestors;
    for (CTopic* ancestor = topic->parent; ancestor && ancestor->parent; ancestor = ancestor->parent)
        ancestors.push_back(ancestor);
    return ancestors;
}

// 1 when the subtree of some child has a schedule, asking the children in order.
int32_t ChildSubtreeHasSchedule(const CTopic& topic)
{
    // The search ends at the first hit, so the flag clearing done by SubtreeHasSchedule does not
    // reach the children after it.
    for (int32_t i = 0; i < topic.children.GetSize(); ++i)
        if (SubtreeHasSchedule(topic.ChildAt(i)))
            return 1;
    return 0;
}

CTopic* OwnerTopic(const CNodeSchedule* schedule)
{
    return schedule ? dynamic_cast<CTopic*>(schedule->owner) : nullptr;
}

// a * b / c rounded half away from zero, in a width no schedule values can overflow; c is not 0.
int64_t RoundedQuotient(__int128 product, int64_t divisor)
{
    // Half the divisor is added to the magnitude and the sign is put back last: 5 / 2 gives (5 +
    // 1) / 2 = 3, and -5 / 2 gives -3.
    const __int128 half = (divisor < 0 ? -divisor : divisor) / 2;
    const bool negative = (product < 0) != (divisor < 0);
    const __int128 magnitude = (product < 0 ? -product : product) + half;
    const __int128 quotient = magnitude / (divisor < 0 ? -divisor : divisor);
    // A quotient beyond 64 bits is cut to the largest value before the cast, which would otherwise
    // lose its upper bits.
    const __int128 limit = std::numeric_limits<int64_t>::max();
    return int64_t(std::min(quotient, limit)) * (negative ? -1 : 1);
}

void SetPlan(CNodeSchedule& schedule, const CCalendarDate& start, const CCalendarDate& end)
{
    schedule.SetPlanStart(start);
    schedule.SetPlanEnd(end);
}

void SetActual(CNodeSchedule& schedule, const CCalendarDate& start, const CCalendarDate& end)
{
    schedule.SetActualStart(start);
    schedule.SetActualEnd(end);
}

void SetDates(CNodeSchedule& schedule, bool usePlan, const CCalendarDate& start, const CCalendarDate& end)
{
    if (usePlan)
        SetPlan(schedule, start, end);
    else
        SetActual(schedule, start, end);
}

// Widens the plan or actual dates of the schedule to cover those of other.
void Widen(CNodeSchedule& schedule, const CNodeSchedule& other, bool usePlan)
{
    // Each end only moves outwards: the 5th to the 10th widened by the 8th to the 12th becomes the
    // 5th to the 12th.
    CCalendarDate start = schedule.GetStart(usePlan);
    CCalendarDate end = schedule.GetEnd(usePlan);
    if (start > other.GetStart(usePlan))
        start = other.GetStart(usePlan);
    if (end < other.GetEnd(usePlan))
        end = other.GetEnd(usePlan);
    SetDates(schedule, usePlan, start, end);
}

void CountPlanDays(CNodeSchedule& schedule)
{
    // The length is stored beside the dates and does not follow them by itself, so it has to be
    // counted again after a plan end moves on its own.
    schedule.body.planDays = DateSpanDaysOf(schedule.GetPlanEnd(), schedule.GetPlanStart());
}

// Sets a schedule to [start, end]: with plan dates its plan, length and actual dates, else its actual dates.
void FitTo(CNodeSchedule& schedule, const CCalendarDate& start, const CCalendarDate& end, bool usePlan)
{
    SetDates(schedule, usePlan, start, end);
    if (usePlan) {
        CountPlanDays(schedule);
        SetActual(schedule, start, end);
    }
}

// Moves a schedule by days: with plan dates the plan and the actual dates follow the moved plan.
void MoveBy(CNodeSchedule& schedule, int32_t days, bool usePlan)
{
    // Both ends move by the same number of days, so the stored plan length needs no new count.
    const CCalendarDate start = DatePlusDays(schedule.GetStart(usePlan), days);
    const CCalendarDate end = DatePlusDays(schedule.GetEnd(usePlan), days);
    SetDates(schedule, usePlan, start, end);
    if (usePlan)
        SetActual(schedule, start, end);
}

} // namespace

std::optional<uint32_t> BranchColour(const CTopic& topic)
{
    DocumentFileData* document = topic.view ? topic.view->GetDocumentFile() : nullptr;
    if (!document)
        return std::nullopt;
    // Topics below the same main branch share a colour, and the palette starts over when the
    // branches outnumber it: with 8 entries, branch index 10 takes entry 2.
    const size_t index = size_t(GetMainBranchIndex(&topic)) % document->style.levelPalette.size();
    const uint32_t rgb = document->style.levelPalette[index];
    // Swaps the lowest and third bytes and keeps the middle one, so 0x112233 becomes 0x332211.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

void TakeBranchColours(CNodeSchedule& schedule, const CTopic& topic)
{
    const std::optional<uint32_t> colour = BranchColour(topic);
    if (!colour)
        return;
    schedule.body.planColour = *colour;
    schedule.body.actualColour = ShiftColor(*colour, kActualColourShift);
}

uint32_t ShiftColor(uint32_t colour, int32_t delta)
{
    uint32_t shifted = 0;
    for (int32_t shift : {0, 8, 16}) {
        // Each channel is limited on its own, so none carries into its neighbour: 240 plus 40
        // stops at 255. The top byte of the result is 0.
        const int32_t channel = std::clamp(int32_t((colour >> shift) & 0xFF) + delta, 0, 255);
        shifted |= uint32_t(channel) << shift;
    }
    return shifted;
}

bool ScheduleBody::Write(tw::BinaryWriter& out) const
{
    // The order of the fields is the stored format, and ReadFields has to follow it. The size in
    // front is read by ReadRecord, so ReadFields begins at the second field.
    return out.WriteI32(bodySize) && out.WriteI32(reserved) && out.WriteI32(rollUp) &&
           out.Write(planStart.data(), planStart.size()) && out.Write(planEnd.data(), planEnd.size()) &&
           out.WriteI32(planDays) && out.WriteU32(planColour) && out.WriteU32(actualColour) &&
           out.WriteI32(pattern) && out.Write(actualStart.data(), actualStart.size()) &&
           out.Write(actualEnd.data(), actualEnd.size()) && out.WriteI32(progress);
}

bool ScheduleBody::ReadFields(tw::BinaryReader& in)
{
    // The texts have a fixed size and no length in front, so a short read means the record is cut
    // off.
    const auto readText = [&in](DateText& text) { return in.Read(text.data(), text.size()) == int64_t(text.size()); };
    return in.ReadI32(reserved) && in.ReadI32(rollUp) && readText(planStart) && readText(planEnd) &&
           in.ReadI32(planDays) && in.ReadU32(planColour) && in.ReadU32(actualColour) && in.ReadI32(pattern) &&
           readText(actualStart) && readText(actualEnd) && in.ReadI32(progress);
}

bool ScheduleBody::DatesAreValid() const
{
    return DateTextIsValid(planStart) && DateTextIsValid(planEnd) && DateTextIsValid(actualStart) &&
           DateTextIsValid(actualEnd);
}

CNodeSchedule::CNodeSchedule(MapViewServices* ownerView, CMapObject* ownerObject) : CIndicatorIcon(ownerView, ownerObject)
{
    kind = KIND_SCHEDULE;
    const DateTimeRec now = DateGetCurrent();
    // The four dates start out equal, at the current hour, so a new schedule has actual dates that
    // match its plan.
    const DateText thisHour = DateToText(now.year, now.month, now.day, 1, now.hour, 0, 0);
    body.planStart = body.planEnd = body.actualStart = body.actualEnd = thisHour;
}

// Takes over the body except for progress and bodySize, which stay as they are in this object. The
// rollUp flag is reduced to 0 or 1 on the way.
void CNodeSchedule::CopyFrom(const CNodeSchedule& other)
{
    CIndicatorIcon::CopyFrom(other);
    body.reserved = other.body.reserved;
    SetPlanStart(other.GetPlanStart());
    SetPlanEnd(other.GetPlanEnd());
    SetActualStart(other.GetActualStart());
    SetActualEnd(other.GetActualEnd());
    body.planDays = other.body.planDays;
    body.planColour = other.body.planColour;
    body.actualColour = other.body.actualColour;
    body.pattern = other.body.pattern;
    body.rollUp = other.body.rollUp != 0 ? 1 : 0;
}

void CNodeSchedule::CloneInto(CMapObject* topic)
{
    CObjectList* parts = topic ? topic->GetPartList() : nullptr;
    if (!parts)
        return;
    auto clone = std::make_unique<CNodeSchedule>(view, topic);
    clone->CopyFrom(*this);
    parts->AddUnique(clone.release());
}

int32_t CNodeSchedule::WriteRecord(tw::BinaryWriter& out)
{
    if (CIndicatorIcon::WriteRecord(out) == 0)
        return 0;
    return body.Write(out) ? 1 : 0;
}

int32_t CNodeSchedule::ReadRecord(tw::BinaryReader& in)
{
    if (CIndicatorIcon::ReadRecord(in) < 1)
        return -1;
    // The fields go straight into the body, so after a return of -1 it may hold part of the
    // refused record.
    if (!in.ReadI32(body.bodySize) || body.bodySize == 0 || !body.ReadFields(in))
        return -1;
    // Dates that name no day would reach the calendar's arithmetic as damage: the record is refused.
    if (body.bodySize != ScheduleBody::kSize || !body.DatesAreValid())
        return -1;
    return ScheduleBody::kSize;
}

int32_t CNodeSchedule::ActualFollowsPlan() const
{
    // Matching dates are not enough: once there is progress, the actual dates no longer count as a
    // mere copy of the plan.
    return GetActualStart() == GetPlanStart() && GetActualEnd() == GetPlanEnd() && body.progress <= 0 ? 1 : 0;
}

CNodeSchedule* FindNodeSchedule(const CTopic* topic)
{
    return topic ? dynamic_cast<CNodeSchedule*>(topic->FindPart(KIND_SCHEDULE)) : nullptr;
}

// Looks below topics without a schedule too, whereas RemoveSubtreeSchedules and CollectSubtreeSpan
// stop at them.
int32_t CountSubtreeSchedules(const CTopic* topic)
{
    if (!topic)
        return 0;
    int32_t count = FindNodeSchedule(topic) ? 1 : 0;
    for (int32_t i = 0; i < topic->children.GetSize(); ++i)
        count += CountSubtreeSchedules(topic->ChildAt(i));
    return count;
}

int32_t SubtreeHasSchedule(CTopic* topic)
{
    if (!topic)
        return 0;
    if (CNodeSchedule* own = FindNodeSchedule(topic)) {
        // A topic without children cannot summarise anything, so a flag left from earlier children
        // is cleared here.
        if (topic->children.IsEmpty())
            own->body.rollUp = 0;
        return 1;
    }
    return ChildSubtreeHasSchedule(*topic);
}

// Leaves the topic's own schedule out of the answer, which is how ShiftSubtreeSchedules tells a
// summary from a single schedule.
int32_t ChildrenHaveSchedule(CTopic* topic)
{
    if (!topic)
        return 0;
    if (topic->children.IsEmpty()) {
        if (CNodeSchedule* own = FindNodeSchedule(topic))
            own->body.rollUp = 0;
        return 0;
    }
    return ChildSubtreeHasSchedule(*topic);
}

int32_t GetMainBranchIndex(const CTopic* topic)
{
    if (!topic || !topic->parent)
        return 0;
    const CTopic* branch = topic;
    // Climbs until the parent is the central topic: anything below the third main branch gives 2.
    // The central topic itself and null give 0.
    while (branch->parent->parent)
        branch = branch->parent;
    return std::max(0, branch->parent->children.Find(branch));
}

// Goes down only through children that have a schedule, so one below a child without any is not
// seen. The found flag is shared by all levels: the first schedule replaces whatever start and end
// held, and later ones only widen them.
void CollectSubtreeSpan(const CTopic* topic, CCalendarDate& start, CCalendarDate& end, bool usePlan, bool& found)
{
    for (int32_t i = 0; i < topic->children.GetSize(); ++i) {
        const CTopic* child = topic->ChildAt(i);
        const CNodeSchedule* schedule = FindNodeSchedule(child);
        if (!schedule)
            continue;
        const CCalendarDate childStart = schedule->GetStart(usePlan);
        const CCalendarDate childEnd = schedule->GetEnd(usePlan);
        if (!found || childStart < start)
            start = childStart;
        if (!found || childEnd > end)
            end = childEnd;
        found = true;
        CollectSubtreeSpan(child, start, end, usePlan, found);
    }
}

// On a return of 0 the caller's start and end are untouched, and callers rely on this by passing
// in the dates to fall back on.
int32_t GetSubtreeSpan(const CTopic* topic, CCalendarDate& start, CCalendarDate& end, bool usePlan)
{
    if (!topic || topic->children.IsEmpty())
        return 0;
    bool found = false;
    CollectSubtreeSpan(topic, start, end, usePlan, found);
    return found ? 1 : 0;
}

// Averages the progress of the direct children, weighted by their plan days. For a summary of 10
// days with children of 4 days at 50 and 6 days at 100, number is 20 + 60 = 80, days is 10 and the
// result is 80 * 10 / 10 = 80.
int32_t RollUpProgress(const CTopic* topic)
{
    const CNodeSchedule* own = FindNodeSchedule(topic);
    if (!own || topic->children.IsEmpty())
        return 0;
    // Damaged files may hold any numbers: progress counts as 0 to 100 and the sums are wide enough for
    // every child's days.
    const int64_t planDays = own->body.planDays;
    int64_t number = 0;
    int64_t sum = 0;
    int64_t days = 0;
    for (int32_t i = 0; i < topic->children.GetSize(); ++i) {
        const CNodeSchedule* schedule = FindNodeSchedule(topic->ChildAt(i));
        if (!schedule)
            continue;
        const int64_t progress = std::clamp(schedule->body.progress, 0, kFullProgress);
        const int64_t childDays = schedule->body.planDays;
        // A summary of no days weighs its children by their own days alone.
        number += planDays > 0 ? RoundedQuotient(__int128(progress) * childDays, planDays) : progress * childDays;
        sum += progress;
        days += childDays;
    }
    // Also covers a topic whose children have no schedules, and keeps the division below away from
    // zero.
    if (days <= 0)
        return 0;
    int64_t result = planDays > 0 ? RoundedQuotient(__int128(number) * planDays, days) : RoundedQuotient(number, days);
    if (result > kFullProgress)
        result = kFullProgress;
    // Makes up for rounding when finished one-day children should give 100. Three of them under a
    // summary of 7 days add 14 each, and 42 * 7 / 3 is only 98; the sum 300 matches 3 days, so the
    // result becomes 100.
    if (result > 0 && sum > 0 && sum % kFullProgress == 0 && days == sum / kFullProgress)
        result = kFullProgress;
    // Negative day counts from a damaged file can push the result far below zero; the limit keeps
    // the cast from wrapping.
    return int32_t(std::max<int64_t>(result, std::numeric_limits<int32_t>::min()));
}

void RemoveSubtreeSchedules(CTopic* topic, CUndoStep* step)
{
    if (!topic)
        return;
    for (int32_t i = 0; i < topic->children.GetSize(); ++i) {
        CTopic* child = topic->ChildAt(i);
        const CNodeSchedule* schedule = FindNodeSchedule(child);
        if (!schedule)
            continue;
        // The record has to be made first, because the body belongs to the part that the next line
        // removes.
        AppendScheduleRecord(step, UNDO_SCHEDULE_REMOVED, child, schedule->body);
        child->RemovePartsOfKind(KIND_SCHEDULE);
        RemoveSubtreeSchedules(child, step);
    }
}

void DeleteNodeSchedule(CNodeSchedule* schedule, bool withDescendants, CUndoStep* step)
{
    CTopic* topic = OwnerTopic(schedule);
    // Goes on only when this is the schedule the topic really holds, since the removal below works
    // by kind and not by pointer.
    if (!topic || FindNodeSchedule(topic) != schedule)
        return;
    AppendScheduleRecord(step, UNDO_SCHEDULE_REMOVED, topic, schedule->body);
    topic->RemovePartsOfKind(KIND_SCHEDULE);
    if (withDescendants)
        RemoveSubtreeSchedules(topic, step);
    CTopic* parent = topic->parent;
    CNodeSchedule* summary = FindNodeSchedule(parent);
    if (!summary)
        return;
    AppendScheduleRecord(step, UNDO_SCHEDULE_CHANGED, parent, summary->body);
    // The flag is set again further down only if the parent still has a child with a schedule.
    summary->body.rollUp = 0;
    CCalendarDate start = summary->GetPlanStart();
    CCalendarDate end = summary->GetPlanEnd();
    if (!GetSubtreeSpan(parent, start, end, true))
        return;
    summary->body.rollUp = 1;
    if (summary->GetPlanStart() > start)
        summary->SetPlanStart(start);
    if (summary->GetPlanEnd() > end)
        summary->SetPlanEnd(end);
}

// Existing summaries are only widened to cover the schedule, not computed from their children as
// in RecalcAncestorSchedules. Ancestors without a summary get one that starts as a copy of the
// schedule's dates, colours and pattern.
void RollUpToAncestors(CNodeSchedule* schedule, CUndoStep* step)
{
    const CTopic* topic = OwnerTopic(schedule);
    if (!topic)
        return;
    for (CTopic* ancestor : RolledUpAncestors(topic)) {
        if (CNodeSchedule* summary = FindNodeSchedule(ancestor)) {
            const ScheduleBody kept = summary->body;
            summary->body.rollUp = 1;
            Widen(*summary, *schedule, true);
            SetActual(*summary, summary->GetPlanStart(), summary->GetPlanEnd());
            CountPlanDays(*summary);
            AppendScheduleRecord(step, UNDO_SCHEDULE_CHANGED, ancestor, kept);
            continue;
        }
        if (!ancestor->AddScheduleIndicator())
            continue; // an ancestor whose indicator cannot be made is left without a summary
        CNodeSchedule* added = FindNodeSchedule(ancestor);
        SetPlan(*added, schedule->GetPlanStart(), schedule->GetPlanEnd());
        SetActual(*added, schedule->GetActualStart(), schedule->GetActualEnd());
        added->body.planDays = schedule->body.planDays;
        added->body.planColour = schedule->body.planColour;
        added->body.actualColour = schedule->body.actualColour;
        added->body.pattern = schedule->body.pattern;
        added->body.rollUp = 1;
        AppendScheduleRecord(step, UNDO_SCHEDULE_ADDED, ancestor, added->body);
    }
}

void ShiftSubtreeSchedules(const CNodeSchedule* schedule, CTopic* topic, CUndoStep* step, bool usePlan)
{
    if (!schedule || !topic)
        return;
    const CCalendarDate first = schedule->GetStart(usePlan);
    const CCalendarDate last = schedule->GetEnd(usePlan);
    for (int32_t i = 0; i < topic->children.GetSize(); ++i) {
        CTopic* child = topic->ChildAt(i);
        CNodeSchedule* fitted = FindNodeSchedule(child);
        if (!fitted)
            continue;
        const ScheduleBody kept = fitted->body;
        // A summary first takes the span of its own children, and only then is it held against the
        // limits like a single schedule.
        if (!ChildrenHaveSchedule(child)) {
            fitted->body.rollUp = 0;
        } else {
            fitted->body.rollUp = 1;
            CCalendarDate start = fitted->GetStart(usePlan);
            CCalendarDate end = fitted->GetEnd(usePlan);
            // ChildrenHaveSchedule looks past children without a schedule and GetSubtreeSpan does
            // not, so there may be no span; the summary then keeps its dates.
            if (GetSubtreeSpan(child, start, end, usePlan)) {
                SetActual(*fitted, start, end);
                if (usePlan)
                    SetPlan(*fitted, start, end);
            }
        }
        const CCalendarDate start = fitted->GetStart(usePlan);
        const CCalendarDate end = fitted->GetEnd(usePlan);
        // Moving keeps the length and is preferred to cutting. Within the 10th to the 20th, a
        // schedule from the 5th to the 8th moves by 5 days to the 10th to the 13th; one from the
        // 5th to the 18th would end on the 23rd, so it is set to the whole 10th to 20th.
        if (start < first) {
            const int32_t days = DateCompare(first.rec, start.rec);
            if (DatePlusDays(end, days) <= last)
                MoveBy(*fitted, days, usePlan);
            else
                FitTo(*fitted, first, last, usePlan);
        }
        // Tests the dates as read before any move. A schedule that overhangs both limits is
        // therefore fitted twice, with the same result.
        if (end > last) {
            const int32_t days = DateCompare(end.rec, last.rec);
            if (DateMinusDays(start, days) >= first)
                MoveBy(*fitted, -days, usePlan);
            else
                FitTo(*fitted, first, last, usePlan);
        }
        // One record for whatever changed, the summary flag and span included, so that undo restores it.
        if (!(fitted->body == kept))
            AppendScheduleRecord(step, UNDO_SCHEDULE_CHANGED, child, kept);
        // The limits of the topmost schedule are passed down unchanged, so deeper levels are
        // fitted to them and not to their own parent.
        ShiftSubtreeSchedules(schedule, child, step, usePlan);
    }
}

void RecalcAncestorSchedules(CNodeSchedule* schedule, CUndoStep* step, bool usePlan)
{
    CTopic* topic = OwnerTopic(schedule);
    if (!topic || !topic->parent)
        return;
    const std::vector<CTopic*> ancestors = RolledUpAncestors(topic);
    // Holds the old bodies for undo, with entries only for ancestors that already have a summary.
    // The loop below walks the same order and steps on only for those, which keeps the two in
    // line.
    std::vector<ScheduleBody> kept;
    for (const CTopic* ancestor : ancestors)
        if (const CNodeSchedule* summary = FindNodeSchedule(ancestor))
            kept.push_back(summary->body);
    if (!SubtreeHasSchedule(topic)) {
        if (CNodeSchedule* own = FindNodeSchedule(topic))
            own->body.rollUp = 0;
        return;
    }
    // Has to run before the loop over the ancestors, whose spans and progress are computed from
    // the schedules it moves.
    ShiftSubtreeSchedules(schedule, topic, step, usePlan);

    auto keptBody = kept.begin();
    for (CTopic* ancestor : ancestors) {
        CNodeSchedule* summary = FindNodeSchedule(ancestor);
        const bool added = !summary;
        if (added) {
            if (!ancestor->AddScheduleIndicator())
                continue;
            summary = FindNodeSchedule(ancestor);
            TakeBranchColours(*summary, *ancestor);
        }
        summary->body.rollUp = 1;
        CCalendarDate start = summary->GetStart(usePlan);
        CCalendarDate end = summary->GetEnd(usePlan);
        // The span replaces the dates, so a summary can also shrink. Without a span, for instance
        // when the ancestor in between could not be given an indicator, it is only widened to
        // cover the schedule.
        if (GetSubtreeSpan(ancestor, start, end, usePlan))
            SetDates(*summary, usePlan, start, end);
        else
            Widen(*summary, *schedule, usePlan);
        if (usePlan) {
            CCalendarDate actualStart = summary->GetPlanStart();
            CCalendarDate actualEnd = summary->GetPlanEnd();
            // Where the span finds no schedules, the actual dates stay at the plan dates set just
            // above.
            GetSubtreeSpan(ancestor, actualStart, actualEnd, false);
            SetActual(*summary, actualStart, actualEnd);
            CountPlanDays(*summary);
        }
        // Comes after the day count because RollUpProgress reads the summary's planDays.
        summary->body.progress = RollUpProgress(ancestor);
        if (added)
            AppendScheduleRecord(step, UNDO_SCHEDULE_ADDED, ancestor, summary->body);
        else
            AppendScheduleRecord(step, UNDO_SCHEDULE_CHANGED, ancestor, *keptBody++);
    }
}
