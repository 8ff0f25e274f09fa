#pragma once
// The line and colour dialog: the outline and fill of the selected topics' shapes and the style of
// the lines they lead to and of selected lines, all at once. A field starts as the user's when exactly
// one selected object carries it; otherwise only what the user changes is written, as one undo step.
#include "dialogs/LineFormatFields.h"
#include "platform/ResourceDialog.h"

class CObjectList;

class CPHLineColorDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    static constexpr uint32_t kHelpTopic = 62193;

    explicit CPHLineColorDlg(QWidget* parent = nullptr);

    CObjectList* selection = nullptr; // set by the opener before the dialog runs

    // False loads the selection into the dialog; true writes the changed fields as one undo step.
    void UpdateSelection(bool apply);
    CShapeFormatFields& Shapes() { return shapes_; }
    CLineFormatFields& Lines() { return lines_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override { lines_.DoDataExchange(dx); }

private:
    void InitControlStates();

    CShapeFormatFields shapes_;
    CLineFormatFields lines_;
};
