// The undo and redo stacks: recording the selection, pushing steps, replaying them in either
// direction, and freeing steps with the objects their records hold.
#include "sheet/MapSheet.h"

#include "model/CommandIds.h"
#include "model/MapViewServices.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "sheet/BranchRecords.h"
#include "sheet/EditRecords.h"
#include "sheet/LayoutRecords.h"
#include "sheet/LineRecords.h"
#include "sheet/PropertyRecord.h"
#include "sheet/ScheduleRecords.h"
#include "sheet/SheetRecords.h"

#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace {

constexpr int32_t kMaxUndoSteps = 100;

// Everything a topic owns and that goes with it when it is deleted: its branch line and parts, its
// children, its group members and the topics hanging from it or from its branch line, each with what
// it owns in turn.
void CollectOwned(CTopic* topic, ObjectSet& owned)
{
    // The insert doubles as the visited check: a topic that is both a part and a child is expanded
    // once, and a loop of links ends here.
    if (!topic || !owned.insert(topic).second)
        return;
    // The branch line is a member of the topic and is freed with it, but selections and records
    // can point to it separately, so it has to be in the set.
    owned.insert(&topic->branchLine);
    for (void* entry : topic->parts) {
        auto* part = static_cast<CMapObject*>(entry);
        if (part && part->kind == KIND_TOPIC)
            CollectOwned(static_cast<CTopic*>(part), owned);
        else if (part)
            owned.insert(part);
    }
    for (const CObjectList* list : {&topic->children, &topic->attached, &topic->branchLine.attached})
        for (void* entry : *list) {
            auto* object = static_cast<CMapObject*>(entry);
            // Other kinds of object in these three lists are not counted as owned.
            if (object && object->kind == KIND_TOPIC)
                CollectOwned(static_cast<CTopic*>(object), owned);
        }
}

} // namespace

// Takes the objects from the list if one is given, else the single object, else the current
// selection. A given list that is empty does not fall back to the selection; it records nothing.
void CMapSheet::RecordSelection(CUndoStep* step, int32_t restoreOnUndoOnly, const CObjectList* list, CMapObject* object)
{
    if (!step)
        return;
    std::vector<CMapObject*> objects;
    if (list) {
        for (void* entry : *list)
            if (entry)
                objects.push_back(static_cast<CMapObject*>(entry));
    } else if (object) {
        objects.push_back(object);
    } else {
        for (void* entry : selection)
            if (entry)
                objects.push_back(static_cast<CMapObject*>(entry));
    }
    // No record is added for an empty snapshot, so a step without other records stays empty and
    // PushUndoStep drops it.
    if (objects.empty())
        return;
    step->Append(new SelectionRecord(restoreOnUndoOnly ? UNDO_SELECTION_BACK : UNDO_SELECTION, std::move(objects)));
}

// Takes over the step in either case: it goes on the undo stack, or it is deleted when it has no
// records. The result is 1 only when it was stored.
int32_t CMapSheet::PushUndoStep(CUndoStep* step)
{
    // A step pushed while another one is pending ends the pending one; its records go rather than
    // being lost to every owner.
    if (Program().g_pendingUndoStep != step)
        DiscardPendingStep();
    // Must be cleared before the step is stored or deleted; otherwise a later DiscardPendingStep
    // would delete it a second time.
    Program().g_pendingUndoStep = nullptr;
    // This test comes before the noted routes are added, so changed routes alone do not make an
    // undo step.
    if (!step || step->IsEmpty()) {
        routesBeforeChange.clear();
        delete step;
        if (view)
            view->UpdateCommandState();
        return 0;
    }
    RecordNotedRoutes(*step);
    // Index 0 is the newest step. The step has to be on the stack before the redo steps are freed:
    // freeing may delete objects, and ForgetObjects then reaches this step's records through the
    // stack.
    undoSteps.InsertAt(0, step);
    ClearRedoStack();
    // One step arrives at a time, so the limit is exceeded by one at most: with 101 steps, the one
    // at index 100 goes.
    if (undoSteps.GetSize() > kMaxUndoSteps) {
        const int32_t oldest = undoSteps.GetUpperBound();
        FreeUndoStep(undoSteps.ItemAt<CUndoStep>(oldest));
        undoSteps.RemoveAt(oldest);
    }
    if (view) {
        view->SetModifiedFlag();
        view->UpdateCommandState();
    }
    return 1;
}

// To be called before a line's route changes. Repeated calls during one operation keep the first
// route, which is the one undo has to bring back.
void CMapSheet::NoteRouteBeforeChange(CRelationLine& line)
{
    if (lines.Find(&line) < 0)
        return; // a line being drawn is recorded when it comes into the map
    // The serial ties the note to the operation under way. A line noted at serial 6 and again at 7
    // has its entry replaced; a further call at 7 changes nothing.
    const uint64_t serial = CUndoStep::LastSerial();
    const auto noted = std::find_if(routesBeforeChange.begin(), routesBeforeChange.end(),
                                    [&](const NotedRoute& entry) { return entry.line == &line; });
    if (noted == routesBeforeChange.end())
        routesBeforeChange.push_back({&line, LineRoute::Of(line), serial});
    else if (noted->stepSerial != serial)
        *noted = {&line, LineRoute::Of(line), serial}; // noted before the operation under way began
}

void CMapSheet::RecordNotedRoutes(CUndoStep& step)
{
    auto before = std::make_unique<LineRoutesRecord>(UNDO_LINE_ROUTES_BEFORE);
    auto after = std::make_unique<LineRoutesRecord>(UNDO_LINE_ROUTES_AFTER);
    // The exchange empties the list at once, so entries skipped below do not linger until the next
    // step.
    for (const auto& [line, route, stepSerial] : std::exchange(routesBeforeChange, {})) {
        // The route of a line outside the map is not looked at. Such a line gets a route to return
        // to on undo but none for redo.
        const bool inMap = lines.Find(line) >= 0;
        // Skips notes older than the step, such as serial 6 for a step of serial 7, and lines that
        // ended up on the route they started with.
        if (stepSerial < step.serial || (inMap && LineRoute::Of(*line) == route))
            continue;
        before->routes.emplace_back(line, route);
        if (inMap)
            after->routes.emplace_back(line, LineRoute::Of(*line));
    }
    // Undo replays a step from its end, redo from its start: each route goes back after everything else.
    if (!before->routes.empty())
        step.InsertAt(0, before.release());
    if (!after->routes.empty())
        step.Append(after.release());
}

// The records are deleted without ReleaseHeld, so no object they refer to is deleted on their
// behalf.
void CMapSheet::DiscardPendingStep()
{
    delete std::exchange(Program().g_pendingUndoStep, nullptr);
}

// Replays the newest step of one stack and moves it to the other. The step is reused, not copied:
// exchanging records swap their stored state with the map's, which leaves them ready for the
// opposite direction.
int32_t CMapSheet::UndoRedo(int32_t undo)
{
    ClearSelection();
    CObjectList& from = undo ? undoSteps : redoSteps;
    CObjectList& to = undo ? redoSteps : undoSteps;
    if (from.IsEmpty())
        return 0;
    auto* step = from.ItemAt<CUndoStep>(0);
    CObjectList reselect;
    try {
        if (!step)
            throw tw::InvalidArgument("empty undo step");
        ReplayStep(*step, undo != 0, reselect);
        routesBeforeChange.clear(); // the step's records put the routes back
    } catch (const std::exception& failure) {
        routesBeforeChange.clear();
        // A record that does not fit the map would leave the step half applied: drop the whole history
        // rather than replay anything further against it.
        qWarning("Undo history dropped: %s", failure.what());
        // The replay marked these objects as selected without adding them to the selection, so
        // ClearSelection would miss them. They are unmarked before the history is dropped, because
        // that may delete them.
        for (void* entry : reselect)
            static_cast<CMapObject*>(entry)->Select(0, 0, 0);
        // The failed step is still on its stack at this point, so the objects it holds are found
        // along with the others.
        DropDamagedHistory();
        if (view) {
            view->UpdateCommandState();
            view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
            view->ReportUndoFailure();
        }
        return 0;
    }
    // The step changes stacks only after a complete replay.
    to.InsertAt(0, step);
    from.RemoveAt(0);
    RemoveNullEntries();

    // The selection is rebuilt after the replay because a record replayed later may have hidden an
    // object or taken it out of the map.
    for (void* entry : reselect) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object || selection.Find(object) >= 0)
            continue;
        bool keep = false;
        if (object->kind == KIND_TOPIC)
            keep = object->visible && topics.Find(object) >= 0;
        else if (object->kind == KIND_BRANCH_LINE) {
            // A branch line is in no list of its own to search, so its topic decides whether it
            // can be selected.
            const CTopic* topic = static_cast<CBranchLine*>(object)->topic;
            keep = topic && topic->visible && topics.Find(topic) >= 0;
        } else if (object->kind == KIND_RELATION_LINE)
            keep = object->visible && lines.Find(object) >= 0;
        if (keep)
            selection.Add(object);
        else
            object->Select(0, 0, 0); // told it was selected by the snapshot; it must not stay marked
    }
    reselect.RemoveAll();
    // The map and both stacks are finished here; what follows concerns the display alone.
    if (!view)
        return 1;
    view->UpdateCommandState();
    if (!selection.IsEmpty()) {
        auto* last = selection.ItemAt<CMapObject>(selection.GetUpperBound());
        // Centres on the object selected last, and only if its rectangle is out of view, so that
        // undoing something visible does not scroll the map.
        if (last && !view->IsMapRectVisible(last->GetRect()))
            view->SendCommand(ID_CENTRE);
    }
    view->UpdateBackBuffer({}, kBufferStaysInPlace, kRepaintWindow);
    return 1;
}

// Undo takes the records backwards, since a later record was made on top of what the earlier ones
// did. With three records it visits 2, 1, 0, and redo visits 0, 1, 2.
void CMapSheet::ReplayStep(CUndoStep& step, bool undo, CObjectList& reselect)
{
    const int32_t count = step.GetSize();
    int32_t index = undo ? count - 1 : 0;
    for (int32_t pass = 0; pass < count; ++pass, index += undo ? -1 : 1) {
        CEditRecord* record = step.RecordAt(index);
        // The exception ends up in UndoRedo, which then drops the history.
        if (!record)
            throw tw::InvalidArgument("empty edit record");
        uint16_t code = record->code;
        switch (code) {
        case UNDO_TOPIC_STYLE:
            ExchangeLayoutState(RecordAs<TopicStyleRecord>(*record), step);
            break;
        // These codes go to ReplayInPlace, which ignores a code it has no case for. A new record
        // handled there therefore needs an entry in both switches; without one here it goes to
        // UndoRecord or RedoRecord.
        case UNDO_BRANCH_POINT:
        case UNDO_SHAPE_ADJUST:
        case UNDO_PROPERTY:
        case UNDO_FONT_FACE:
        case UNDO_SHAPE_GEOMETRY:
        case UNDO_HYPERLINKS:
        case UNDO_SELECTION:
        case UNDO_SELECTION_BACK:
        case UNDO_GROUP_MEMBERS:
        case UNDO_NOTE:
        case UNDO_PICTURE_PART:
        case UNDO_CANVAS:
        case UNDO_SCHEDULE_ADDED:
        case UNDO_SCHEDULE_CHANGED:
        case UNDO_SCHEDULE_REMOVED:
        case UNDO_LINE_POINT:
        case UNDO_LINE_GEOMETRY:
            ReplayInPlace(*record, undo, reselect);
            break;
        default:
            if (undo)
                UndoRecord(record, &step, &index, &code);
            else
                RedoRecord(record, &step, &index, &code);
            break;
        }
    }
}

void CMapSheet::ReplayInPlace(CEditRecord& record, bool undo, CObjectList& reselect)
{
    switch (record.code) {
    case UNDO_SELECTION_BACK:
        if (!undo)
            break;
        [[fallthrough]];
    case UNDO_SELECTION:
        for (CMapObject* object : RecordAs<SelectionRecord>(record).objects) {
            if (!object)
                continue;
            // Only marks and collects the object. UndoRedo decides what is really selected once
            // the whole step has been replayed.
            object->Select(1, 0, 0);
            reselect.AddUnique(object);
        }
        break;
    case UNDO_BRANCH_POINT:
        ExchangeBranchPoint(*this, RecordAs<BranchPointRecord>(record));
        break;
    case UNDO_SHAPE_ADJUST:
        ExchangeAdjustPoint(*this, RecordAs<ShapeAdjustRecord>(record));
        break;
    case UNDO_LINE_POINT:
        SwapLinePoint(*this, RecordAs<LinePointRecord>(record));
        break;
    case UNDO_LINE_GEOMETRY:
        SwapLineGeometry(*this, RecordAs<LineGeometryRecord>(record));
        break;
    case UNDO_PROPERTY:
        ExchangeProperty(RecordAs<PropertyRecord>(record), undo);
        break;
    case UNDO_FONT_FACE:
        ExchangeFontFace(RecordAs<FontFaceRecord>(record));
        break;
    case UNDO_SHAPE_GEOMETRY:
        ExchangeShapeFill(RecordAs<ShapeFillRecord>(record));
        break;
    case UNDO_NOTE:
        ExchangeNote(*this, RecordAs<NoteRecord>(record));
        break;
    case UNDO_HYPERLINKS:
        ExchangeHyperlinks(*this, RecordAs<HyperlinksRecord>(record));
        break;
    case UNDO_PICTURE_PART:
        ExchangeBodyPart(*this, RecordAs<PicturePartRecord>(record));
        break;
    case UNDO_CANVAS: {
        auto& canvas = RecordAs<CanvasRecord>(record);
        if (view) {
            const tw::Size now = view->GetCanvasSize();
            // Swaps the sizes: if the record holds 800 x 600 and the canvas is 1000 x 700, undo
            // sets 800 x 600 and keeps 1000 x 700 for redo.
            view->SetCanvasSize(canvas.width, canvas.height);
            canvas.width = now.cx;
            canvas.height = now.cy;
        }
        // The offsets are not swapped; the direction picks their sign. With dx = 100, undo moves
        // the objects by -100 and redo by 100.
        OffsetAll(undo ? -canvas.dx : canvas.dx, undo ? -canvas.dy : canvas.dy);
        break;
    }
    case UNDO_SCHEDULE_ADDED:
    case UNDO_SCHEDULE_CHANGED:
    case UNDO_SCHEDULE_REMOVED:
        ReplayScheduleRecord(*this, RecordAs<ScheduleRecord>(record));
        break;
    default: // the group member list is read by the group record before it
        break;
    }
}

// The flag tells the records whether their changes are currently undone, since that affects which
// objects they have to delete. ReleaseHeld runs on the records before the step that contains them
// is deleted.
void CMapSheet::FreeStep(CUndoStep* step, bool onRedoStack)
{
    if (!step)
        return;
    for (int32_t i = 0; i < step->GetSize(); ++i)
        if (CEditRecord* record = step->RecordAt(i))
            record->ReleaseHeld(*this, onRedoStack);
    delete step;
}

void CMapSheet::FreeUndoStep(CUndoStep* step)
{
    FreeStep(step, false);
}

void CMapSheet::ClearUndoStack()
{
    routesBeforeChange.clear(); // nothing is left to record them for
    // Each step leaves the stack before it is freed, so freeing never meets a step twice.
    while (!undoSteps.IsEmpty()) {
        auto* step = undoSteps.ItemAt<CUndoStep>(0);
        undoSteps.RemoveAt(0);
        FreeUndoStep(step);
    }
}

void CMapSheet::ClearRedoStack()
{
    while (!redoSteps.IsEmpty()) {
        auto* step = redoSteps.ItemAt<CUndoStep>(0);
        redoSteps.RemoveAt(0);
        FreeStep(step, true);
    }
}

// Removes the sheet's references to objects about to be deleted, without deleting those objects.
// Call it before the delete, with everything that goes along in the set, or lists and records keep
// dangling pointers.
void CMapSheet::ForgetObjects(const ObjectSet& gone)
{
    if (gone.empty())
        return;
    // Runs backwards so that a removal does not shift entries still to be checked.
    for (CObjectList* list : {&topics, &lines, &topLevel, &selection, &findScope})
        for (int32_t i = list->GetUpperBound(); i >= 0; --i)
            if (gone.count(list->ItemAt<CMapObject>(i)))
                list->RemoveAt(i);
    for (int32_t i = slides.GetUpperBound(); i >= 0; --i) {
        auto* slide = slides.ItemAt<CPresentationSlide>(i);
        // A slide is not part of the set itself, but it has nothing to show without its object, so
        // it is deleted too.
        if (slide && gone.count(slide->object)) {
            slides.RemoveAt(i);
            delete slide;
        }
    }
    if (gone.count(wholeMapSlide.object))
        wholeMapSlide.object = nullptr;
    // An entry left here would enter the next step as a line that left the map, with a pointer to
    // freed memory.
    std::erase_if(routesBeforeChange, [&](const NotedRoute& entry) { return gone.count(entry.line) != 0; });
    for (CMapObject** pointer : {&lineTarget, &editedObject, &previousEnd, &handleObject, &dropTarget, &pressedObject})
        if (gone.count(*pointer))
            *pointer = nullptr;
    if (gone.count(pickedTopic))
        pickedTopic = nullptr;
    if (gone.count(lastFindMatch))
        lastFindMatch = nullptr;
    ProgramState& program = Program();
    if (gone.count(program.g_editingLabel))
        program.g_editingLabel = nullptr;
    for (const CObjectList* steps : {&undoSteps, &redoSteps})
        for (void* entry : *steps)
            if (auto* step = static_cast<CUndoStep*>(entry))
                for (void* record : *step)
                    if (record)
                        static_cast<CEditRecord*>(record)->Forget(gone);
    // The pending step is on neither stack yet, so the loops above do not reach it.
    if (CUndoStep* pending = program.g_pendingUndoStep)
        for (void* record : *pending)
            if (record)
                static_cast<CEditRecord*>(record)->Forget(gone);
}

void CMapSheet::DestroyTopic(CTopic* topic)
{
    if (!topic)
        return;
    ObjectSet gone;
    // The owned objects are collected while the links between them still exist; deleting the topic
    // destroys those links.
    CollectOwned(topic, gone);
    ForgetObjects(gone);
    // A held topic is no child of its parent any more, which may itself be gone by now.
    topic->parent = nullptr;
    topic->DeleteChildTopics();
    delete topic;
}

// The object must not be null. A topic takes its whole subtree along, while any other kind is
// forgotten and deleted alone.
void CMapSheet::DeleteHeldObject(CMapObject* object)
{
    if (object->kind == KIND_TOPIC) {
        DestroyTopic(static_cast<CTopic*>(object));
        return;
    }
    ForgetObjects({object});
    delete object;
}

// Works in stages: find what the map owns, gather what the records hold, keep the topmost objects
// that are not in the map, unlink them, delete the steps, and finally delete the objects.
void CMapSheet::DropDamagedHistory()
{
    // What the map still owns decides which held objects are deleted: a half-replayed step leaves no
    // stack whose rules would tell.
    ObjectSet live;
    for (void* entry : topics) {
        auto* object = static_cast<CMapObject*>(entry);
        if (object && object->kind == KIND_TOPIC)
            CollectOwned(static_cast<CTopic*>(object), live);
    }
    for (void* entry : lines)
        if (entry) {
            live.insert(static_cast<CMapObject*>(entry));
            // Topics hanging from a relation line belong to the map as well, together with what
            // they own.
            for (void* hanging : static_cast<CMapContainer*>(entry)->attached) {
                auto* object = static_cast<CMapObject*>(hanging);
                if (object && object->kind == KIND_TOPIC)
                    CollectOwned(static_cast<CTopic*>(object), live);
            }
        }

    std::vector<CMapObject*> held;
    for (const CObjectList* steps : {&undoSteps, &redoSteps})
        for (void* entry : *steps)
            if (auto* step = static_cast<CUndoStep*>(entry))
                for (void* record : *step)
                    if (record)
                        static_cast<CEditRecord*>(record)->CollectHeld(held);

    // Each object out of the map is deleted once, and only as the top of what goes with it.
    std::vector<CMapObject*> doomed;
    ObjectSet doomedSet;
    // Several records may hold the same object; the set lets it through once.
    for (CMapObject* object : held)
        if (object && !live.count(object) && doomedSet.insert(object).second)
            doomed.push_back(object);
    // These are the objects known to exist still. The unlinking below checks a pointer against
    // this set before following it.
    ObjectSet known = live;
    ObjectSet inside;
    for (CMapObject* object : doomed) {
        known.insert(object);
        if (object->kind != KIND_TOPIC)
            continue;
        ObjectSet owned;
        CollectOwned(static_cast<CTopic*>(object), owned);
        // CollectOwned includes the topic itself. Left in, it would count as inside itself and be
        // dropped from the list of objects to delete.
        owned.erase(object);
        inside.insert(owned.begin(), owned.end());
        known.insert(owned.begin(), owned.end());
    }
    // If topic A and its child B are both held, B drops out here and is deleted along with A.
    std::erase_if(doomed, [&inside](const CMapObject* object) { return inside.count(object) != 0; });
    // Unlink before anything is deleted, while every object the links name is still there.
    for (CMapObject* object : doomed) {
        if (object->kind != KIND_TOPIC)
            continue;
        auto* topic = static_cast<CTopic*>(object);
        // The parent may already have been freed, so its address is looked up before it is used. A
        // parent that stays must not keep this topic in its lists.
        if (topic->parent && known.count(topic->parent)) {
            topic->parent->children.Remove(topic);
            topic->parent->parts.Remove(topic);
        }
        topic->parent = nullptr;
        if (topic->connector && known.count(topic->connector))
            static_cast<CMapContainer*>(topic->connector)->attached.Remove(topic);
        topic->connector = nullptr;
    }

    for (CObjectList* steps : {&undoSteps, &redoSteps}) {
        // The steps are deleted without ReleaseHeld, because the objects are deleted from the list
        // below and must not be freed twice. With both stacks empty, ForgetObjects finds no old
        // records to visit.
        for (void* entry : *steps)
            delete static_cast<CUndoStep*>(entry);
        steps->RemoveAll();
    }
    for (CMapObject* object : doomed)
        DeleteHeldObject(object);
    RemoveNullEntries();
    ClearSelection();
}
