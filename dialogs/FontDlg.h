#pragma once
// The font dialog: the text format of every selected topic's label at once. It opens with the values
// of the last labelled topic in the selection and, after OK, writes only the fields the user changed,
// in one undo step.
#include "dialogs/FontFormatFields.h"
#include "platform/ResourceDialog.h"

class CObjectList;

class CPHFontDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    static constexpr uint32_t kHelpTopic = 62195;

    explicit CPHFontDlg(QWidget* parent = nullptr);

    // Set by the opener before the dialog runs: the sheet's selection and the view's resolution.
    CObjectList* selection = nullptr;
    void SetResolution(int32_t pixelsPerInch) { fields_.resolution = pixelsPerInch; }

    // False loads the selection into the dialog; true writes the changed fields as one undo step.
    void UpdateSelection(bool apply);
    CFontFormatFields& Fields() { return fields_; }

protected:
    bool OnInitDialog() override;

private:
    CFontFormatFields fields_;
};
