/*
 * Replays undo and redo records on branch lines and node shapes. Dragged points are exchanged: the
 * record's values go into the object and the object's former values into the record, so one
 * function serves both directions. A join mode change has separate functions, since undo writes
 * back stored anchors and points while redo sets the mode afresh.
 */
#include "sheet/BranchRecords.h"

#include "model/Topic.h"
#include "shapes/NodeShape.h"
#include "sheet/EditRecords.h"

#include <algorithm>

void ExchangeBranchPoint(const CMapSheet& sheet, BranchPointRecord& record)
{
    CTopic& topic = TopicAt(sheet, record.topicIndex);
    if (!topic.parent)
        throw tw::InvalidArgument("edit record names the branch line of a root");
    const int32_t index = record.pointIndex;
    if (index > CBranchLine::kWidthHandle)
        throw tw::InvalidArgument("edit record names no branch point");
    CBranchLine& line = topic.branchLine;
    // The former values are read from this saved copy, so it must be taken before anything is
    // changed. Both checks above throw while line and record are still untouched.
    line.SaveGeometry();
    int32_t saved[2];
    if (index == CBranchLine::kWidthHandle) {
        saved[0] = line.savedTaper[0];
        saved[1] = line.savedTaper[1];
        line.taper[2] = uint8_t(record.values[0]);
        line.taper[3] = uint8_t(record.values[1]);
        line.RebuildPath();
    } else {
        saved[0] = line.savedPoints[index].x;
        saved[1] = line.savedPoints[index].y;
        const tw::Point p{record.values[0], record.values[1]};
        line.SetEndPoint(index, p, 1);
        // An end dragged onto a place of its topic or of the parent took that place's anchor.
        if (index == CBranchLine::POINT_START)
            line.AnchorFromPoint(0, topic.rect, p);
        else if (index == CBranchLine::POINT_END)
            line.AnchorFromPoint(1, topic.parent->rect, p);
    }
    // Copied after the point is placed, so that the recorded proportions have the last word.
    std::copy(std::begin(record.ratios), std::end(record.ratios), line.ratios);
    std::copy(std::begin(line.savedRatios), std::end(line.savedRatios), record.ratios);
    record.values[0] = saved[0];
    record.values[1] = saved[1];
}

void ExchangeAdjustPoint(const CMapSheet& sheet, ShapeAdjustRecord& record)
{
    CNodeShape* shape = TopicAt(sheet, record.topicIndex).GetNodeShape();
    if (!shape)
        throw tw::InvalidArgument("edit record names a topic without a node shape");
    // Read before the set, or the record would get its own value back.
    const tw::Point now = shape->GetAdjustPoint(record.handle);
    shape->SetAdjustPoint(record.handle, record.point.x, record.point.y);
    record.point = now;
}

void RestoreJoinMode(const CMapSheet& sheet, const JoinModeRecord& record)
{
    CTopic& topic = TopicAt(sheet, record.topicIndex);
    // The mode goes first, so the stored anchors and points written below stand.
    topic.branchLine.SetJoinMode(record.modeBefore, nullptr, 0);
    topic.branchLine.anchors[0] = record.startAnchor;
    size_t next = 0;
    for (void* entry : topic.children) {
        if (!entry)
            continue;
        // Null children use up no stored entry: with children A, null, B, entry 1 belongs to B.
        // Children beyond the stored ones are left alone. childPoints needs an entry for each end
        // anchor, as only the anchors are counted.
        if (next >= record.childEndAnchors.size())
            break;
        CBranchLine& line = static_cast<CTopic*>(entry)->branchLine;
        line.anchors[1] = record.childEndAnchors[next];
        std::copy(record.childPoints[next].begin(), record.childPoints[next].end(), line.points);
        line.RebuildPath();
        ++next;
    }
}

void ApplyJoinModeAgain(const CMapSheet& sheet, const JoinModeRecord& record)
{
    // Any code other than UNDO_BRANCH_MODE_ON sets mode 0.
    TopicAt(sheet, record.topicIndex).branchLine.SetJoinMode(record.code == UNDO_BRANCH_MODE_ON ? 1 : 0, nullptr, 1);
}
