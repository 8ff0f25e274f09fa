#pragma once
// The find and replace dialog's search of one map view's map: the dialog's committed values are handed
// to the sheet's search, and its counters come back.
#include "dialogs/FindReplaceDlg.h"

#include <QPointer>

class CLoomworkView;
class CMapSheet;

class CMapFindTarget : public CFindReplaceDlg::Target {
public:
    explicit CMapFindTarget(CLoomworkView& view);

    bool TakeScopeFromSelection() override;
    int32_t FindNext(CFindReplaceDlg& dialog) override;
    void ReplaceAll(CFindReplaceDlg& dialog) override;
    bool ReplaceInLastMatch(CFindReplaceDlg& dialog) override;
    void Repaint() override;

private:
    // The view's sheet; null once the view or its document has gone.
    CMapSheet* Sheet() const;

    QPointer<CLoomworkView> view_;
};
