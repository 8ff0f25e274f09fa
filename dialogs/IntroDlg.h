#pragma once
// Introduces the program and offers the guided tour, with a box that stops the offer from coming back.
#include "platform/ResourceDialog.h"

class CIntroDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    explicit CIntroDlg(QWidget* parent = nullptr);

    int32_t dontShowAgain = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    // The box counts however the dialog ends: Cancel and Esc read it too.
    void OnCancel() override;
};
