/*
 * Carries text-format values between labels and the dialog's controls. The states array steers
 * both directions: it decides which fields a label fills and which are written back. Values are
 * loaded first, then Attach shows them, connects the handlers and draws the preview. Each handler
 * goes through Changed, which refreshes the preview and, with it, the check box values in
 * previewFont. Writing takes the members, not the controls.
 */
#include "dialogs/FontFormatFields.h"

#include "dialogs/FormatFields.h"
#include "dialogs/GradientDlg.h"
#include "model/LabelFormat.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "model/TopicProperties.h"
#include "platform/DialogBuilder.h"
#include "platform/Fonts.h"
#include "platform/Geometry.h"
#include "platform/ResourceStrings.h"
#include "platform/SystemColors.h"
#include "ui/FontNameCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cstring>

namespace {

constexpr uint32_t kFaceCombo = 1125;
constexpr uint32_t kSizeCombo = 1126;
constexpr uint32_t kTextColorButton = 1211;
constexpr uint32_t kBackColorButton = 1212;
constexpr uint32_t kPreview = 1213;
constexpr uint32_t kBoldCheck = 1127;
constexpr uint32_t kItalicCheck = 1115;
constexpr uint32_t kUnderlineCheck = 1117;
constexpr uint32_t kStrikeOutCheck = 1116;
// The alignment radios in the order of their values: left, centre, right.
constexpr std::array<uint32_t, 3> kAlignmentRadios = {1118, 1120, 1119};
constexpr uint32_t kTransparentString = 117;
constexpr int kFaceFieldHeight = 15; // pixels
// The controls of each field, in field order; the alignment radios follow on their own.
constexpr std::array<uint32_t, CFontFormatFields::kFieldCount> kFieldControls = {
    kFaceCombo, kSizeCombo, kTextColorButton, kBackColorButton, kBoldCheck, kItalicCheck, kUnderlineCheck,
    kStrikeOutCheck, kAlignmentRadios[0]};

bool IsBoldWeight(int32_t weight)
{
    return (weight & tw::FW_BOLD) == tw::FW_BOLD;
}

} // namespace

// Resets every state, including fields already marked FIELD_APPLY, so it belongs before loading
// and before any edit. One labelled topic is enough for FIELD_MIXED; a selection without any gives
// FIELD_NONE and returns 0.
int32_t CFontFormatFields::InitControlStates(const CObjectList& selection)
{
    int32_t labelled = 0;
    for (void* entry : selection) {
        const auto* object = static_cast<CMapObject*>(entry);
        if (object && object->kind == KIND_TOPIC && static_cast<const CTopic*>(object)->GetLabel())
            ++labelled;
    }
    SetAllStates(labelled ? tw::FIELD_MIXED : tw::FIELD_NONE);
    return labelled;
}

void CFontFormatFields::ExchangeLabel(CTextLabel& label, CUndoStep* step)
{
    const CLabelFormat& format = label.format;
    if (!step) {
        if (tw::IsFieldLoaded(states[FACE]))
            std::memcpy(previewFont.faceName, format.font.faceName, sizeof previewFont.faceName);
        // The point size comes from the label's editor, while the format's font gives the face and
        // styles.
        if (tw::IsFieldLoaded(states[SIZE]))
            size = label.editor.pointSize;
        if (tw::IsFieldLoaded(states[TEXT_COLOR]))
            textColor = format.textColor;
        if (tw::IsFieldLoaded(states[BACK_COLOR])) {
            transparent = format.transparent ? 1 : 0;
            backColor = transparent ? tw::SystemColor(tw::SystemColorRole::ButtonFace) : format.bkColor;
        }
        // Any one style field brings in the whole font, so weight, style bytes and face arrive
        // together. UpdatePreview later replaces the height with one worked out from size.
        if (tw::IsFieldLoaded(states[BOLD]) || tw::IsFieldLoaded(states[ITALIC]) ||
            tw::IsFieldLoaded(states[UNDERLINE]) || tw::IsFieldLoaded(states[STRIKE_OUT]))
            previewFont = format.font;
        if (tw::IsFieldLoaded(states[ALIGNMENT])) {
            // Centre is tested before right, so flags with both bits give 1; with neither, the
            // label counts as left, 0.
            const int32_t flags = format.flags & ~(CLabelFormat::FLAG_BASELINE | CLabelFormat::FLAG_BOTTOM);
            alignment = (flags & CLabelFormat::FLAG_CENTRE) ? 1 : (flags & CLabelFormat::FLAG_RIGHT) ? 2 : 0;
        }
        return;
    }
    CTopicBase* topic = label.OwnerTopic();
    if (!topic)
        return;
    // SetFormatProperty takes a pointer to the value, so the style bytes are widened to int32_t
    // locals that last through the calls.
    const int32_t one = 1;
    const int32_t bold = IsBoldWeight(previewFont.weight) ? 1 : 0;
    const int32_t italic = previewFont.italic;
    const int32_t underline = previewFont.underline;
    const int32_t strikeOut = previewFont.strikeOut;
    const int32_t aligned = alignment % 3;
    // Fields the user left alone are skipped, so labels that differ in them keep their own values.
    const auto write = [&](Field field, int32_t code, const void* value) {
        if (tw::IsFieldWritten(states[field]))
            topic->SetFormatProperty(code, value, step, 0);
    };
    write(FACE, TOPIC_PROP_FACE, previewFont.faceName);
    write(SIZE, TOPIC_PROP_SIZE, &size);
    write(TEXT_COLOR, TOPIC_PROP_TEXT_COLOR, &textColor);
    // One field, two properties: BACK_COLOR sends either the transparent flag or a colour, not
    // both.
    if (transparent)
        write(BACK_COLOR, TOPIC_PROP_TRANSPARENT, &one);
    else
        write(BACK_COLOR, TOPIC_PROP_BACK_COLOR, &backColor);
    write(BOLD, TOPIC_PROP_BOLD, &bold);
    write(ITALIC, TOPIC_PROP_ITALIC, &italic);
    write(UNDERLINE, TOPIC_PROP_UNDERLINE, &underline);
    write(STRIKE_OUT, TOPIC_PROP_STRIKE_OUT, &strikeOut);
    write(ALIGNMENT, TOPIC_PROP_ALIGNMENT, &aligned);
}

bool CFontFormatFields::Attach(tw::ResourceHost& host, QWidget& window)
{
    host_ = &host;
    window_ = &window;
    // The resource's plain controls are swapped before anything else, so that the states, lists,
    // values and handlers below go to the new ones.
    face_ = static_cast<CFontNameCombo*>(tw::ReplaceControl(&window, kFaceCombo, new CFontNameCombo));
    textButton_ = static_cast<CFillColorButton*>(tw::ReplaceControl(&window, kTextColorButton, new CFillColorButton));
    backButton_ = static_cast<CFillColorButton*>(tw::ReplaceControl(&window, kBackColorButton, new CFillColorButton));
    sizeBox_ = host.ControlAs<QComboBox>(kSizeCombo);
    preview_ = host.ControlAs<QLabel>(kPreview);
    if (!face_ || !textButton_ || !backButton_ || !sizeBox_ || !preview_)
        return false;
    ApplyControlStates();
    face_->setEditable(true);
    face_->FillFontList();
    face_->SetSelectionFieldHeight(kFaceFieldHeight);
    for (int32_t points : kPointSizes)
        sizeBox_->addItem(QString::number(points));
    // The check boxes must be filled before UpdatePreview, which reads them back into previewFont;
    // the other way round, a loaded bold or italic would be lost.
    ShowValues();
    Connect();
    UpdatePreview();
    return true;
}

void CFontFormatFields::ApplyControlStates()
{
    for (int field = 0; field < kFieldCount; ++field)
        tw::SetControlState(host_->Control(kFieldControls[size_t(field)]), states[size_t(field)]);
    // kFieldControls names only the first radio for ALIGNMENT, so all three are set here.
    for (uint32_t radio : kAlignmentRadios)
        tw::SetControlState(host_->Control(radio), states[ALIGNMENT]);
}

void CFontFormatFields::ShowValues()
{
    host_->ControlAs<QCheckBox>(kBoldCheck)->setChecked(IsBoldWeight(previewFont.weight));
    host_->ControlAs<QCheckBox>(kItalicCheck)->setChecked(previewFont.italic != 0);
    host_->ControlAs<QCheckBox>(kUnderlineCheck)->setChecked(previewFont.underline != 0);
    host_->ControlAs<QCheckBox>(kStrikeOutCheck)->setChecked(previewFont.strikeOut != 0);
    if (auto* radio = host_->ControlAs<QAbstractButton>(kAlignmentRadios[size_t(alignment % 3)]))
        radio->setChecked(true);
    face_->setEditText(tw::FaceOf(previewFont));
    sizeBox_->setEditText(QString::number(size));
    textButton_->SetColor(textColor);
    backButton_->SetColor(backColor);
    backButton_->EnableTransparentButton(tw::LoadResourceString(kTransparentString).value_or(QString()),
                                         transparent != 0, true);
}

// clicked, activated and textEdited do not come from setChecked or setEditText, so showing loaded
// values marks nothing as changed. window_ is the context object, so the connections end with the
// window; the handlers hold this, which must not move meanwhile.
void CFontFormatFields::Connect()
{
    for (uint32_t check : {kBoldCheck, kItalicCheck, kUnderlineCheck, kStrikeOutCheck}) {
        // The field number is the position in kFieldControls: 1115 stands at index 5, which is
        // ITALIC. Reordering the table or the enum alone would mark the wrong field.
        const auto field = Field(std::find(kFieldControls.begin(), kFieldControls.end(), check) - kFieldControls.begin());
        QObject::connect(host_->ControlAs<QCheckBox>(check), &QCheckBox::clicked, window_, [this, field] { Changed(field); });
    }
    for (size_t i = 0; i < kAlignmentRadios.size(); ++i)
        QObject::connect(host_->ControlAs<QAbstractButton>(kAlignmentRadios[i]), &QAbstractButton::clicked, window_,
                         [this, i] {
                             alignment = int32_t(i);
                             Changed(ALIGNMENT);
                         });
    QObject::connect(face_, &QComboBox::activated, window_, [this](int index) {
        tw::SetFace(previewFont, face_->itemText(index));
        Changed(FACE);
    });
    // A size that does not read as a number leaves the size as it was, yet counts as changed.
    const auto readSize = [this](const QString& text) {
        if (const std::optional<int32_t> typed = formatfields::ScanInt(text))
            size = *typed;
        Changed(SIZE);
    };
    QObject::connect(sizeBox_, &QComboBox::activated, window_,
                     [this, readSize](int index) { readSize(sizeBox_->itemText(index)); });
    // Typing reaches readSize at each edit, so entering 12 passes through size 1. A combo box that
    // is not editable has no line edit.
    if (QLineEdit* edit = sizeBox_->lineEdit())
        QObject::connect(edit, &QLineEdit::textEdited, window_, readSize);
    QObject::connect(textButton_, &QAbstractButton::clicked, window_, [this] {
        textColor = textButton_->color;
        Changed(TEXT_COLOR);
    });
    QObject::connect(backButton_, &QAbstractButton::clicked, window_, [this] {
        transparent = backButton_->transparentChosen ? 1 : 0;
        backColor = backButton_->color;
        backButton_->SetColor(backColor);
        Changed(BACK_COLOR);
    });
}

// FIELD_APPLY is what lets ExchangeLabel write this field. The check box handlers store no value
// of their own, because UpdatePreview reads the boxes.
void CFontFormatFields::Changed(Field field)
{
    states[size_t(field)] = tw::FIELD_APPLY;
    UpdatePreview();
}

void CFontFormatFields::ReadChecks()
{
    // The weight becomes exactly FW_BOLD or FW_NORMAL, whatever the loaded font had; it reaches a
    // label only through the BOLD field.
    previewFont.weight = host_->ControlAs<QCheckBox>(kBoldCheck)->isChecked() ? tw::FW_BOLD : tw::FW_NORMAL;
    previewFont.italic = host_->ControlAs<QCheckBox>(kItalicCheck)->isChecked() ? 1 : 0;
    previewFont.underline = host_->ControlAs<QCheckBox>(kUnderlineCheck)->isChecked() ? 1 : 0;
    previewFont.strikeOut = host_->ControlAs<QCheckBox>(kStrikeOutCheck)->isChecked() ? 1 : 0;
}

void CFontFormatFields::UpdatePreview()
{
    if (!preview_)
        return;
    ReadChecks();
    // A negative height asks for character height in pixels: size 12 at 96 pixels per inch gives
    // -(12 * 96 / 72) = -16, and size 10 gives 13.33, rounded to -13.
    previewFont.height = -tw::MulDiv(size, resolution, 72);
    previewFont.width = 0;
    previewFont.escapement = 0;
    previewFont.orientation = 0;
    previewFont.charSet = tw::DEFAULT_CHARSET;
    preview_->setFont(tw::FontFromLogFont(previewFont, 1.0));
    preview_->setText(tw::LoadResourceString(kPreviewTextString).value_or(QString()));
    static constexpr std::array<Qt::Alignment, 3> kAlign = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    preview_->setAlignment(kAlign[size_t(alignment % 3)] | Qt::AlignVCenter);
    QPalette palette = preview_->palette();
    palette.setColor(QPalette::WindowText, tw::ToQColor(textColor));
    palette.setColor(QPalette::Window, tw::ToQColor(backColor));
    preview_->setPalette(palette);
    // The palette gets backColor in either case, but it is painted only when the background is not
    // transparent.
    preview_->setAutoFillBackground(!transparent);
}
