/*
 * Loads the formats of the selected map objects into four property pages and writes the edited
 * ones back as a single undo step. SetSelection comes first and sorts the topics by depth;
 * Prepare, run by DoModal, then sets the control states, loads the fields and adds the pages.
 * UpdateSelection serves both directions with one walk: a null undo step means load, a real one
 * means write and record. Topics restyled on the way gather their bounds in laidOut_, by which the
 * canvas grows at the end.
 */
#include "dialogs/PropertyDlg.h"

#include "model/BranchLine.h"
#include "model/ObjectList.h"
#include "model/RelationLine.h"
#include "model/Topic.h"
#include "platform/ResourceStrings.h"
#include "sheet/MapSheet.h"
#include "sheet/ObjectKinds.h"
#include "sheet/UndoStep.h"

#include <QFont>

namespace {

constexpr uint32_t kSheetFaceString = 61626;
constexpr int kSheetPointSize = 9;

// The topic a topic or a branch line stands for in the counts: the line's own topic.
CTopic* CountedTopic(CMapObject* object)
{
    if (object && object->kind == KIND_BRANCH_LINE)
        return static_cast<CBranchLine*>(object)->topic;
    return AsTopic(object);
}

// A selected branch line is written through its topic's parent when that is selected too.
bool StandsAlone(const CBranchLine& line)
{
    // A selected parent already exchanges its children's lines in UpdateSelection, so taking the
    // line again would write and record it twice. A line whose topic has no parent is left out
    // too.
    return line.topic && line.topic->parent && !line.topic->parent->IsSelected();
}

bool IsRightSideStyle(uint8_t style)
{
    return style == LAYOUT_RIGHT || style == LAYOUT_RIGHT_HIERARCHY || style == LAYOUT_RIGHT_TREE;
}
bool IsLeftSideStyle(uint8_t style)
{
    return style == LAYOUT_LEFT || style == LAYOUT_LEFT_HIERARCHY || style == LAYOUT_LEFT_TREE;
}

} // namespace

// Keeps a topic on the side of its selected ancestor. Under an ancestor with LAYOUT_RIGHT, a
// chosen LAYOUT_LEFT_TREE becomes LAYOUT_RIGHT_TREE, one less; the other way round one is added.
// Styles outside both groups pass unchanged.
uint8_t StyleOnAncestorSide(uint8_t chosen, const CTopic& topic)
{
    const CTopic* ancestor = topic.GetSelectedAncestor();
    if (!ancestor)
        return chosen;
    // Each left-side style follows its right-side twin by one.
    if (IsRightSideStyle(ancestor->childStyle) && IsLeftSideStyle(chosen))
        return uint8_t(chosen - 1);
    if (IsLeftSideStyle(ancestor->childStyle) && IsRightSideStyle(chosen))
        return uint8_t(chosen + 1);
    return chosen;
}

CPHPropertyDlg::CPHPropertyDlg(const QString& caption, QWidget* parent, int firstPage)
    : PropertySheet(caption, parent), font_(new CPHPropertyPage1(this)), direction_(new CPHPropertyPage2(this)),
      object_(new CPHPropertyPage3(this)), line_(new CPHPropertyPage4(this)), firstPage_(firstPage)
{
    setFont(QFont(tw::LoadResourceString(kSheetFaceString).value_or(QString()), kSheetPointSize));
    // The pages stay hidden until Prepare adds them to the sheet.
    for (QWidget* page : {static_cast<QWidget*>(font_), static_cast<QWidget*>(direction_),
                          static_cast<QWidget*>(object_), static_cast<QWidget*>(line_)})
        page->hide();
}

void CPHPropertyDlg::SetSelection(CObjectList* list)
{
    selection_ = list;
    if (!list)
        return;
    for (int32_t i = 0; i < list->GetSize(); ++i) {
        if (!AsTopic(list->ItemAt<CMapObject>(i)))
            continue;
        // Sorts the caller's own list in place, deepest first: depths 1, 2, 3 become 2, 1, 3 and
        // then 3, 2, 1. A moved topic takes place i and is the new measure for the rest; one of
        // equal depth moves ahead too.
        for (int32_t j = i + 1; j < list->GetSize(); ++j) {
            const CTopic* candidate = AsTopic(list->ItemAt<CMapObject>(j));
            if (candidate && candidate->depth >= list->ItemAt<CTopic>(i)->depth)
                list->Move(j, i);
        }
    }
}

void CPHPropertyDlg::InitControlStates()
{
    int32_t topics = 0;
    int32_t labels = 0;
    int32_t shapes = 0;
    int32_t lineObjects = 0;
    bool attachedMark = false;
    int32_t direction = tw::FIELD_NONE;
    for (void* entry : *selection_) {
        CTopic* topic = CountedTopic(static_cast<CMapObject*>(entry));
        if (!topic)
            continue;
        ++topics;
        direction = tw::FIELD_MIXED;
        attachedMark |= topic->connector != nullptr;
        if (topic->GetLabel())
            ++labels;
    }
    font_->fields.SetAllStates(labels ? tw::FIELD_MIXED : tw::FIELD_NONE);
    direction_->state = direction;

    bool drawnShape = false;
    for (void* entry : *selection_) {
        CTopic* topic = AsTopic(static_cast<CMapObject*>(entry));
        if (!topic)
            continue;
        // Relation lines hang on topics as well, but they do not open the position field.
        for (void* hanging : topic->attached)
            attachedMark |= hanging && static_cast<CMapObject*>(hanging)->kind != KIND_RELATION_LINE;
        // One topic with neither picture nor metafile is enough to open the shape fields for the
        // whole selection, provided some topic has a node shape.
        drawnShape |= !topic->FindPart(KIND_PICTURE) && !topic->FindPart(KIND_METAFILE);
        if (topic->GetNodeShape())
            ++shapes;
    }
    const int32_t shapeState = drawnShape && shapes ? tw::FIELD_MIXED : tw::FIELD_NONE;
    object_->shapes.states.fill(shapeState);
    object_->rotationState = shapeState;
    object_->positionState = attachedMark ? tw::FIELD_APPLY : tw::FIELD_NONE;

    // Every object but plain and group objects carries lines: topics lead to their children's.
    for (void* entry : *selection_) {
        const auto* object = static_cast<CMapObject*>(entry);
        if (object && object->kind != KIND_PLAIN && object->kind != KIND_GROUP)
            ++lineObjects;
    }
    line_->lines.SetAllStates(lineObjects ? tw::FIELD_MIXED : tw::FIELD_NONE);

    // The page of the most objects shows first; ties go to direction, object, line, font in that order.
    const std::pair<int32_t, int> candidates[] = {
        {topics, PAGE_DIRECTION}, {shapes, PAGE_OBJECT}, {lineObjects, PAGE_LINE}, {labels, PAGE_FONT}};
    // Two topics and one relation line give 2 topics but 3 line objects, so the line page opens.
    // The result replaces the first page given to the constructor.
    const auto* best = &candidates[0];
    for (const auto& candidate : candidates)
        if (candidate.first > best->first)
            best = &candidate;
    firstPage_ = best->second;
}

// Works once, however often it is called. The states come before the loading, because
// ExchangeTopic asks them whether to load the direction. Without a selection the constructor's
// first page stands.
void CPHPropertyDlg::Prepare()
{
    if (prepared_)
        return;
    prepared_ = true;
    if (selection_) {
        InitControlStates();
        UpdateSelection(false);
    }
    for (tw::PropertyPage* page : {static_cast<tw::PropertyPage*>(font_), static_cast<tw::PropertyPage*>(direction_),
                                   static_cast<tw::PropertyPage*>(object_), static_cast<tw::PropertyPage*>(line_)})
        AddPage(page);
    SetActivePage(firstPage_);
}

int32_t CPHPropertyDlg::DoModal()
{
    Prepare();
    return PropertySheet::DoModal();
}

void CPHPropertyDlg::UpdateSelection(bool apply)
{
    if (!selection_ || selection_->IsEmpty())
        return;
    CMapObject* first = selection_->ItemAt<CMapObject>(0);
    // The first object decides the sheet for the whole selection; if it leads to none, nothing is
    // loaded or written.
    CMapSheet* sheet = nullptr;
    if (CTopic* topic = AsTopic(first))
        sheet = topic->sheet;
    else if (first && first->kind == KIND_RELATION_LINE)
        sheet = static_cast<CRelationLine*>(first)->sheet;
    else if (first && first->kind == KIND_BRANCH_LINE && static_cast<CBranchLine*>(first)->topic)
        sheet = static_cast<CBranchLine*>(first)->topic->sheet;
    if (!sheet)
        return;
    // The selection is recorded before any object changes.
    CUndoStep* step = apply ? new CUndoStep : nullptr;
    if (step)
        sheet->RecordSelection(step, 0, nullptr, nullptr);
    laidOut_ = {};
    CLineFormatFields& lines = line_->lines;
    for (void* entry : *selection_) {
        auto* object = static_cast<CMapObject*>(entry);
        if (CTopic* topic = AsTopic(object)) {
            ExchangeTopic(*topic, step);
            for (void* child : topic->children)
                if (child)
                    lines.ExchangeBranchLine(static_cast<CTopic*>(child)->branchLine, step);
        } else if (object && object->kind == KIND_RELATION_LINE) {
            lines.ExchangeRelationLine(*static_cast<CRelationLine*>(object), step);
        } else if (object && object->kind == KIND_BRANCH_LINE && StandsAlone(*static_cast<CBranchLine*>(object))) {
            lines.ExchangeBranchLine(*static_cast<CBranchLine*>(object), step);
        }
    }
    if (!step)
        return;
    // laidOut_ stays null unless a topic was restyled. The step is pushed last, when the records
    // of the whole walk are in it.
    if (!laidOut_.IsNull())
        sheet->GrowCanvas(laidOut_.left, laidOut_.top, laidOut_.right, laidOut_.bottom, step);
    sheet->SetAttachedObjectSide(object_->GetPosition(), step);
    sheet->PushUndoStep(step);
}

// A topic without a label or node shape skips those fields, while its lines are exchanged in any
// case.
void CPHPropertyDlg::ExchangeTopic(CTopic& topic, CUndoStep* step)
{
    if (CTextLabel* label = topic.GetLabel())
        font_->fields.ExchangeLabel(*label, step);
    if (const CNodeShape* shape = topic.GetNodeShape())
        object_->shapes.ExchangeShape(topic, *shape, step);
    if (!step && tw::IsFieldLoaded(direction_->state))
        direction_->LoadDirection(topic.childStyle);
    if (step && tw::IsFieldWritten(direction_->state))
        RestyleTopic(topic, *step);
    line_->lines.ExchangeTopicLines(topic, step);
}

void CPHPropertyDlg::RestyleTopic(CTopic& topic, CUndoStep& step)
{
    const uint8_t chosen = direction_->GetDirection();
    if (chosen == topic.childStyle)
        return;
    // The layout of the topic and its direct children must be saved before the style changes, as
    // the undo records appended afterwards need the former state.
    topic.SaveLayoutState();
    for (void* child : topic.children)
        static_cast<CTopic*>(child)->SaveLayoutState();
    // The selection runs deepest first, so a selected ancestor still has the style it had.
    topic.ApplyLayoutStyle(StyleOnAncestorSide(chosen, topic));
    topic.AppendLayoutUndoRecords(&step);
    topic.DropCollapseSnapshots(&step);
    // The bounds are taken from the root, since a new style in one branch can shift the others.
    topic.GetRootTopic()->UnionBounds(laidOut_);
}
