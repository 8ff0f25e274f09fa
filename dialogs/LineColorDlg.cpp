/*
 * Gathers the format of the selected topics, branch lines and relation lines into two groups of
 * fields, shows them and writes back what is to change. On opening, the objects are counted to set
 * the field states, then their values are loaded, and only then are the controls attached, because
 * attaching copies states and values into them. Loading and writing share one walk over the
 * selection, told apart by whether there is an undo step.
 */
#include "dialogs/LineColorDlg.h"

#include "dialogs/FormatFields.h"
#include "model/BranchLine.h"
#include "model/ObjectList.h"
#include "model/RelationLine.h"
#include "model/Topic.h"
#include "sheet/MapSheet.h"
#include "sheet/UndoStep.h"

namespace {

constexpr uint32_t kLineColorDialog = 30747;
constexpr CLineFormatFields::Controls kLineControls = {1034, 1040, 1041, true, false};
constexpr formatfields::LetterButton kLetters[] = {
    {Qt::Key_O, 1037}, {Qt::Key_F, 1038}, {Qt::Key_W, 1039}, {Qt::Key_C, 1034}, {Qt::Key_P, 1040}, {Qt::Key_I, 1041},
    {Qt::Key_T, 1224}, {Qt::Key_D, 1133}, {Qt::Key_R, 1141}, {Qt::Key_A, 1149}, {Qt::Key_U, 1140}};

// One object: the user's from the start; several: mixed; none: disabled.
int32_t StateForCount(int32_t count)
{
    return count == 0 ? tw::FIELD_NONE : count == 1 ? tw::FIELD_APPLY : tw::FIELD_MIXED;
}

// A selected branch line is handled through its topic's parent when that is selected too.
bool StandsAlone(const CBranchLine& line)
{
    // Also false for a line without a topic or whose topic has no parent.
    return line.topic && line.topic->parent && !line.topic->parent->IsSelected();
}

// Null for other kinds of object and for a branch line without a topic.
CMapSheet* SheetOf(const CMapObject& object)
{
    switch (object.kind) {
    case KIND_TOPIC: return static_cast<const CTopic&>(object).sheet;
    case KIND_BRANCH_LINE: {
        const CTopic* topic = static_cast<const CBranchLine&>(object).topic;
        return topic ? topic->sheet : nullptr;
    }
    case KIND_RELATION_LINE: return static_cast<const CRelationLine&>(object).sheet;
    default: return nullptr;
    }
}

} // namespace

CPHLineColorDlg::CPHLineColorDlg(QWidget* parent) : ResourceDialog(kLineColorDialog, parent)
{
    SetHelpTopic(kHelpTopic);
}

void CPHLineColorDlg::InitControlStates()
{
    int32_t shapes = 0;
    int32_t lines = 0;
    for (void* entry : *selection) {
        const auto* object = static_cast<const CMapObject*>(entry);
        if (!object)
            continue;
        if (object->kind == KIND_TOPIC) {
            const auto* topic = static_cast<const CTopic*>(object);
            shapes += topic->GetNodeShape() ? 1 : 0;
            // One topic with a shape and three children gives one shape and three lines: the shape
            // fields start as the user's, the line fields as mixed.
            lines += topic->children.GetSize();
        } else if (object->kind == KIND_RELATION_LINE) {
            ++lines;
        } else if (object->kind == KIND_BRANCH_LINE && StandsAlone(*static_cast<const CBranchLine*>(object))) {
            ++lines;
        }
    }
    shapes_.states.fill(StateForCount(shapes));
    lines_.SetAllStates(StateForCount(lines));
}

bool CPHLineColorDlg::OnInitDialog()
{
    if (selection)
        InitControlStates();
    UpdateSelection(false);
    if (!shapes_.Attach(*this, *this, true) || !lines_.Attach(*this, *this, kLineControls))
        return false;
    new formatfields::LetterKeys(*this, *this, kLetters);
    return true;
}

void CPHLineColorDlg::UpdateSelection(bool apply)
{
    if (!selection || selection->IsEmpty() || !selection->ItemAt<CMapObject>(0))
        return;
    CMapSheet* sheet = nullptr;
    // The first object that yields a sheet settles it for the whole selection.
    for (void* entry : *selection)
        if (auto* object = static_cast<CMapObject*>(entry); object && (sheet = SheetOf(*object)))
            break;
    CUndoStep* step = apply ? new CUndoStep : nullptr;
    if (step && sheet)
        sheet->RecordSelection(step, 0, nullptr, nullptr);
    for (void* entry : *selection) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object)
            continue;
        if (object->kind == KIND_TOPIC) {
            auto* topic = static_cast<CTopic*>(object);
            if (const CNodeShape* shape = topic->GetNodeShape())
                shapes_.ExchangeShape(*topic, *shape, step);
            // A branch line is normally reached through its topic's parent, in the loop below; a
            // root has none, so its own line is handled here.
            if (!topic->parent)
                lines_.ExchangeBranchLine(topic->branchLine, step);
            for (void* child : topic->children)
                if (child)
                    lines_.ExchangeBranchLine(static_cast<CTopic*>(child)->branchLine, step);
        } else if (object->kind == KIND_BRANCH_LINE) {
            auto* line = static_cast<CBranchLine*>(object);
            // The same test as in the count. Without it, a line whose parent topic is selected too
            // would be exchanged twice.
            if (StandsAlone(*line))
                lines_.ExchangeBranchLine(*line, step);
        } else if (object->kind == KIND_RELATION_LINE) {
            lines_.ExchangeRelationLine(*static_cast<CRelationLine*>(object), step);
        }
    }
    if (!step)
        return;
    // Pushing hands the step over to the sheet; with no sheet to take it, it is deleted here.
    if (sheet)
        sheet->PushUndoStep(step);
    else
        delete step;
}
