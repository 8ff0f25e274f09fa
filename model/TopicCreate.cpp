// Topics coming into and leaving the map: new topics from the document's defaults, copies of
// subtrees, detaching, and taking a subtree out of the sheet with the records that bring it back.
#include "model/Topic.h"

#include "model/RelationLine.h"

#include "model/LayoutRules.h"
#include "model/MapViewServices.h"
#include "model/MetafilePart.h"
#include "model/PictureBlock.h"
#include "model/PicturePart.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "shapes/NodeShape.h"
#include "sheet/EditRecords.h"
#include "sheet/MapSheet.h"
#include "sheet/StringHelpers.h"
#include "sheet/StyleRecord.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// The style new topics follow: the document's, or a new document's for a view without one.
const CStyleRecord& StyleOf(MapViewServices* view)
{
    static const CStyleRecord kNewDocument;
    const CStyleRecord* style = layout::DocumentStyle(view);
    return style ? *style : kNewDocument;
}

int32_t ScreenDpi(MapViewServices* view)
{
    return view ? view->GetScreenDpi() : 72;
}

// The branch colour as a label text colour: red, green and blue kept, alpha dropped.
tw::ColorRef BranchColourAsText(uint32_t argb)
{
    return tw::MakeColorRef(uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb));
}

// The point size of a new label under parent: with the level font rule a parent label's size less 2
// from 14 points up, else the document's default size.
int32_t LevelPointSize(const CTopic* parent, const CStyleRecord& style, int32_t dpi)
{
    if (style.levelFontRule && parent)
        if (const CTextLabel* label = parent->GetLabel()) {
            const int32_t size = label->editor.pointSize;
            return size >= 14 ? size - 2 : size;
        }
    CLabelFormat defaults;
    defaults.FromFileBlock(style.nodeFormat.text);
    return -tw::MulDiv(defaults.font.height, 72, dpi);
}

// A new child's side and style under parent: a radial parent alternates right and left by the number
// of its children, any other passes its own style on. The side is the one to attach the child at.
uint8_t ChooseSideAndStyle(const CTopic& parent, CTopic& child)
{
    if (parent.childStyle != LAYOUT_RADIAL) {
        child.SetLayoutStyle(parent.childStyle);
        return ANCHOR_NONE;
    }
    const bool right = parent.children.GetSize() % 2 == 0;
    child.childStyle = right ? LAYOUT_RIGHT : LAYOUT_LEFT;
    if (child.branchLine.anchors[0] == ANCHOR_NONE || child.branchLine.anchors[1] == ANCHOR_NONE) {
        child.branchLine.anchors[0] = right ? ANCHOR_LEFT : ANCHOR_RIGHT;
        child.branchLine.anchors[1] = right ? ANCHOR_RIGHT : ANCHOR_LEFT;
    }
    return right ? ANCHOR_RIGHT : ANCHOR_LEFT;
}

// A new label of the topic in the document's default text format at that point size and font height.
CTextLabel* MakeDefaultLabel(CTopic& topic, const CStyleRecord& style, int32_t pointSize, int32_t fontHeight)
{
    auto* label = new (std::nothrow) CTextLabel(topic.view, &topic);
    if (!label)
        return nullptr;
    label->format.ApplyDefaultBlock(style.nodeFormat.text);
    label->format.font.height = fontHeight;
    label->editor.pointSize = pointSize;
    if (style.textInBranchColor == 1)
        label->format.textColor = BranchColourAsText(topic.branchLine.color);
    return label;
}

} // namespace

int32_t CTopic::ApplyDefaultBody(const NodeFormatRecord& format)
{
    if (format.shapeKind == 0)
        return ApplyDefaultPicture(format);
    CNodeShape* shape = CreateShape(format.shapeKind);
    if (!shape)
        return 0;
    shape->lineColor = format.shapeLineColor;
    shape->fillColor = format.shapeFillColor;
    shape->lineWidth = format.shapeLineWidth;
    shape->lineStyle = format.shapeLineStyle;
    shape->fillStyle = format.shapeFillStyle;
    shape->gradient = format.fill;
    shape->rect = rect;
    shape->SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
    shape->ResetAdjustPoint(rect);
    parts.InsertAt(0, shape);
    shape->ComposeOrientation(uint8_t(format.orientation));
    return 1;
}

int32_t CTopic::ApplyDefaultPicture(const NodeFormatRecord& format)
{
    std::unique_ptr<CMapObject> part;
    if (format.pictureKind == NodeFormatRecord::kPictureMetafile)
        part.reset(new (std::nothrow) CMetafilePart(view, this));
    else if (format.pictureKind == NodeFormatRecord::kPictureRaster)
        part.reset(new (std::nothrow) CPicturePart(view, this));
    else
        return 1; // no default picture
    if (!part)
        return 0;
    // A block that makes no picture leaves the topic without a body rather than with an empty one.
    if (!CPictureBlock::ApplyToPart(&format, part.get()))
        return 1;
    CMapObject* body = part.release();
    body->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    body->SetBaseRect(rect.left, rect.top, rect.right, rect.bottom);
    parts.InsertAt(0, body);
    // The orientation is composed once, after the picture is in: composing it twice would turn it twice.
    if (body->kind == KIND_METAFILE)
        static_cast<CMetafilePart*>(body)->ComposeOrientation(uint8_t(format.orientation));
    else
        static_cast<CPicturePart*>(body)->ComposeOrientation(uint8_t(format.orientation));
    return 1;
}

int32_t CTopic::InitFromDefaultStyle(const tw::Rect& r, std::string_view text)
{
    if (!EnsurePointBuffer(int32_t(text.size())))
        return 0;
    const CStyleRecord& style = StyleOf(view);
    branchLine.InitForNewTopic(r.TopLeft());
    SetRectAndTracker(r.left, r.top, r.right, r.bottom);
    SetBaseRect(r.left, r.top, r.right, r.bottom);

    auto* label = new (std::nothrow) CTextLabel(view, this);
    if (!label)
        return 0;
    label->format.ApplyDefaultBlock(style.nodeFormat.text);
    label->SetPointSize(LevelPointSize(parent, style, ScreenDpi(view)));
    label->SetText(text);
    label->editor.textRect = {r.left, r.top, r.left, r.top};
    label->rect = label->editor.MeasureText();
    label->RecalcLayout(nullptr);
    parts.Add(label);
    CommitMove(1, 0);

    ApplyDefaultBody(style.nodeFormat);
    setupMark = 32;
    outlineItem = OutlineTree::kRoot;
    childStyle = style.layoutStyle;
    branchLine.SetLineShape(style.lineShape, 1);
    return 1;
}

CTopic* CTopic::AddChildWithText(std::string_view text, CUndoStep* step)
{
    if (!EnsurePointBuffer(int32_t(text.size())))
        return nullptr;
    auto* child = new (std::nothrow) CTopic(view, sheet);
    if (!child)
        return nullptr;
    const CStyleRecord& style = StyleOf(view);
    const int32_t dpi = ScreenDpi(view);
    int32_t height = 0;
    {
        CLabelFormat defaults;
        defaults.FromFileBlock(style.nodeFormat.text);
        height = defaults.font.height;
    }
    if (style.levelFontRule && GetLabel())
        height = -tw::MulDiv(LevelPointSize(this, style, dpi), dpi, 72);

    CTextLabel* label = MakeDefaultLabel(*child, style, 0, height);
    if (!label) {
        delete child;
        return nullptr;
    }
    const tw::Point centre = GetCentre();
    const tw::Rect empty{centre.x, centre.y, centre.x, centre.y};
    child->SetRectAndTracker(empty.left, empty.top, empty.right, empty.bottom);
    child->SetBaseRect(empty.left, empty.top, empty.right, empty.bottom);
    label->rect = empty;
    label->editor.textRect = empty;
    label->SetText(text);
    label->editor.pointSize = -tw::MulDiv(height, 72, dpi);
    label->rect = label->editor.MeasureText();
    label->SetBaseRect(label->rect.left, label->rect.top, label->rect.right, label->rect.bottom);
    label->RecalcLayout(nullptr);

    const std::array<int32_t, 4>& margins = style.nodeFormat.margins;
    const tw::Rect framed{label->rect.left - margins[0], label->rect.top - margins[1],
                          label->rect.right + margins[2], label->rect.bottom + margins[3]};
    child->SetRectAndTracker(framed.left, framed.top, framed.right, framed.bottom);
    child->SetBaseRect(framed.left, framed.top, framed.right, framed.bottom);
    child->parts.Add(label);
    if (sheet)
        sheet->topics.Add(child);
    // A default shape that cannot be made (an unknown kind in a damaged style) leaves the topic without a
    // body, as it leaves a free topic; left unattached and unrecorded, the topic would belong to nothing.
    child->ApplyDefaultBody(style.nodeFormat);

    const uint8_t side = ChooseSideAndStyle(*this, *child);
    child->bendsBeforeAttach = layout::BranchBendsAround(this);
    const LayoutShift change = AttachChild(child, side, -1, -1, 0, 0, nullptr);
    child->AppendCreateRecord(step, change);
    return child;
}

int32_t CTopic::AddNewChildAndEdit(CTopic* child)
{
    const CStyleRecord& style = StyleOf(view);
    const int32_t dpi = ScreenDpi(view);
    int32_t size = LevelPointSize(this, style, dpi);
    if (sheet && sheet->selection.GetSize() == 1) {
        const auto* only = sheet->selection.ItemAt<CMapObject>(0);
        if (only && (only->kind == KIND_RELATION_LINE || only->kind == KIND_BRANCH_LINE))
            size = std::max(size - 4, 2);
    }
    const int32_t height = -tw::MulDiv(size, dpi, 72);
    const int32_t lineHeight = view ? view->GetTextLineHeight(height) : -height;

    const uint8_t side = ChooseSideAndStyle(*this, *child);
    const std::array<int32_t, 4>& margins = style.nodeFormat.margins;
    child->SetRectAndTracker(0, 0, 0, margins[1] + margins[3] + lineHeight);
    child->bendsBeforeAttach = layout::BranchBendsAround(this);
    const LayoutShift change = AttachChild(child, side, -1, -1, 0, 0, nullptr);
    // Kept until the first text is committed, which adds its own re-layout to it for the record.
    child->savedExtent = {change.dx, change.dy, change.cx, change.cy};
    const tw::Rect placed = child->rect;
    child->SetBaseRect(placed.left, placed.top, placed.right, placed.bottom);
    child->SetRectAndTracker(placed.left, placed.top, placed.left, placed.bottom);
    if (view)
        view->EnsureRectVisible({placed.left - 50, placed.top - 50, placed.left + 100, placed.bottom + 50});

    CTextLabel* label = MakeDefaultLabel(*child, style, size, height);
    if (!label)
        return 0;
    child->parts.Add(label);
    // A view without a window (a preview) opens no editor; the topic is made all the same.
    label->BeginEdit(placed.left, placed.CenterPoint().y);
    return 1;
}

CTextLabel* CTopic::AddDefaultLabel(int32_t fontHeight)
{
    CTextLabel* label = MakeDefaultLabel(*this, StyleOf(view), 0, fontHeight);
    if (!label)
        return nullptr;
    label->editor.pointSize = -tw::MulDiv(fontHeight, 72, ScreenDpi(view));
    parts.Add(label);
    return label;
}

int32_t CTopic::CreateBindingTopic(const CObjectList& selected, uint8_t lineShape, const NodeFormatRecord& format)
{
    CTopic* reference = nullptr;
    tw::Rect bounds;
    bool first = true;
    for (void* entry : selected) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object || object->kind != KIND_TOPIC)
            continue;
        if (!reference)
            reference = static_cast<CTopic*>(object);
        bounds = first ? object->rect : tw::Rect{std::min(bounds.left, object->rect.left),
                                                 std::min(bounds.top, object->rect.top),
                                                 std::max(bounds.right, object->rect.right),
                                                 std::max(bounds.bottom, object->rect.bottom)};
        first = false;
    }
    if (!reference)
        return 0;
    const CStyleRecord& style = StyleOf(view);
    const int32_t dpi = ScreenDpi(view);
    CLabelFormat recordFormat;
    recordFormat.FromFileBlock(format.text);
    const int32_t points = -tw::MulDiv(recordFormat.font.height, 72, dpi);
    const int32_t height = -tw::MulDiv(points, dpi, 72);
    const int32_t lineHeight = view ? view->GetTextLineHeight(height) : -height;

    auto* label = new (std::nothrow) CTextLabel(view, this);
    if (!label)
        return 0;
    childStyle = reference->childStyle;
    branchLine.color = reference->branchLine.color;
    if (sheet) {
        sheet->topics.Add(this);
        sheet->topLevel.InsertUnique(sheet->topLevel.Find(reference->GetRootTopic()), this);
    }
    connector = reference;
    reference->attached.AddUnique(this);

    tw::Point anchor;
    const int32_t centreX = (bounds.left + bounds.right) / 2;
    const int32_t centreY = (bounds.top + bounds.bottom) / 2;
    uint8_t newStyle = childStyle;
    const uint8_t side = reference->GetSideOfParent();
    switch (side) {
    case ANCHOR_RIGHT:
        anchor = {bounds.right + 50, centreY};
        if (newStyle == LAYOUT_RADIAL || newStyle > LAYOUT_LEFT_TREE)
            newStyle = LAYOUT_RIGHT;
        else if (newStyle == LAYOUT_LEFT || newStyle == LAYOUT_LEFT_HIERARCHY || newStyle == LAYOUT_LEFT_TREE)
            newStyle = uint8_t(newStyle - 1);
        break;
    case ANCHOR_LEFT:
        anchor = {bounds.left - 50, centreY};
        if (newStyle == LAYOUT_RADIAL || newStyle > LAYOUT_LEFT_TREE)
            newStyle = LAYOUT_LEFT;
        else if (newStyle == LAYOUT_RIGHT || newStyle == LAYOUT_RIGHT_HIERARCHY || newStyle == LAYOUT_RIGHT_TREE)
            newStyle = uint8_t(newStyle + 1);
        break;
    case ANCHOR_BOTTOM:
        anchor = {centreX, bounds.bottom + lineHeight + 50};
        newStyle = LAYOUT_DOWN;
        break;
    default:
        anchor = {centreX, bounds.top - lineHeight - 50};
        newStyle = LAYOUT_UP;
        break;
    }
    SetLayoutStyle(newStyle);
    const std::array<int32_t, 4>& margins = style.nodeFormat.margins;
    tw::Rect r{0, 0, 0, margins[3] + margins[1] + lineHeight};
    r.Offset(anchor.x, anchor.y - lineHeight / 2 - margins[3]);
    SetRectAndTracker(r.left, r.top, r.right, r.bottom);
    SetBaseRect(r.left, r.top, r.right, r.bottom);
    if (!JoinByLines(selected, lineShape, side)) {
        delete label;
        return 0;
    }

    if (view)
        view->EnsureRectVisible({bounds.left - 50, bounds.top - 50, bounds.right + 100, bounds.bottom + 50});
    label->format.ApplyDefaultBlock(format.text);
    label->SetPointSize(points);
    if (style.textInBranchColor == 1)
        label->format.textColor = BranchColourAsText(branchLine.color);
    parts.Add(label);
    label->BeginEdit(anchor.x, anchor.y);
    return 1;
}

bool CTopic::JoinByLines(const CObjectList& selected, uint8_t lineShape, uint8_t side)
{
    // The line leaves each selected topic on the side the new topic lies and enters it from the other.
    uint8_t facing = ANCHOR_TOP;
    switch (side) {
    case ANCHOR_RIGHT: facing = ANCHOR_LEFT; break;
    case ANCHOR_LEFT: facing = ANCHOR_RIGHT; break;
    case ANCHOR_BOTTOM: facing = ANCHOR_TOP; break;
    default: side = ANCHOR_TOP, facing = ANCHOR_BOTTOM; break;
    }
    if (!sheet)
        return true; // nothing would own the lines
    const int32_t firstLine = sheet->lines.GetSize();
    for (void* entry : selected) {
        auto* topic = static_cast<CMapObject*>(entry);
        if (!topic || topic->kind != KIND_TOPIC)
            continue;
        auto* line = new (std::nothrow) CRelationLine(view, sheet);
        if (!line) {
            // The lines made so far go again.
            while (sheet->lines.GetSize() > firstLine) {
                auto* made = sheet->lines.ItemAt<CRelationLine>(sheet->lines.GetUpperBound());
                sheet->lines.RemoveAt(sheet->lines.GetUpperBound());
                sheet->topLevel.Remove(made);
                delete made;
            }
            return false;
        }
        line->SetLineShape(lineShape);
        const tw::Point from = linegeom::AnchorPlace(side, topic->rect, {});
        const tw::Point to = linegeom::AnchorPlace(facing, rect, {});
        line->ConnectEndAt(0, from.x, from.y, topic, CRelationLine::kResetCurve, CRelationLine::kNoBuild);
        line->ConnectEndAt(1, to.x, to.y, this, CRelationLine::kResetCurve, CRelationLine::kNoBuild);
        // A topic still without width has its left and right places on one point: name the side.
        line->anchors[0] = side;
        line->anchors[1] = facing;
        line->RebuildRoute(CRelationLine::kResetCurve, CRelationLine::kBuild);
        line->SnapshotPoints();
        sheet->lines.Add(line);
        sheet->topLevel.Add(line);
    }
    return true;
}

void CTopicBase::CloneTree(CTopicBase* target, CObjectList& created) const
{
    target->CopyContentFrom(*this);
    for (void* entry : parts) {
        auto* part = static_cast<CMapObject*>(entry);
        if (!part)
            continue;
        if (part->kind != KIND_TOPIC) {
            part->CloneInto(target);
            continue;
        }
        auto* member = new (std::nothrow) CTopic(view, sheet);
        if (!member)
            return;
        static_cast<CTopic*>(part)->CopyTreeTo(member, created);
        member->parent = target->kind == KIND_TOPIC ? static_cast<CTopic*>(target) : nullptr;
        target->parts.Add(member);
    }
}

int32_t CTopic::CopyTreeTo(CTopic* target, CObjectList& created)
{
    target->expanded = expanded;
    target->SetLayoutStyle(childStyle);
    target->nextColorIndex = nextColorIndex >= kPaletteSize ? 0 : nextColorIndex;
    target->depth = depth;
    target->visible = visible;
    target->branchLine.CopyFrom(branchLine);
    // The paste places the copy by where the original stood.
    target->savedIndex[0] = GetListIndex();
    target->savedIndex[1] = sheet ? sheet->topLevel.Find(GetRootTopic()) : -1;
    CloneTree(target, created);
    if (sheet)
        sheet->topics.AddUnique(target);

    // Copies a list of hanging topics onto holder, and the lines ending there once each; the copies join
    // the created objects. A copied line keeps the ends of the original in its saved indexes for whoever
    // places the copies to link.
    const auto copyHanging = [&](const CObjectList& hanging, CMapContainer& holder) {
        for (void* entry : hanging) {
            auto* object = static_cast<CMapObject*>(entry);
            if (object && object->kind == KIND_RELATION_LINE) {
                auto* line = new (std::nothrow) CRelationLine(view, sheet);
                if (!line)
                    return;
                if (static_cast<CRelationLine*>(object)->DuplicateInto(line, created))
                    created.AddUnique(line);
                else
                    delete line;
                continue;
            }
            if (!object || object->kind != KIND_TOPIC)
                continue;
            auto* copy = new (std::nothrow) CTopic(view, sheet);
            if (!copy)
                return;
            static_cast<CTopic*>(object)->CopyTreeTo(copy, created);
            copy->connector = &holder;
            holder.attached.Add(copy);
            created.AddUnique(copy);
        }
    };
    if (FindSelectedOwner())
        copyHanging(branchLine.attached, target->branchLine);
    copyHanging(attached, *target);

    for (void* entry : children) {
        auto* child = static_cast<CTopic*>(entry);
        if (!child)
            continue;
        auto* copy = new (std::nothrow) CTopic(view, sheet);
        if (!copy)
            break;
        child->CopyTreeTo(copy, created);
        copy->parent = target;
        target->children.AddUnique(copy);
    }
    return 1;
}

CEditRecord* CTopic::AppendCreateRecord(CUndoStep* step, const LayoutShift& change)
{
    BranchBends bends = std::exchange(bendsBeforeAttach, {});
    if (!step)
        return nullptr;
    auto* record = new TopicCreatedRecord;
    record->bends = std::move(bends);
    record->topicIndex = GetListIndex();
    record->topic = this;
    record->parentIndex = parent ? parent->GetListIndex() : -1;
    record->position = PositionInOwnerList();
    record->shift = change;
    ListSubtreeIndices(record->subtree);
    if (parent)
        record->deltas = layout::AncestorDeltas(*parent);
    step->Append(record);
    return record;
}

void CTopic::Detach(CUndoStep* step)
{
    if (auto* holder = static_cast<CMapContainer*>(connector)) {
        if (step) {
            auto* record = new DetachRecord;
            record->topicIndex = GetListIndex();
            record->position = holder->attached.Find(this);
            record->holderKind = holder->kind;
            record->holderIndex = holder->GetListIndex();
            step->Append(record);
        }
        holder->attached.Remove(this);
        connector = nullptr;
        return;
    }
    if (parent) {
        DetachFromParent(step);
        return;
    }
    for (int32_t i = children.GetUpperBound(); i >= 0; --i)
        if (CTopic* child = ChildAt(i))
            child->DetachFromParent(step);
    children.RemoveAll();
}

void CTopic::DetachFromParent(CUndoStep* step)
{
    if (step) {
        auto* record = new DetachToRootRecord;
        record->topicIndex = GetListIndex();
        record->parentIndex = parent->GetListIndex();
        record->kind = kind;
        record->position = parent->children.Find(this);
        record->snapshots = TakeSubtreeSnapshots(*this);
        step->Append(record);
    }
    parent->children.Remove(this);
    parent = nullptr;
    SetDepth(0, true);
    if (sheet)
        sheet->topLevel.AddUnique(this);
}

void CTopic::RemoveSubtreeFromSheet()
{
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->RemoveSubtreeFromSheet();
    if (sheet)
        sheet->topics.Remove(this);
}

void CTopic::RemoveDescendantsFromSheet()
{
    const auto removeAll = [this](const CObjectList& list) {
        for (void* entry : list) {
            auto* topic = static_cast<CTopic*>(entry);
            if (!topic)
                continue;
            topic->Select(0, 0, 0);
            topic->RemoveDescendantsFromSheet();
            if (sheet)
                sheet->topics.Remove(topic);
        }
    };
    if (IsGroup())
        removeAll(parts);
    removeAll(children);
}

void CTopic::DeleteFromSheet(CUndoStep* step, const LayoutShift& gap, std::span<const LayoutDelta> deltas)
{
    if (!sheet || sheet->topics.Find(this) < 0)
        return;
    // Where the topic stood among its siblings, taken before the gap closes and the parent moves with
    // them. A root's place in the top-level list is taken once what hangs from the subtree is gone.
    const int32_t childPosition = parent ? parent->children.Find(this) : -1;
    const tw::Point offset = parent ? tw::Point{parent->rect.left - rect.left, parent->rect.top - rect.top} : tw::Point{};
    // The bends of the neighbours that closing the gap moves, as they are now; they are named by index
    // once what hangs from the subtree has left the topic list, as the record's own topic is.
    BranchBends bends = step ? layout::BranchBendsAround(parent) : BranchBends{};
    std::vector<const CMapObject*> bent;
    for (const BranchBend& bend : bends)
        bent.push_back(sheet->topics.ItemAt<CMapObject>(bend.topicIndex));
    LayoutShift closed;
    if (parent && !deltas.empty()) {
        Program().g_pendingLayout.RemoveAll();
        parent->RememberExtents();
        ShiftSiblings(-gap.dx, -gap.dy, 3, -gap.cx, -gap.cy);
        parent->children.Remove(this);
        if (parent->parent)
            parent->parent->PropagateLayoutChanges(deltas, 0);
    } else if (parent) {
        closed = CloseGapInParent();
    }
    if (connector)
        Detach(step);
    DeleteAttachedObjects(step);

    if (step) {
        auto* record = new TopicDeletedRecord;
        record->topicIndex = GetListIndex();
        record->topic = this;
        record->parentIndex = parent ? parent->GetListIndex() : -1;
        record->position = parent ? childPosition : PositionInOwnerList();
        record->shift = closed;
        record->parentOffset = offset;
        for (size_t i = 0; i < bends.size(); ++i)
            bends[i].topicIndex = bent[i]->GetListIndex();
        // Those hanging from the subtree have left with records of their own, and come back after this
        // one is undone, as they were.
        std::erase_if(bends, [](const BranchBend& bend) { return bend.topicIndex < 0; });
        record->bends = std::move(bends);
        ListSubtreeIndices(record->subtree);
        if (parent)
            record->deltas = layout::AncestorDeltas(*parent);
        step->Append(record);
        sheet->DeleteSlidesShowing(this);
    }
    RemoveDescendantsFromSheet();
    Select(0, 0, 0);
    if (parent)
        parent->children.Remove(this);
    sheet->topics.Remove(this);
    sheet->topLevel.Remove(this);
}

void CTopic::DeleteAttachedObjects(CUndoStep* step)
{
    // Lines ending at the topic go with it; lines ending at its branch line only let go of it. Topics
    // hanging from either leave with their own records.
    const auto removeHanging = [step](CObjectList& hanging, CMapObject* holder) {
        for (int32_t i = hanging.GetUpperBound(); i >= 0; --i) {
            if (i > hanging.GetUpperBound())
                continue;
            auto* object = hanging.ItemAt<CMapObject>(i);
            if (!object || object->kind != KIND_RELATION_LINE)
                continue;
            auto* line = static_cast<CRelationLine*>(object);
            if (holder->kind == KIND_TOPIC)
                line->DeleteFromSheet(step);
            else
                line->DetachFromObject(holder, step);
        }
        for (int32_t i = hanging.GetUpperBound(); i >= 0; --i) {
            if (i > hanging.GetUpperBound())
                continue;
            auto* object = hanging.ItemAt<CMapObject>(i);
            if (object && object->kind == KIND_TOPIC)
                static_cast<CTopic*>(object)->DeleteFromSheet(step, {}, {});
        }
    };
    removeHanging(attached, this);
    removeHanging(branchLine.attached, &branchLine);
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry))
            child->DeleteAttachedObjects(step);
}

CTextLabel* CTopic::CreateDefaultLabel()
{
    const CStyleRecord& style = StyleOf(view);
    CLabelFormat defaults;
    defaults.FromFileBlock(style.nodeFormat.text);
    const int32_t pointSize = -tw::MulDiv(defaults.font.height, 72, ScreenDpi(view));
    return MakeDefaultLabel(*this, style, pointSize, defaults.font.height);
}
