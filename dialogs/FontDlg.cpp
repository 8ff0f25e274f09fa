#include "dialogs/FontDlg.h"

#include "dialogs/FormatFields.h"
#include "model/ObjectList.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "sheet/MapSheet.h"
#include "sheet/UndoStep.h"

namespace {

constexpr uint32_t kFontDialog = 30746;
constexpr formatfields::LetterButton kLetters[] = {{Qt::Key_X, 1211}, {Qt::Key_G, 1212}};

} // namespace

CPHFontDlg::CPHFontDlg(QWidget* parent) : ResourceDialog(kFontDialog, parent)
{
    SetHelpTopic(kHelpTopic);
}

bool CPHFontDlg::OnInitDialog()
{
    if (selection)
        fields_.InitControlStates(*selection);
    UpdateSelection(false);
    if (!fields_.Attach(*this, *this))
        return false;
    new formatfields::LetterKeys(*this, *this, kLetters);
    return true;
}

void CPHFontDlg::UpdateSelection(bool apply)
{
    if (!selection || selection->IsEmpty() || !selection->ItemAt<CMapObject>(0))
        return;
    CUndoStep* step = apply ? new CUndoStep : nullptr;
    CMapSheet* sheet = nullptr;
    for (void* entry : *selection) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object || object->kind != KIND_TOPIC)
            continue;
        auto* topic = static_cast<CTopic*>(object);
        CTextLabel* label = topic->GetLabel();
        if (!topic->sheet || !label)
            continue;
        fields_.ExchangeLabel(*label, step);
        sheet = topic->sheet;
    }
    if (!step)
        return;
    if (sheet)
        sheet->PushUndoStep(step);
    else
        delete step;
}
