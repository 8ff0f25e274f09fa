/*
 * Applies one set of font fields to the labels of many topics. OnInitDialog loads the selection
 * into fields_ and only then attaches the controls that show it. UpdateSelection serves both
 * directions, passing each label through ExchangeLabel with or without an undo step. A null or
 * empty selection loads and writes nothing.
 */
#include "dialogs/FontDlg.h"

#include "dialogs/FormatFields.h"
#include "model/ObjectList.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "sheet/MapSheet.h"
#include "sheet/UndoStep.h"
#include "ui/PickerButton.h"

namespace {

constexpr uint32_t kFontDialog = 30746;
constexpr formatfields::LetterButton kLetters[] = {{Qt::Key_X, 1211}, {Qt::Key_G, 1212}};
// The dialog's colour buttons and their fields.
constexpr std::pair<CFontFormatFields::Field, uint32_t> kColorButtons[] = {{CFontFormatFields::TEXT_COLOR, 1211},
                                                                          {CFontFormatFields::BACK_COLOR, 1212}};

} // namespace

CPHFontDlg::CPHFontDlg(QWidget* parent) : ResourceDialog(kFontDialog, parent)
{
    SetHelpTopic(kHelpTopic);
}

bool CPHFontDlg::OnInitDialog()
{
    // The states come first, because loading a label copies only the fields whose state allows it.
    if (selection)
        fields_.InitControlStates(*selection);
    UpdateSelection(false);
    if (!fields_.Attach(*this, *this))
        return false;
    // Unlike the other format dialogs, this one shows a mixed colour as a pushed button, until a choice.
    for (const auto& [field, id] : kColorButtons) {
        // Attach has replaced these controls, so they are looked up only after it.
        auto* button = ControlAs<CPickerButton>(id);
        if (!button || fields_.states[size_t(field)] != tw::FIELD_MIXED)
            continue;
        button->SetPushed(true);
        connect(button, &QAbstractButton::clicked, button, [button] { button->SetPushed(false); });
    }
    // The window owns the filter, which covers just the child widgets that exist now, so it is
    // made last.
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
    // When no labelled topic on a sheet was found, sheet is still null and the unused step is
    // deleted here.
    if (sheet)
        sheet->PushUndoStep(step);
    else
        delete step;
}
