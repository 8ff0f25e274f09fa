#pragma once
// The options of a map sent to a presentation: whether it starts from a presentation template and
// which one, and which parts of the map go along (notes, pictures, links), and whether the written file
// is opened afterwards. The caller fills the members, runs DoModal and reads them back after OK.
#include "platform/ResourceDialog.h"

#include <QString>

class CSendToPowerPointDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    explicit CSendToPowerPointDlg(QWidget* parent = nullptr);

    int32_t useTemplate = 0;
    int32_t includeNotes = 0;
    int32_t autoNumbering = 1; // shown ticked and disabled; no export reads it
    int32_t includePictures = 0;
    int32_t includeLinks = 0;
    int32_t runWhenDone = 0;
    QString templatePath;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnUseTemplate();
    void OnBrowseTemplate();
    // The path is chosen only through the browse button, so the edit never keeps the focus.
    void OnTemplateEditFocus();
    void KeepPathOutOfTabOrder();
};
