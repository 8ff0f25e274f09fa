// Random editing of a generated map, drops on targets among it, then the whole history taken back and
// made again: after every undo the map must be exactly as it was before that step, after every redo as
// it was after it.
// TW_UNDO_SEED chooses another sequence (the default one is fixed), TW_UNDO_OPERATIONS its length.
#include "model/TopicProperties.h"
#include "shapes/NodeShape.h"
#include "sheet/EditRecords.h"
#include "sheet/LayoutRecords.h"
#include "sheet/LineRecords.h"
#include "support/RelationLines.h"
#include "undo/UndoTestSupport.h"

#include <Qt>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

uint32_t EnvironmentNumber(const char* name, uint32_t fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? uint32_t(std::strtoul(value, nullptr, 10)) : fallback;
}

class RandomHistory : public UndoFixture {
protected:
    std::mt19937 random{EnvironmentNumber("TW_UNDO_SEED", 20240611)};
    int32_t texts = 0;
    std::string before; // the map as the next step finds it, once its selection is made
    int32_t chosen = -1; // the list index of what it works on, which a failure names

    // The user selects what the step works on; that selection is not part of the history.
    void Choose(CMapObject* object)
    {
        SelectOnly(object);
        chosen = object->GetListIndex();
        before = MapState();
    }

    int32_t Pick(int32_t count) { return std::uniform_int_distribution<int32_t>(0, count - 1)(random); }

    std::string NextText()
    {
        static const char* const kWords[] = {"idea", "plan", "a longer branch text", "x", "review", "next steps"};
        return std::string(kWords[Pick(6)]) + ' ' + std::to_string(++texts);
    }

    // The visible topics, which the user could select; groups and their members are only arranged.
    std::vector<CTopic*> Visible() const
    {
        std::vector<CTopic*> topics;
        for (void* entry : sheet.topics)
            if (auto* topic = static_cast<CTopic*>(entry); topic->visible && (!topic->parent || topic->parent->expanded) &&
                                                          !topic->IsGroup() && !topic->IsMemberOf(topic->parent))
                topics.push_back(topic);
        return topics;
    }

    std::vector<CTopic*> Groups() const
    {
        std::vector<CTopic*> groups;
        for (void* entry : sheet.topLevel)
            if (auto* object = static_cast<CMapObject*>(entry);
                object->kind == KIND_TOPIC && static_cast<CTopic*>(object)->IsGroup())
                groups.push_back(static_cast<CTopic*>(object));
        return groups;
    }

    // Several objects selected for one operation, the last one the primary.
    void ChooseAll(const std::vector<CTopic*>& objects)
    {
        sheet.ClearSelection();
        for (CTopic* object : objects) {
            object->Select(1, 0, 0);
            sheet.selection.AddUnique(object);
        }
        chosen = objects.back()->GetListIndex();
        before = MapState();
    }

    // A few distinct topics of the candidates, in random order.
    std::vector<CTopic*> Some(std::vector<CTopic*> candidates, int32_t most)
    {
        std::shuffle(candidates.begin(), candidates.end(), random);
        candidates.resize(std::min(candidates.size(), size_t(2 + Pick(most - 1))));
        return candidates;
    }

    std::vector<CTopic*> InDrawingOrder(std::vector<CTopic*> topics, bool frontFirst) const
    {
        std::sort(topics.begin(), topics.end(), [&](const CTopic* a, const CTopic* b) {
            const int32_t first = sheet.topLevel.Find(a);
            const int32_t second = sheet.topLevel.Find(b);
            return frontFirst ? first > second : first < second;
        });
        return topics;
    }

    // Whether the operation pushed a step of its own.
    template <typename Operation>
    bool Pushes(Operation operation)
    {
        const void* newest = sheet.undoSteps.IsEmpty() ? nullptr : sheet.undoSteps.GetAt(0);
        operation();
        return !sheet.undoSteps.IsEmpty() && sheet.undoSteps.GetAt(0) != newest;
    }

    // The tree grows the way the multi-topic input adds children: recorded, and the canvas follows.
    void GrowCanvasFor(CTopic& topic, CUndoStep* step)
    {
        tw::Rect bounds = topic.rect;
        topic.GetRootTopic()->UnionBounds(bounds);
        sheet.GrowCanvas(bounds.left, bounds.top, bounds.right, bounds.bottom, step);
    }

    bool InsertChild()
    {
        const std::vector<CTopic*> topics = Visible();
        CTopic* parent = topics[size_t(Pick(int32_t(topics.size())))];
        if (!parent->expanded)
            return false;
        Choose(parent);
        return Record([&](CUndoStep* step) {
                   if (parent->AddChildWithText(NextText(), step))
                       GrowCanvasFor(*parent, step);
               }) == 1;
    }

    // Enter on a topic and a first text typed.
    bool TypeChild()
    {
        const std::vector<CTopic*> topics = Visible();
        CTopic* parent = topics[size_t(Pick(int32_t(topics.size())))];
        if (!parent->expanded)
            return false;
        Choose(parent);
        CTopic* fresh = BeginTypedChild(*parent);
        return fresh && CommitTypedText(*fresh, NextText()) == 1;
    }

    bool DeleteSubtree()
    {
        if (sheet.topics.GetSize() < 4)
            return false;
        const std::vector<CTopic*> topics = Visible();
        CTopic* doomed = topics[size_t(Pick(int32_t(topics.size())))];
        if (doomed == sheet.topics.GetAt(0))
            return false; // the central topic stays
        Choose(doomed);
        return sheet.DeleteSelection(0, nullptr) == 1;
    }

    bool Detach()
    {
        const std::vector<CTopic*> topics = Visible();
        CTopic* topic = topics[size_t(Pick(int32_t(topics.size())))];
        if (!topic->parent && !topic->connector && topic->children.IsEmpty())
            return false;
        Choose(topic);
        const void* newest = sheet.undoSteps.IsEmpty() ? nullptr : sheet.undoSteps.GetAt(0);
        sheet.DetachSelection(0);
        return !sheet.undoSteps.IsEmpty() && sheet.undoSteps.GetAt(0) != newest;
    }

    bool GrowCanvas()
    {
        const std::vector<CTopic*> topics = Visible();
        CTopic* topic = topics[size_t(Pick(int32_t(topics.size())))];
        Choose(topic);
        const tw::Size canvas = view.GetCanvasSize();
        // Near one of the four edges.
        tw::Rect r = topic->rect;
        switch (Pick(4)) {
        case 0:
            r = {10, r.top, 60, r.bottom};
            break;
        case 1:
            r = {r.left, 10, r.right, 60};
            break;
        case 2:
            r = {canvas.cx - 60, r.top, canvas.cx - 10, r.bottom};
            break;
        default:
            r = {r.left, canvas.cy - 60, r.right, canvas.cy - 10};
            break;
        }
        return Record([&](CUndoStep* step) { sheet.GrowCanvas(r.left, r.top, r.right, r.bottom, step); }) == 1;
    }

    // A find and replace of one topic's text: the text record, the topic's selection, then the text.
    bool Retext()
    {
        const std::vector<CTopic*> topics = Visible();
        CTopic* topic = topics[size_t(Pick(int32_t(topics.size())))];
        const CTextLabel* label = topic->GetLabel();
        if (!label)
            return false;
        Choose(topic);
        return Record([&](CUndoStep* step) {
                   auto* record = new TextRecord;
                   record->topicIndex = topic->GetListIndex();
                   record->rectBefore = topic->rect;
                   record->oldText = label->GetText();
                   record->newText = NextText();
                   step->Append(record);
                   sheet.RecordSelection(step, 0, nullptr, topic);
                   topic->SetTextAndRelayout(record->newText, step, record);
               }) == 1;
    }

    // Collapsing one level under a topic whose children show only leaves or collapsed topics, so that
    // expanding again shows everything as it was.
    bool Collapse()
    {
        std::vector<CTopic*> candidates;
        for (CTopic* topic : Visible()) {
            if (!topic->expanded)
                continue;
            bool shallow = true, any = false;
            for (void* entry : topic->children) {
                auto* child = static_cast<CTopic*>(entry);
                any = any || (child->expanded && !child->children.IsEmpty());
                for (void* grand : child->children)
                    shallow = shallow && (static_cast<CTopic*>(grand)->children.IsEmpty() ||
                                          !static_cast<CTopic*>(grand)->expanded || !child->expanded);
            }
            if (any && shallow)
                candidates.push_back(topic);
        }
        if (candidates.empty())
            return false;
        CTopic* topic = candidates[size_t(Pick(int32_t(candidates.size())))];
        Choose(topic);
        return Record([&](CUndoStep* step) { topic->CollapseAtDepth(topic->depth + 1, step); }) == 1;
    }

    bool Expand()
    {
        std::vector<CTopic*> candidates;
        for (CTopic* topic : Visible())
            for (void* entry : topic->children)
                if (topic->expanded && !static_cast<CTopic*>(entry)->expanded) {
                    candidates.push_back(topic);
                    break;
                }
        if (candidates.empty())
            return false;
        CTopic* topic = candidates[size_t(Pick(int32_t(candidates.size())))];
        Choose(topic);
        return Record([&](CUndoStep* step) { topic->ExpandAtDepth(topic->depth + 1, step); }) == 1;
    }

    // A topic dragged to another size or place.
    bool Resize()
    {
        const std::vector<CTopic*> topics = Visible();
        CTopic* topic = topics[size_t(Pick(int32_t(topics.size())))];
        Choose(topic);
        tw::Rect r = topic->rect;
        switch (Pick(3)) {
        case 0:
            r.right = std::max(r.left + CSizingFrame::kMinimumSize, r.right + Pick(81) - 40);
            break;
        case 1:
            r.bottom = std::max(r.top + CSizingFrame::kMinimumSize, r.bottom + Pick(61) - 20);
            break;
        default:
            r.Offset(Pick(101) - 50, Pick(101) - 50);
            break;
        }
        return Record([&](CUndoStep* step) {
                   topic->newRect = r;
                   topic->ResizeToTracked(step);
                   GrowCanvasFor(*topic, step);
               }) == 1;
    }

    // A layout style for a topic's children, as the style commands apply one: the states saved first,
    // the style applied, the layout records appended.
    bool Restyle()
    {
        std::vector<CTopic*> candidates;
        for (CTopic* topic : Visible())
            if (topic->expanded && !topic->children.IsEmpty())
                candidates.push_back(topic);
        if (candidates.empty())
            return false;
        CTopic* topic = candidates[size_t(Pick(int32_t(candidates.size())))];
        const uint8_t style = uint8_t(1 + Pick(9));
        Choose(topic);
        return Record([&](CUndoStep* step) {
                   topic->SaveLayoutState();
                   for (void* entry : topic->children)
                       static_cast<CTopic*>(entry)->SaveLayoutState();
                   topic->ApplyLayoutStyle(style);
                   topic->AppendLayoutUndoRecords(step);
                   GrowCanvasFor(*topic, step);
               }) == 1;
    }

    // A direction from the layout menu for a topic, with its parent selected too now and then.
    bool Direction()
    {
        const std::vector<CTopic*> topics = Visible();
        CTopic* topic = topics[size_t(Pick(int32_t(topics.size())))];
        if (topic->parent && Pick(3) == 0)
            ChooseAll({topic->parent, topic});
        else
            Choose(topic);
        const uint8_t style = uint8_t(1 + Pick(9));
        return Pushes([&] { sheet.SetLayoutStyle(style, 1); });
    }

    bool ZOrder()
    {
        auto* object = sheet.topLevel.ItemAt<CMapObject>(Pick(sheet.topLevel.GetSize()));
        if (!object->visible)
            return false; // hanging from a collapsed branch, out of the user's reach
        Choose(object);
        return Pushes([&] { sheet.ChangeZOrder(Pick(4)); });
    }

    // Free topics without subtrees, the central topic aside, gathered into a group.
    bool Group()
    {
        std::vector<CTopic*> free;
        for (CTopic* topic : Visible())
            if (topic != sheet.topics.GetAt(0) && !topic->parent && !topic->connector && topic->children.IsEmpty() &&
                topic->attached.IsEmpty())
                free.push_back(topic);
        if (free.size() < 2)
            return false;
        // Undoing selects the members in drawing order, which is how they are picked here.
        ChooseAll(InDrawingOrder(Some(free, 3), false));
        return Pushes([&] { sheet.GroupSelection(CMapSheet::kFormGroup); });
    }

    bool Ungroup()
    {
        const std::vector<CTopic*> groups = Groups();
        if (groups.empty())
            return false;
        // Undoing forms the groups again from the front, each selected in turn.
        ChooseAll(InDrawingOrder(Some(groups, 2), true));
        return Pushes([&] { sheet.GroupSelection(0); });
    }

    bool Nudge()
    {
        std::vector<CTopic*> topics = Visible();
        for (CTopic* group : Groups())
            topics.push_back(group);
        Choose(topics[size_t(Pick(int32_t(topics.size())))]);
        const uint32_t key = std::array{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}[size_t(Pick(4))];
        return Pushes([&] { sheet.NudgeSelection(key, Pick(2) ? CMapSheet::MK_CONTROL : CMapSheet::MK_SHIFT); });
    }

    bool Align()
    {
        ChooseAll(Some(Visible(), 3));
        const int32_t mode = Pick(3);
        return Pushes([&] { Pick(2) ? sheet.AlignHorizontally(mode) : sheet.AlignVertically(mode); });
    }

    bool AttachedSide()
    {
        const std::vector<CTopic*> topics = Visible();
        Choose(topics[size_t(Pick(int32_t(topics.size())))]);
        const int32_t code = std::array{1, 2, 4, 5, CMapSheet::kCentreMenuCode}[size_t(Pick(5))];
        return sheet.SetAttachedObjectSide(code, nullptr) == 1;
    }

    // A topic dropped onto another, which takes it as its last child.
    bool MoveUnder()
    {
        const std::vector<CTopic*> topics = Visible();
        CTopic* moved = topics[size_t(Pick(int32_t(topics.size())))];
        CTopic* target = topics[size_t(Pick(int32_t(topics.size())))];
        if (moved == sheet.topics.GetAt(0) || moved->connector || moved == target || target->IsWithin(moved) ||
            moved->parent == target || !target->expanded)
            return false;
        const uint8_t side = Pick(2) ? ANCHOR_RIGHT : ANCHOR_LEFT;
        Choose(moved);
        return Record([&](CUndoStep* step) {
                   auto* record = new ReparentRecord;
                   record->topicIndex = moved->GetListIndex();
                   record->requestedPosition = -1;
                   target->AttachChild(moved, side, -1, -1, 0, 0, record);
                   step->Append(record);
                   GrowCanvasFor(*target, step);
               }) == 1;
    }

    // A point in one of the drop zones of a target: its centre, a band along an edge, or a corner.
    tw::Point PointInZone(const tw::Rect& r)
    {
        switch (Pick(6)) {
        case 0: return r.CenterPoint();
        case 1: return {r.right - 2, r.CenterPoint().y};
        case 2: return {r.left + 1, r.CenterPoint().y};
        case 3: return {r.CenterPoint().x, r.top + 1};
        case 4: return {r.CenterPoint().x, r.bottom - 2};
        default: return {r.left + 1 + Pick(std::max(1, r.Width() - 2)), r.top + 1 + Pick(std::max(1, r.Height() - 2))};
        }
    }

    // A topic dragged onto another topic, a branch line or a relationship line and dropped there by the
    // zone the search shows, or copied there with Ctrl.
    bool DropOnTarget()
    {
        const std::vector<CTopic*> topics = Visible();
        CTopic* moved = topics[size_t(Pick(int32_t(topics.size())))];
        if (moved == sheet.topics.GetAt(0))
            return false;
        tw::Point at;
        switch (Pick(4)) {
        case 0:
            if (const std::vector<CTopic*> branches = WithBranchLine(); !branches.empty())
                at = branches[size_t(Pick(int32_t(branches.size())))]->branchLine.GetMidPoint();
            break;
        case 1:
            if (CRelationLine* line = AnyLine())
                at = line->GetMidPoint();
            break;
        default:
            at = PointInZone(topics[size_t(Pick(int32_t(topics.size())))]->rect);
            break;
        }
        const bool copy = Pick(4) == 0;
        Choose(moved);
        sheet.FindDropTarget(at, !copy && !moved->parent, true);
        // A collapsed target would first show one more level in a step of its own, which the fake view
        // leaves out.
        const auto* target = dynamic_cast<const CTopic*>(sheet.dropTarget);
        if (!sheet.dropTarget || (target && !target->expanded)) {
            sheet.dropTarget = nullptr;
            return false;
        }
        const void* newest = sheet.undoSteps.IsEmpty() ? nullptr : sheet.undoSteps.GetAt(0);
        if (copy) {
            sheet.pressPoint = moved->rect.CenterPoint();
            sheet.DropCopyOfSelection(view.GetViewMode(), at);
        } else {
            sheet.DropOnTarget(view.GetViewMode(), nullptr);
        }
        view.mode = VIEW_NORMAL;
        return !sheet.undoSteps.IsEmpty() && sheet.undoSteps.GetAt(0) != newest;
    }

    // The visible topics whose branch line is drawn.
    std::vector<CTopic*> WithBranchLine() const
    {
        std::vector<CTopic*> topics;
        for (CTopic* topic : Visible())
            if (topic->parent)
                topics.push_back(topic);
        return topics;
    }

    // A line's look changed through its set-property operation, as the format commands do: a branch
    // line's or a relationship line's.
    bool StyleLine(CMapObject& line)
    {
        Choose(&line);
        const int32_t id = LINE_PROP_DASH_STYLE + Pick(8);
        uint8_t byte = 0;
        uint16_t shape = 0;
        tw::ColorRef colour = 0;
        const void* value = &byte;
        switch (id) {
        case LINE_PROP_SHAPE:
            shape = uint16_t(LINE_CURVE + Pick(3));
            value = &shape;
            break;
        case LINE_PROP_COLOR:
            colour = tw::ColorRef(Pick(0x1000000));
            value = &colour;
            break;
        case LINE_PROP_ALPHA:
            byte = Pick(2) ? 255 : 0;
            break;
        case LINE_PROP_WIDTH:
            byte = uint8_t(1 + Pick(8));
            break;
        default:
            byte = uint8_t(Pick(4));
            break;
        }
        return Record([&](CUndoStep* step) { line.SetFormatProperty(id, value, step, 0); }) == 1;
    }

    // One or two topics chosen, and a format property applied to them as the format commands do.
    bool Format()
    {
        const std::vector<CTopic*> topics = Visible();
        Choose(topics[size_t(Pick(int32_t(topics.size())))]);
        if (CTopic* other = topics[size_t(Pick(int32_t(topics.size())))]; Pick(3) == 0 && !other->IsSelected()) {
            other->Select(1, 0, 0);
            sheet.selection.Add(other);
            before = MapState();
        }
        static const int32_t kIds[] = {TOPIC_PROP_FACE,          TOPIC_PROP_SIZE,          TOPIC_PROP_SIZE_UP,
                                       TOPIC_PROP_SIZE_DOWN,     TOPIC_PROP_ALIGNMENT,     TOPIC_PROP_BOLD,
                                       TOPIC_PROP_ITALIC,        TOPIC_PROP_UNDERLINE,     TOPIC_PROP_STRIKE_OUT,
                                       TOPIC_PROP_OUTLINE_COLOR, TOPIC_PROP_FILL_COLOR,    TOPIC_PROP_TRANSPARENT,
                                       TOPIC_PROP_BACK_COLOR,    TOPIC_PROP_TEXT_COLOR,    TOPIC_PROP_OUTLINE_WIDTH,
                                       TOPIC_PROP_OUTLINE_STYLE, TOPIC_PROP_FILL_PATTERN,  TOPIC_PROP_BULLETS,
                                       TOPIC_PROP_GRADIENT,      TOPIC_PROP_NO_FILL,       TOPIC_PROP_ORIENTATION};
        const int32_t id = kIds[Pick(int32_t(std::size(kIds)))];
        static const char* const kFaces[] = {"Serif Test", "Mono Test", "\xB1\xBC\xB8\xB2"};
        const GradientBlock gradient{2, 1 << Pick(3), 1 << Pick(4), Pick(0x1000000), Pick(0x1000000)};
        int32_t number = 0;
        const void* value = &number;
        switch (id) {
        case TOPIC_PROP_FACE: value = kFaces[Pick(3)]; break;
        case TOPIC_PROP_SIZE: number = 8 + Pick(30); break;
        case TOPIC_PROP_ALIGNMENT: number = Pick(3); break;
        case TOPIC_PROP_OUTLINE_WIDTH: number = Pick(5); break;
        case TOPIC_PROP_FILL_PATTERN: number = Pick(8) - 2; break;
        case TOPIC_PROP_BULLETS: number = Pick(6); break;
        case TOPIC_PROP_GRADIENT: value = gradient.data(); break;
        case TOPIC_PROP_ORIENTATION: number = std::array{0, 1, 3, 4, 6}[size_t(Pick(5))]; break;
        case TOPIC_PROP_OUTLINE_COLOR:
        case TOPIC_PROP_FILL_COLOR:
        case TOPIC_PROP_BACK_COLOR:
        case TOPIC_PROP_TEXT_COLOR: number = Pick(0x1000000); break;
        default: number = Pick(2); break;
        }
        const void* newest = sheet.undoSteps.IsEmpty() ? nullptr : sheet.undoSteps.GetAt(0);
        sheet.SetSelectionProperty(id, value);
        return !sheet.undoSteps.IsEmpty() && sheet.undoSteps.GetAt(0) != newest;
    }

    // A topic takes an outline shape, so that the shape's properties have something to change.
    bool Shape()
    {
        const std::vector<CTopic*> topics = Visible();
        CTopic* topic = topics[size_t(Pick(int32_t(topics.size())))];
        Choose(topic);
        std::unique_ptr<CNodeShape> prototype(topic->CreateShape(Pick(2) ? SHAPE_ROUND_RECT : SHAPE_DIAMOND));
        return Record([&](CUndoStep* step) { topic->ReplaceBodyPart(prototype.get(), step); }) == 1;
    }

    // A note written in the note pane and let go of, or cleared.
    bool Note()
    {
        const std::vector<CTopic*> topics = Visible();
        CTopic* topic = topics[size_t(Pick(int32_t(topics.size())))];
        Choose(topic);
        return sheet.CommitNoteText(topic, Pick(3) == 0 ? std::string() : NextText()) == 1;
    }

    bool StyleBranch()
    {
        const std::vector<CTopic*> topics = WithBranchLine();
        if (topics.empty())
            return false;
        return StyleLine(topics[size_t(Pick(int32_t(topics.size())))]->branchLine);
    }

    // A line the user could select: one that a collapsed branch does not hide.
    CRelationLine* AnyLine()
    {
        std::vector<CRelationLine*> shown;
        for (void* entry : sheet.lines)
            if (auto* line = static_cast<CRelationLine*>(entry); line->visible)
                shown.push_back(line);
        return shown.empty() ? nullptr : shown[size_t(Pick(int32_t(shown.size())))];
    }

    bool StyleRelationLine()
    {
        CRelationLine* line = AnyLine();
        return line && StyleLine(*line);
    }

    // A relationship line drawn from a topic to another topic or to a free point.
    bool DrawLine()
    {
        static const uint8_t kAnchors[] = {ANCHOR_RIGHT, ANCHOR_LEFT, ANCHOR_TOP, ANCHOR_BOTTOM, ANCHOR_CENTRE,
                                           ANCHOR_TOP_LEFT, ANCHOR_BOTTOM_RIGHT};
        const std::vector<CTopic*> topics = Visible();
        CTopic* from = topics[size_t(Pick(int32_t(topics.size())))];
        CTopic* to = Pick(4) ? topics[size_t(Pick(int32_t(topics.size())))] : nullptr;
        const tw::Point free{from->rect.left + Pick(600) - 300, from->rect.top + Pick(600) - 300};
        Choose(from);
        return Record([&](CUndoStep* step) {
                   CRelationLine* line = AddRelationLine(sheet, uint8_t(LINE_CURVE + Pick(3)), from, kAnchors[Pick(7)],
                                                         to, kAnchors[Pick(7)], {}, free);
                   line->AppendCreateRecord(step);
               }) == 1;
    }

    bool DeleteLine()
    {
        CRelationLine* line = AnyLine();
        if (!line)
            return false;
        Choose(line);
        return sheet.DeleteSelection(0, nullptr) == 1;
    }

    // Two topics bound by a new topic that is typed at once; it hangs from the first of them.
    bool Bind()
    {
        const std::vector<CTopic*> topics = Visible();
        CTopic* first = topics[size_t(Pick(int32_t(topics.size())))];
        CTopic* second = topics[size_t(Pick(int32_t(topics.size())))];
        if (first == second)
            return false;
        Choose(first);
        second->Select(1, 0, 0);
        sheet.selection.Add(second);
        before = MapState();
        if (!sheet.BindTopics(LINE_CURVE + Pick(3)))
            return false;
        return CommitTypedText(*sheet.topics.ItemAt<CTopic>(sheet.topics.GetUpperBound()), NextText()) == 1;
    }

    // A line copied with the topics hung from it and pasted beside itself.
    bool PasteLine()
    {
        CRelationLine* line = AnyLine();
        if (!line)
            return false;
        Choose(line);
        const QByteArray records = sheet.WriteClipboardRecords();
        const tw::Point at{line->rect.left + Pick(400) - 200, line->rect.bottom + 50 + Pick(200)};
        return !records.isEmpty() && sheet.PasteClipboardRecords(records, at) == 1;
    }

    // A curve's control point dragged. An elbow's segments are left out: the elbow is routed anew
    // whenever an end moves, and the records of moves do not keep where a drag had put a segment.
    bool DragLinePoint()
    {
        CRelationLine* line = AnyLine();
        if (!line || line->lineShape != LINE_CURVE)
            return false;
        const int16_t handle = int16_t(CRelationLine::HANDLE_CONTROL1 + Pick(2));
        const tw::Point from = line->GetControlPoint(handle);
        Choose(line);
        return Record([&](CUndoStep* step) {
                   auto* record = new LinePointRecord;
                   record->lineIndex = line->GetListIndex();
                   record->handle = handle;
                   record->point = from;
                   step->Append(record);
                   line->SetControlPoint(handle, from.x + Pick(201) - 100, from.y + Pick(201) - 100, 1);
               }) == 1;
    }

    // The width handle of a branch line dragged with the pointer; the view shows the map at 100 %
    // unscrolled, so client and map points are the same. The points of a branch line are left out: a
    // layout places control points and bends anew and moves the ends to the anchors' places, and the
    // records of the operations that lay out again (a new child, a move) take the neighbours back by
    // shifting them, which does not bring back where a drag had put a point.
    bool DragBranchWidth()
    {
        const std::vector<CTopic*> topics = WithBranchLine();
        if (topics.empty())
            return false;
        CBranchLine& line = topics[size_t(Pick(int32_t(topics.size())))]->branchLine;
        const tw::Point from = line.points[CBranchLine::POINT_MID];
        // Only a handle that the pointer finds there can be grabbed (an elbow's bend may lie on it).
        if (line.HandleAtPoint(from) != CBranchLine::kWidthHandle)
            return false;
        Choose(&line);
        const tw::Point to{from.x + Pick(81) - 40, from.y + Pick(81) - 40};
        const void* newest = sheet.undoSteps.IsEmpty() ? nullptr : sheet.undoSteps.GetAt(0);
        sheet.OnMouseMove(0, from, from);
        sheet.OnLButtonDown(0, from, from);
        sheet.OnMouseMove(0, to, to);
        sheet.OnLButtonUp(0, to, to);
        return !sheet.undoSteps.IsEmpty() && sheet.undoSteps.GetAt(0) != newest;
    }

    // A root carries the branch anchors that the document's default style gives a new topic (start
    // anchor left, end anchor right); its children take theirs from it.
    static void GiveDefaultAnchors(CTopic& root)
    {
        root.branchLine.anchors[0] = ANCHOR_LEFT;
        root.branchLine.anchors[1] = ANCHOR_RIGHT;
    }

    void GenerateMap()
    {
        CTopic* central = NewMap();
        central->childStyle = LAYOUT_RADIAL;
        GiveDefaultAnchors(*central);
        std::vector<CTopic*> topics{central};
        for (int i = 0; i < 14; ++i) {
            CTopic* parent = topics[size_t(Pick(int32_t(topics.size())))];
            if (CTopic* child = parent->AddChildWithText(NextText(), nullptr))
                topics.push_back(child);
        }
        CTopic* free = FreeTopic({400, 2000, 500, 2040}, NextText());
        GiveDefaultAnchors(*free);
        free->AddChildWithText(NextText(), nullptr);
        // A topic hanging from another.
        CTopic* hanging = FreeTopic({2600, 600, 2700, 640}, NextText());
        GiveDefaultAnchors(*hanging);
        CTopic* holder = topics[size_t(Pick(int32_t(topics.size())))];
        hanging->connector = holder;
        holder->attached.Add(hanging);
        // Lines between topics and to a free point, and a topic hanging from one.
        AddRelationLine(sheet, LINE_ELBOW, topics[1], ANCHOR_RIGHT, topics[2], ANCHOR_TOP);
        CRelationLine* toPoint = AddRelationLine(sheet, LINE_CURVE, central, ANCHOR_BOTTOM, nullptr, 0, {}, {1200, 2200});
        CTopic* onLine = FreeTopic({1300, 2100, 1400, 2140}, NextText());
        GiveDefaultAnchors(*onLine);
        onLine->connector = toPoint;
        toPoint->attached.Add(onLine);
        SelectOnly(central);
    }
};

} // namespace

TEST_F(RandomHistory, EveryStepIsTakenBackAndMadeAgainExactly)
{
    GenerateMap();
    ASSERT_TRUE(Consistent());
    const uint32_t operations = EnvironmentNumber("TW_UNDO_OPERATIONS", 300);
    std::vector<std::string> befores, afters, names;
    for (uint32_t i = 0; i < operations; ++i) {
        static const char* const kNames[] = {"insert",  "delete", "detach",       "canvas",      "retext",
                                             "collapse", "expand", "restyle",      "move",        "type",
                                             "branch style", "branch width", "draw line", "delete line",
                                             "line style", "line point", "bind", "paste line", "format", "shape",
                                             "note", "resize", "direction", "z-order", "group", "ungroup",
                                             "nudge", "align", "attached side", "drop"};
        const int32_t which = Pick(30);
        bool stored = false;
        switch (which) {
        case 0: stored = InsertChild(); break;
        case 1: stored = DeleteSubtree(); break;
        case 2: stored = Detach(); break;
        case 3: stored = GrowCanvas(); break;
        case 4: stored = Retext(); break;
        case 5: stored = Collapse(); break;
        case 6: stored = Expand(); break;
        case 7: stored = Restyle(); break;
        case 8: stored = MoveUnder(); break;
        case 9: stored = TypeChild(); break;
        case 10: stored = StyleBranch(); break;
        case 11: stored = DragBranchWidth(); break;
        case 12: stored = DrawLine(); break;
        case 13: stored = DeleteLine(); break;
        case 14: stored = StyleRelationLine(); break;
        case 15: stored = DragLinePoint(); break;
        case 16: stored = Bind(); break;
        case 17: stored = PasteLine(); break;
        case 18: stored = Format(); break;
        case 19: stored = Shape(); break;
        case 20: stored = Note(); break;
        case 21: stored = Resize(); break;
        case 22: stored = Direction(); break;
        case 23: stored = ZOrder(); break;
        case 24: stored = Group(); break;
        case 25: stored = Ungroup(); break;
        case 26: stored = Nudge(); break;
        case 27: stored = Align(); break;
        case 28: stored = AttachedSide(); break;
        default: stored = DropOnTarget(); break;
        }
        ASSERT_TRUE(Consistent()) << kNames[which] << " at " << i;
        if (stored) {
            names.push_back(std::string(kNames[which]) + " of topic " + std::to_string(chosen));
            befores.push_back(before);
            afters.push_back(MapState());
        }
    }
    const size_t steps = names.size();
    ASSERT_GT(steps, 100u);
    const size_t kept = size_t(sheet.undoSteps.GetSize());
    ASSERT_EQ(kept, 100u);

    for (size_t k = 0; k < kept; ++k) {
        const size_t step = steps - 1 - k;
        ASSERT_EQ(sheet.UndoRedo(1), 1);
        ASSERT_TRUE(Consistent()) << "undoing " << names[step] << " (step " << step << ")";
        ASSERT_EQ(MapState(), befores[step]) << "undoing " << names[step] << " (step " << step << ")";
    }
    EXPECT_EQ(sheet.UndoRedo(1), 0);
    for (size_t k = kept; k > 0; --k) {
        const size_t step = steps - k;
        ASSERT_EQ(sheet.UndoRedo(0), 1);
        ASSERT_TRUE(Consistent()) << "redoing " << names[step] << " (step " << step << ")";
        ASSERT_EQ(MapState(), afters[step]) << "redoing " << names[step] << " (step " << step << ")";
    }
    EXPECT_EQ(sheet.UndoRedo(0), 0);
}
