#pragma once
// A topic's schedule: the plan and actual dates of its task, the planned length in days, the colours and
// pattern of its bars, its progress and whether it sums up the schedules below it. It shows as an
// indicator in the topic's row. The free functions below keep the schedules of a topic's ancestors
// covering its descendants, fit descendants inside an edited schedule and compute summary progress,
// recording each change in the undo step they are given (none when it is null).
#include "model/CalendarDate.h"
#include "model/IndicatorIcon.h"

#include <optional>

class CTopic;
class CUndoStep;
namespace tw {
class BinaryReader;
class BinaryWriter;
}

// The 96 bytes a schedule stores after its indicator record, which its edit records carry too.
struct ScheduleBody {
    static constexpr int32_t kSize = 96;
    static constexpr uint32_t kDefaultPlanColour = 0x800000;
    static constexpr uint32_t kDefaultActualColour = 0xFFDCDC;

    int32_t bodySize = kSize;
    int32_t reserved = 1;
    int32_t rollUp = 0; // 1 for a summary of the schedules below
    DateText planStart = {};
    DateText planEnd = {};
    int32_t planDays = 1; // inclusive: a task starting and ending on one day has 1
    uint32_t planColour = kDefaultPlanColour;
    uint32_t actualColour = kDefaultActualColour;
    int32_t pattern = 0;
    DateText actualStart = {};
    DateText actualEnd = {};
    int32_t progress = 0; // percent

    bool Write(tw::BinaryWriter& out) const;
    // Reads the fields after bodySize; false on a short read.
    bool ReadFields(tw::BinaryReader& in);
    // Every date is a real date within the calendar's years.
    bool DatesAreValid() const;

    bool operator==(const ScheduleBody&) const = default;
};

class CNodeSchedule : public CIndicatorIcon {
public:
    CNodeSchedule(MapViewServices* view, CMapObject* owner);

    CCalendarDate GetPlanStart() const { return FromText(body.planStart); }
    CCalendarDate GetPlanEnd() const { return FromText(body.planEnd); }
    CCalendarDate GetActualStart() const { return FromText(body.actualStart); }
    CCalendarDate GetActualEnd() const { return FromText(body.actualEnd); }
    void SetPlanStart(const CCalendarDate& date) { body.planStart = date.ToText(); }
    void SetPlanEnd(const CCalendarDate& date) { body.planEnd = date.ToText(); }
    void SetActualStart(const CCalendarDate& date) { body.actualStart = date.ToText(); }
    void SetActualEnd(const CCalendarDate& date) { body.actualEnd = date.ToText(); }
    // The plan (usePlan) or actual dates.
    CCalendarDate GetStart(bool usePlan) const { return usePlan ? GetPlanStart() : GetActualStart(); }
    CCalendarDate GetEnd(bool usePlan) const { return usePlan ? GetPlanEnd() : GetActualEnd(); }

    // Everything but the progress, which belongs to the task itself.
    void CopyFrom(const CNodeSchedule& other);
    void CloneInto(CMapObject* topic) override;
    // The indicator record with kind 11 and the body; 0 without writing when the indicator has nothing.
    int32_t WriteRecord(tw::BinaryWriter& out) override;
    // 96, or -1 when the indicator fails, the body is not the 96 bytes it says or a date is not real.
    int32_t ReadRecord(tw::BinaryReader& in) override;
    // 1 when the actual dates fall on the plan's days and no progress is made.
    int32_t ActualFollowsPlan() const;

    ScheduleBody body;

private:
    // Built straight from the text: the default constructor would read the clock for nothing.
    static CCalendarDate FromText(const DateText& text) { return CCalendarDate(DateFromText(text)); }
};

// A schedule's actual bar is its plan bar lightened by this much on each of red, green and blue.
inline constexpr int32_t kActualColourShift = 64;

// The Windows colour with delta added to each of red, green and blue, each kept within 0 to 255.
uint32_t ShiftColor(uint32_t colour, int32_t delta);

CNodeSchedule* FindNodeSchedule(const CTopic* topic);
int32_t CountSubtreeSchedules(const CTopic* topic);
// 1 when the topic or a descendant has a schedule; a childless topic's own schedule stops summing up.
int32_t SubtreeHasSchedule(CTopic* topic);
int32_t ChildrenHaveSchedule(CTopic* topic);
// Which child of the central topic the topic's main branch is; 0 without a parent.
int32_t GetMainBranchIndex(const CTopic* topic);
// The level palette's colour of the topic's main branch (a Windows colour); nothing outside a document.
std::optional<uint32_t> BranchColour(const CTopic& topic);
// The level palette's colour of the topic's main branch as the plan colour, 64 lighter as the actual colour.
void TakeBranchColours(CNodeSchedule& schedule, const CTopic& topic);
// The earliest start and latest end of the schedules below the topic, a child without a schedule
// hiding its subtree; 1 when one was found, else start and end keep what they held.
int32_t GetSubtreeSpan(const CTopic* topic, CCalendarDate& start, CCalendarDate& end, bool usePlan);
void CollectSubtreeSpan(const CTopic* topic, CCalendarDate& start, CCalendarDate& end, bool usePlan, bool& found);
// The children's progress weighted by their planned days.
int32_t RollUpProgress(const CTopic* topic);

void RemoveSubtreeSchedules(CTopic* topic, CUndoStep* step);
void DeleteNodeSchedule(CNodeSchedule* schedule, bool withDescendants, CUndoStep* step);
void RollUpToAncestors(CNodeSchedule* schedule, CUndoStep* step);
void ShiftSubtreeSchedules(const CNodeSchedule* schedule, CTopic* topic, CUndoStep* step, bool usePlan);
void RecalcAncestorSchedules(CNodeSchedule* schedule, CUndoStep* step, bool usePlan);
