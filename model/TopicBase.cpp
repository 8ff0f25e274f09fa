/*
 * Manages a topic's ordered list of owned parts: places them, forwards drawing, moves and handle
 * events to them, and finds the one a mouse point lands on. LayoutRect is the centre of it:
 * CommitMove feeds it the tracked rectangle, a body part fills that rectangle, the other parts
 * form a centred row, and group members are scaled from relRect. Code here picks parts by their
 * kind number and casts on the strength of it, so kind must match the real class. Teardown goes
 * through ReleaseContent, which unhooks the topic from its connector before the parts are deleted.
 */
#include "model/TopicBase.h"

#include "model/CommandIds.h"
#include "model/MapViewServices.h"
#include "model/ProgramState.h"
#include "model/RelationLine.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/DeviceContext.h"
#include "shapes/NodeShape.h"
#include "sheet/MapSheet.h"

#include <algorithm>

namespace {

// A range test, so it depends on the numeric order of the kind constants: a new kind numbered
// between these two would count as an indicator.
bool IsIndicatorKind(uint16_t kind)
{
    return kind >= KIND_ICON_INDICATOR && kind <= KIND_SCHEDULE;
}

// LayoutRect casts parts of these kinds to CTopicBase to read relRect, so a kind added here must
// belong to a class derived from it.
bool IsMemberKind(uint16_t kind)
{
    return kind == KIND_TOPIC || kind == KIND_PLAIN || kind == KIND_GROUP;
}

} // namespace

CTopicBase::CTopicBase(MapViewServices* ownerView, CMapSheet* ownerSheet)
{
    Attach(ownerView, ownerSheet);
}

// ReleaseContent may already have run, as in DeletePart. A second run does no harm, because the
// first leaves connector null and the part and link lists empty.
CTopicBase::~CTopicBase()
{
    CTopicBase::ReleaseContent();
}

// Sets the owners and clears the group geometry and icon flags. Parts, links and note are left as
// they are.
void CTopicBase::Attach(MapViewServices* ownerView, CMapSheet* ownerSheet)
{
    view = ownerView;
    feedbackView = ownerView;
    sheet = ownerSheet;
    relRect = {};
    std::fill(std::begin(iconFlags), std::end(iconFlags), 0);
}

// The position in the sheet's topic list, or -1 for a topic that has no sheet.
int32_t CTopicBase::GetListIndex() const
{
    return sheet ? sheet->topics.Find(this) : -1;
}

// Body parts take the topic's whole rectangle in LayoutRect and are left out of the row and of
// GetPartsExtent.
bool CTopicBase::IsBodyKind(uint16_t partKind)
{
    return partKind == KIND_PICTURE || partKind == KIND_METAFILE || partKind == KIND_OLE_ITEM ||
           partKind == KIND_NODE_SHAPE;
}

// Judged by the first part, not by this object's own kind. An empty list is no group, and a body
// part put in front of the members would make this false.
bool CTopicBase::IsGroup() const
{
    if (parts.IsEmpty())
        return false;
    auto* first = parts.ItemAt<CMapObject>(0);
    return first && first->kind == KIND_TOPIC;
}

// Returns the first match in list order, so with several user icons it finds the leftmost in the
// row. Null entries are tolerated.
CMapObject* CTopicBase::FindPart(uint16_t partKind) const
{
    for (void* entry : parts) {
        auto* part = static_cast<CMapObject*>(entry);
        if (part && part->kind == partKind)
            return part;
    }
    return nullptr;
}

CTextLabel* CTopicBase::GetLabel() const
{
    return static_cast<CTextLabel*>(FindPart(KIND_TEXT_LABEL));
}

CNodeShape* CTopicBase::GetNodeShape() const
{
    return static_cast<CNodeShape*>(FindPart(KIND_NODE_SHAPE));
}

// A pointer that is not in this topic's list is ignored, so a part of another topic is not deleted
// by mistake. The part leaves the list first, so the list does not hold it while it is torn down.
void CTopicBase::DeletePart(CMapObject* part)
{
    if (!part || parts.Find(part) < 0)
        return;
    parts.Remove(part);
    part->ReleaseContent();
    delete part;
}

// Searches depth first through nested KIND_GROUP parts and returns the first hit in list order.
// Members of kind KIND_TOPIC are not entered.
CMapObject* CTopicBase::IndicatorAt(tw::Point p) const
{
    for (void* entry : parts) {
        auto* part = static_cast<CMapObject*>(entry);
        if (!part)
            continue;
        if (part->kind == KIND_GROUP) {
            if (CMapObject* inner = static_cast<CTopicBase*>(part)->IndicatorAt(p))
                return inner;
        } else if (IsIndicatorKind(part->kind) && part->HitTest(p)) {
            return part;
        }
    }
    return nullptr;
}

// Works on a copy, so the label's own text is unchanged. Without keepLineBreaks a CR LF pair
// becomes one space: "a\r\nb" gives "a b". A lone CR or LF stays in the text.
std::string CTopicBase::GetText(bool keepLineBreaks) const
{
    const CTextLabel* label = GetLabel();
    if (!label)
        return {};
    std::string text = label->editor.text;
    if (!keepLineBreaks) {
        std::string joined;
        joined.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            // The length test comes before text[i + 1] is read, so a CR at the very end is copied
            // as it stands. The extra increment below steps over the LF.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                joined.push_back(' ');
                ++i;
            } else {
                joined.push_back(text[i]);
            }
        }
        text.swap(joined);
    }
    return text;
}

// The union of the current rectangles of label, icons and indicators. It reads places set earlier
// by a layout and does not lay anything out itself.
tw::Size CTopicBase::GetPartsExtent() const
{
    tw::Rect extent;
    for (void* entry : parts) {
        auto* part = static_cast<CMapObject*>(entry);
        if (part && !IsBodyKind(part->kind))
            extent.Union(extent, part->rect);
    }
    return extent.GetSize();
}

// Icon numbers start at 1: icon 1 is stored at index 0 and icon 99 at index 98. Numbers outside
// that range are ignored.
void CTopicBase::SetIconFlag(int32_t icon, uint8_t value)
{
    if (icon >= 1 && icon <= kIconCount)
        iconFlags[icon - 1] = value;
}

// -1 marks a number out of range, which keeps it apart from a flag of 0.
int32_t CTopicBase::GetIconFlag(int32_t icon) const
{
    return icon >= 1 && icon <= kIconCount ? iconFlags[icon - 1] : -1;
}

// Replaces the whole list, unlike CopyContentFrom, which appends. A negative count is taken as 0
// and empties it; otherwise entries must hold at least count items.
void CTopicBase::SetHyperlinks(const HyperlinkEntry* entries, int32_t count)
{
    links.assign(entries, entries + std::max(count, 0));
}

// Stores where the topic lies within its group. LayoutRect does the reverse, adding the group's
// origin back after scaling.
void CTopicBase::SetRelativeRect(tw::Point origin)
{
    relRect = rect;
    relRect.Offset(-origin.x, -origin.y);
}

// Runs in two passes: the first gives bodies and group members their rectangles, the second sets
// out the row. In a group with minWidth 200 laid out at left 100 and 400 wide, a member with
// relRect.left 50 lands at 100 + 50 * 400 / 200 = 200. Nested members recurse through their own
// LayoutRect.
void CTopicBase::LayoutRect(const tw::Rect& r)
{
    const int32_t width = r.Width();
    const int32_t height = r.Height();
    // The reference sizes are divisors in the scaling below, so a missing or negative minimum size
    // is replaced by 1.
    const int32_t referenceWidth = minWidth > 0 ? minWidth : 1;
    const int32_t referenceHeight = minHeight > 0 ? minHeight : 1;

    CMapObject::SetRect(r.left, r.top, r.right, r.bottom);
    newRect = r;
    // The base rectangles of this topic base and of its parts. A member sets its own and its parts' when
    // it is laid out below, so it is left to that: a chain of nested members is then walked once, not
    // once per level.
    SetBaseRectOnly(r.left, r.top, r.right, r.bottom);
    for (void* entry : parts)
        if (auto* part = static_cast<CMapObject*>(entry); part && !IsMemberKind(part->kind))
            part->SetBaseRect(part->rect.left, part->rect.top, part->rect.right, part->rect.bottom);

    // A member's place scales its relative rectangle; a damaged one may scale off the map.
    const auto scaled = [](int32_t origin, int32_t value, int32_t size, int32_t reference) {
        return tw::ClampToMap(int64_t(origin) + tw::MulDiv(value, size, reference));
    };
    for (void* entry : parts) {
        auto* part = static_cast<CMapObject*>(entry);
        if (!part)
            continue;
        if (IsBodyKind(part->kind)) {
            part->LayoutRect(r);
        } else if (IsMemberKind(part->kind)) {
            const tw::Rect& rel = static_cast<CTopicBase*>(part)->relRect;
            part->LayoutRect({scaled(r.left, rel.left, width, referenceWidth),
                              scaled(r.top, rel.top, height, referenceHeight),
                              scaled(r.left, rel.right, width, referenceWidth),
                              scaled(r.top, rel.bottom, height, referenceHeight)});
        }
    }
    // A group has no row of its own: its members already have their places. Returning here also
    // leaves out the SetMinSize call at the end, which measures a row.
    if (IsGroup())
        return;

    // The row: every part that is not the body, centred in the rectangle, indicators sitting on the
    // label's lower half. Each part lies on the map, but a damaged record's row of them may not: the row
    // is worked out in 64 bits and its places kept on the map.
    int64_t rowWidth = 0;
    for (void* entry : parts) {
        auto* part = static_cast<CMapObject*>(entry);
        if (part && !IsBodyKind(part->kind))
            rowWidth += part->rect.Width();
    }
    // The shift rounds down, also for a row wider than the topic: width 100 and row 130 give -30
    // >> 1 = -15, so the row starts 15 left of the rectangle and overhangs both sides.
    int64_t x = r.left + ((int64_t(width) - rowWidth) >> 1);
    const int32_t centreY = r.top + tw::HalfShift(height);
    int64_t indicatorY = centreY;
    // Starts inside out, with left at the right edge and top at the bottom, so that the edges of
    // the parts placed below take over in the min and max.
    tw::Rect used{r.right, r.bottom, r.left, r.top};
    for (void* entry : parts) {
        auto* part = static_cast<CMapObject*>(entry);
        if (!part || IsBodyKind(part->kind))
            continue;
        const int32_t w = part->rect.Width();
        const int32_t h = part->rect.Height();
        // Lowers the line for the hyperlink, note and schedule indicators that follow the label in
        // the list: a label 40 high moves it by 20 - 6 = 14. Indicators listed before the label
        // stay on the centre line, as do the label itself and user icons.
        if (part->kind == KIND_TEXT_LABEL)
            indicatorY += tw::HalfShift(h) - 6;
        const int32_t c = (part->kind == KIND_HYPERLINK_INDICATOR || part->kind == KIND_NOTE_INDICATOR ||
                           part->kind == KIND_SCHEDULE)
                              ? tw::ClampToMap(indicatorY)
                              : centreY;
        // The clamped value is used for this part alone. x keeps running unclamped in 64 bits, so
        // later parts are still measured from the true row position.
        const int32_t left = tw::ClampToMap(x);
        const int32_t top = c - tw::HalfShift(h);
        part->SetRect(left, top, left + w, top + h);
        x += w;
        used.left = std::min(used.left, part->rect.left);
        used.top = std::min(used.top, part->rect.top);
        used.right = std::max(used.right, part->rect.right);
        used.bottom = std::max(used.bottom, part->rect.bottom);
    }
    SetMinSize(used.right - used.left, used.bottom - used.top);
}

// Base and new rectangles are first reset to rect, so all three agree after the move and a pending
// difference is dropped. Parts move by the same distance, which carries group members along.
void CTopicBase::MoveBy(int32_t& dx, int32_t& dy)
{
    baseRect = rect;
    newRect = rect;
    rect.Offset(dx, dy);
    baseRect.Offset(dx, dy);
    newRect.Offset(dx, dy);
    for (void* entry : parts)
        if (auto* part = static_cast<CMapObject*>(entry))
            part->MoveBy(dx, dy);
}

// A collapsed topic claims extra room on the side where its children would be laid out. With
// LAYOUT_RIGHT and a right edge at 200, the bounds reach at least 210.
void CTopicBase::UnionBounds(tw::Rect& bounds) const
{
    CMapObject::UnionBounds(bounds);
    if (kind != KIND_TOPIC)
        return;
    const auto* topic = static_cast<const CTopic*>(this);
    if (topic->expanded)
        return;
    switch (topic->childStyle) {
    case LAYOUT_LEFT:
    case LAYOUT_LEFT_HIERARCHY:
    case LAYOUT_LEFT_TREE:
        bounds.left = std::min(bounds.left, rect.left - kCollapseMargin);
        break;
    case LAYOUT_DOWN:
        bounds.bottom = std::max(bounds.bottom, rect.bottom + kCollapseMargin);
        break;
    case LAYOUT_UP:
        bounds.top = std::min(bounds.top, rect.top - kCollapseMargin);
        break;
    case LAYOUT_RADIAL:
    case LAYOUT_RIGHT:
    case LAYOUT_RIGHT_HIERARCHY:
    case LAYOUT_RIGHT_TREE:
        bounds.right = std::max(bounds.right, rect.right + kCollapseMargin);
        break;
    default:
        break;
    }
}

// A group is hit through its KIND_TOPIC members, so the gaps between them do not count. Other
// topics are hit anywhere in their rectangle.
int32_t CTopicBase::HitTest(tw::Point p) const
{
    if (!visible)
        return 0;
    // A topic hanging from another topic cannot be hit while that holder's parent is collapsed.
    if (connector && connector->kind == KIND_TOPIC) {
        const CTopic* holder = static_cast<const CTopic*>(connector);
        if (holder->parent && !holder->parent->expanded)
            return 0;
    }
    if (kind == KIND_GROUP) {
        for (void* entry : parts) {
            auto* member = static_cast<CMapObject*>(entry);
            if (member && member->kind == KIND_TOPIC && member->HitTest(p))
                return 1;
        }
        return 0;
    }
    return rect.Contains(p) ? 1 : 0;
}

// Returns the code of the handle under the point, or 0. The nine boxes are 14 wide and high,
// closed on the left and top and open on the right and bottom: a centre at x 100 takes 93 to 106.
int32_t CTopicBase::HitTestResizeHandle(tw::Point p) const
{
    const int32_t midX = (rect.left + rect.right) / 2;
    const int32_t midY = (rect.top + rect.bottom) / 2;
    struct Box { tw::Point centre; int32_t code; };
    // Order decides when boxes overlap on a small topic: edge midpoints win over the centre, and
    // the centre wins over the corners.
    const Box boxes[] = {
        {{midX, rect.top}, 4},     {{midX, rect.bottom}, 5},       {{rect.right, midY}, 1},
        {{rect.left, midY}, 2},    {{midX, midY}, 8},              {{rect.left, rect.top}, 9},
        {{rect.right, rect.top}, 10}, {{rect.left, rect.bottom}, 11}, {{rect.right, rect.bottom}, 12},
    };
    for (const Box& box : boxes) {
        if (p.x >= box.centre.x - 7 && p.x < box.centre.x + 7 && p.y >= box.centre.y - 7 &&
            p.y < box.centre.y + 7)
            return box.code;
    }
    return 0;
}

// Switches the view between the two new-line modes as the pointer enters and leaves a handle.
// Without a view the mode is VIEW_NORMAL, so neither branch touches the null pointer.
CMapObject* CTopicBase::TrackConnectTarget(uint32_t flags, tw::Point p)
{
    const int32_t mode = view ? view->GetViewMode() : VIEW_NORMAL;
    if (HitTestResizeHandle(p)) {
        if (mode == VIEW_NEW_LINE)
            view->SetMode(VIEW_NEW_LINE_TARGET);
        return this;
    }
    if (mode == VIEW_NEW_LINE_TARGET)
        view->SetMode(VIEW_NEW_LINE);
    return nullptr;
}

// Both arguments are ignored: the new rectangle comes from GetTrackRect, and LayoutRect carries it
// on to the parts.
void CTopicBase::CommitMove(int32_t, int32_t)
{
    baseRect = rect;
    LayoutRect(GetTrackRect(0));
    drawn = 0;
    // Lines ending here keep their ends on their anchor places, whatever changed the rectangle (a move,
    // a resize, a new text); a free far end stays where it is.
    const std::vector<void*> entries(attached.begin(), attached.end());
    // The walk goes over the copy, so a rebuild that changes the attached list cannot upset the
    // loop.
    for (void* entry : entries)
        if (auto* object = static_cast<CMapObject*>(entry); object && object->kind == KIND_RELATION_LINE)
            static_cast<CRelationLine*>(object)->RebuildRoute(CRelationLine::kKeepCurve, CRelationLine::kBuild);
}

// With a node shape the answer is the shape's alone. Otherwise the topic answers for itself in the
// two hover modes, wherever the point is.
CMapObject* CTopicBase::HitTestHandle(tw::Point p)
{
    if (CNodeShape* shape = GetNodeShape())
        return shape->HitTestHandle(p);
    const int32_t mode = view ? view->GetViewMode() : VIEW_NORMAL;
    return mode == VIEW_OVER_HYPERLINK || mode == VIEW_OVER_NOTE ? this : nullptr;
}

// A group does not pass the event down to its members; PartHook follows the same rule.
void CTopicBase::GrabHandle(uint32_t flags, tw::Point p)
{
    if (kind == KIND_GROUP)
        return;
    for (void* entry : parts)
        if (auto* part = static_cast<CMapObject*>(entry))
            part->GrabHandle(flags, p);
}

void CTopicBase::PartHook(uint32_t flags, tw::Point p)
{
    if (kind == KIND_GROUP)
        return;
    for (void* entry : parts)
        if (auto* part = static_cast<CMapObject*>(entry))
            part->PartHook(flags, p);
}

int32_t CTopicBase::DragHandle(uint32_t flags, tw::Point p)
{
    CNodeShape* shape = GetNodeShape();
    return shape ? shape->DragHandle(flags, p) : 0;
}

void CTopicBase::DragMove(tw::Point p)
{
    MoveTo(p.x, p.y);
}

void CTopicBase::DragBegin()
{
    oldRect = {};
}

void CTopicBase::DragEnd()
{
    Erase();
}

// The comparisons are strict, so a clip that just touches an edge still draws. Parts are painted
// in list order, which puts a body at the front of the list beneath the label and icons.
void CTopicBase::DrawClipped(tw::DeviceContext& dc, int32_t& originX, int32_t& originY, const tw::Rect& clip)
{
    if (clip.right < rect.left || clip.left > rect.right || clip.bottom < rect.top || clip.top > rect.bottom)
        return;
    for (void* entry : parts) {
        auto* part = static_cast<CMapObject*>(entry);
        if (part && part->visible)
            part->Draw(dc, originX, originY);
    }
}

// The attach link is drawn just for a topic that does not hang from another object yet.
void CTopicBase::DrawSelection(tw::DeviceContext& dc, tw::Point origin)
{
    DrawFrame(dc, origin);
    if (!connector)
        DrawAttachLink(dc, origin);
    if (CNodeShape* shape = GetNodeShape())
        shape->DrawSelection(dc, origin);
}

// Draws the outline with a white pen and the brush already selected, then puts the caller's pen
// back.
void CTopicBase::DrawOverviewShape(tw::DeviceContext& dc, tw::Point origin)
{
    if (!visible)
        return;
    const tw::LogPen previous = dc.SelectPen(tw::LogPen{tw::PS_SOLID, 0, 0xFFFFFF});
    dc.Rectangle(rect.left - origin.x, rect.top - origin.y, rect.right - origin.x, rect.bottom - origin.y);
    dc.SelectPen(previous);
}

// Links are appended while the other values are overwritten, so copying two links twice leaves
// four. Parts are not copied here.
void CTopicBase::CopyContentFrom(const CTopicBase& source)
{
    CopyValues(source);
    minWidth = source.minWidth;
    minHeight = source.minHeight;
    newRect = source.newRect;
    lastPoint = source.lastPoint;
    relRect = source.relRect;
    note = source.note;
    std::copy(std::begin(source.iconFlags), std::end(source.iconFlags), std::begin(iconFlags));
    links.insert(links.end(), source.links.begin(), source.links.end());
}

// Adds to count, so the caller sets the starting value. A group of A and B, where B holds C, adds
// 3. The cast relies on a group's parts being topic bases.
void CTopicBase::CountGroupMembers(int32_t& count) const
{
    if (!IsGroup())
        return;
    for (void* entry : parts) {
        auto* member = static_cast<CTopicBase*>(entry);
        if (!member)
            continue;
        ++count;
        member->CountGroupMembers(count);
    }
}

// Members come before their own members, so A and B with C inside B give A, B, C. A member without
// a sheet adds -1, which callers must expect.
void CTopicBase::CollectGroupMemberIndexes(std::vector<int32_t>& indexes) const
{
    if (!IsGroup())
        return;
    for (void* entry : parts) {
        auto* member = static_cast<CTopicBase*>(entry);
        if (!member)
            continue;
        indexes.push_back(member->GetListIndex());
        member->CollectGroupMemberIndexes(indexes);
    }
}

// Takes the deepest members off the topic list first. They are not deleted and stay in their
// groups' part lists.
void CTopicBase::RemoveGroupMembersFromSheet()
{
    if (!IsGroup())
        return;
    for (void* entry : parts) {
        auto* member = static_cast<CTopicBase*>(entry);
        if (!member)
            continue;
        member->RemoveGroupMembersFromSheet();
        if (sheet)
            sheet->topics.Remove(member);
    }
}

// Leaves the connector's attached list first; otherwise that list would keep a pointer to a topic
// about to go. Note and icon flags are kept.
void CTopicBase::ReleaseContent()
{
    if (connector) {
        static_cast<CMapContainer*>(connector)->attached.Remove(this);
        connector = nullptr;
    }
    links.clear();
    DeleteParts();
}

void CTopicBase::DeleteParts()
{
    // Each part is taken off the end of the list, and a group member leaves its group here, so that it
    // does not search the group's parts for itself on its way out.
    while (!parts.IsEmpty()) {
        const int32_t last = parts.GetUpperBound();
        auto* part = parts.ItemAt<CMapObject>(last);
        parts.RemoveAt(last);
        // The null entry is already off the list, so skipping it still brings the loop closer to
        // its end.
        if (!part)
            continue;
        if (part->kind == KIND_TOPIC) {
            static_cast<CTopic*>(part)->parent = nullptr;
            if (sheet) {
                sheet->topics.Remove(part);
                sheet->topLevel.Remove(part);
            }
        }
        // Deleting a topic part runs its own ReleaseContent, so nested members go the same way,
        // level by level.
        delete part;
    }
}

// The shape gets this topic as its owner but is not added to parts. The caller holds it until it
// inserts it, as ReadShapeRecord does.
CNodeShape* CTopicBase::CreateShape(int32_t shapeKind)
{
    return CreateNodeShape(shapeKind, view, this);
}

// Tests the hyperlink, note and schedule indicators in that order. The first two return 1 on a hit
// even without a sheet or view to act on; the schedule returns 0, so the caller carries on with
// the click.
int32_t CTopicBase::ClickIndicator(uint32_t, tw::Point p)
{
    if (CMapObject* link = FindPart(KIND_HYPERLINK_INDICATOR); link && link->HitTest(p)) {
        if (sheet) {
            // The tip is taken down and its indicator forgotten before the link is followed.
            if (sheet->tip)
                sheet->tip->HideTip();
            sheet->tipIndicator = nullptr;
            sheet->FollowHyperlink(ID_FOLLOW_LINK_FIRST, this);
        }
        return 1;
    }
    if (CMapObject* note = FindPart(KIND_NOTE_INDICATOR); note && note->HitTest(p)) {
        if (view)
            view->ShowNotePane(true);
        return 1;
    }
    // The schedule part brings the schedule panes up and hands them the keyboard; the click goes on.
    if (CMapObject* schedule = FindPart(KIND_SCHEDULE); schedule && schedule->HitTest(p)) {
        if (view) {
            if (!view->IsScheduleWindowVisible())
                view->PostFrameCommand(ID_SCHEDULE_PANE);
            view->FocusScheduleView();
        }
        return 0;
    }
    return 0;
}

void CTopicBase::DoubleClick(uint32_t, tw::Point p)
{
    if (!IsSelected())
        return;
    // A double click on the schedule indicator edits the schedule when the schedule panes show.
    if (const CMapObject* schedule = FindPart(KIND_SCHEDULE);
        schedule && (schedule->HitTest(p) || schedule->rect.Width() == 0)) {
        // A schedule part of zero width gets here wherever the point is. The return below applies
        // even with the panes hidden, so such a double click does not open the label editor.
        if (view && view->IsScheduleWindowVisible())
            view->PostFrameCommand(ID_EDIT_SCHEDULE);
        return;
    }
    // A label not laid out yet (zero width) still takes the double click, unless an embedded item
    // fills the topic.
    CTextLabel* label = GetLabel();
    if (label && (label->HitTest(p) || (label->rect.Width() == 0 && !FindPart(KIND_OLE_ITEM))))
        EditLabel(*label);
}

// The parent, if there is one, hears of the layout change before editing starts. The dynamic cast
// is needed because this object may be a topic base that is no CTopic.
void CTopicBase::EditLabel(CTextLabel& label)
{
    if (auto* topic = dynamic_cast<CTopic*>(this); topic && topic->parent)
        topic->parent->BeginLayoutChange();
    // DrawClipped skips invisible parts, which is what keeps the old text out of the rendered
    // background. The flag must be back at 1 before the editor opens, so do not return early in
    // between.
    label.visible = 0;
    if (view)
        view->UpdateBackBuffer(rect, kBufferStaysInPlace, kNoRepaint);
    label.visible = 1;
    label.BeginEditText();
}
