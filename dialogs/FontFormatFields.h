#pragma once
// The text-format fields of the font dialog and of the format property sheet's font page: face, size,
// text and background colour, bold, italic, underline, strike-out and alignment, with a preview at the
// screen's resolution. The values live here, so the selection can be loaded before the controls exist;
// only fields the user changed (state FIELD_APPLY) are written.
#include "platform/DrawingTypes.h"
#include "platform/ResourceDialog.h"

#include <array>
#include <cstdint>

class CFillColorButton;
class CFontNameCombo;
class CObjectList;
class CTextLabel;
class CUndoStep;
class QComboBox;
class QLabel;

class CFontFormatFields {
public:
    enum Field : int { FACE, SIZE, TEXT_COLOR, BACK_COLOR, BOLD, ITALIC, UNDERLINE, STRIKE_OUT, ALIGNMENT, kFieldCount };
    static constexpr uint32_t kPreviewTextString = 61664;
    static constexpr std::array<int32_t, 16> kPointSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

    CFontFormatFields() { states.fill(tw::FIELD_APPLY); }

    // Every field mixed when a selected topic has a text label, none otherwise: the labelled topics.
    int32_t InitControlStates(const CObjectList& selection);
    void SetAllStates(int32_t state) { states.fill(state); }
    // Without a step loads the label's values; with one writes the changed fields through its topic.
    void ExchangeLabel(CTextLabel& label, CUndoStep* step);
    // Once the host's controls exist: their states, lists and the loaded values, and their handlers.
    // False when a control is missing.
    bool Attach(tw::ResourceHost& host, QWidget& window);
    void UpdatePreview();

    std::array<int32_t, kFieldCount> states;
    int32_t resolution = 96; // the opening view's vertical pixels per inch
    int32_t size = 0;
    tw::ColorRef textColor = 0;
    tw::ColorRef backColor = 0;
    int32_t transparent = 1;
    int32_t alignment = 0; // 0 left, 1 centre, 2 right
    // The font last previewed; it carries the face and the style bytes that are written.
    tw::LogFont previewFont = tw::ZeroLogFont();

private:
    void ApplyControlStates();
    void ShowValues();
    void Connect();
    void Changed(Field field);
    void ReadChecks();

    tw::ResourceHost* host_ = nullptr;
    QWidget* window_ = nullptr;
    CFontNameCombo* face_ = nullptr;
    QComboBox* sizeBox_ = nullptr;
    CFillColorButton* textButton_ = nullptr;
    CFillColorButton* backButton_ = nullptr;
    QLabel* preview_ = nullptr;
};
