#pragma once
// The rows the schedule list and the Gantt chart share: each top-level topic whose descendants have plan
// dates, followed by its scheduled descendants depth first.
#include <vector>

class CMapSheet;
class CTopic;

// A scheduled descendant's children join only when it sums them up; a descendant without a schedule is
// left out but its children are visited.
std::vector<CTopic*> BuildScheduleRows(const CMapSheet& sheet);
