/*
 * Fills the picture and the check box when the dialog opens, and on Cancel reads the box back
 * before the base class ends the dialog.
 */
#include "dialogs/IntroDlg.h"

namespace {

constexpr uint32_t kIntroDialog = 30733;
constexpr uint32_t kDontShowAgainCheck = 1042;
constexpr uint32_t kProgramIcon = 128;

} // namespace

CIntroDlg::CIntroDlg(QWidget* parent) : ResourceDialog(kIntroDialog, parent)
{}

bool CIntroDlg::OnInitDialog()
{
    tw::ShowIcon(Control(kProgramIcon), kProgramIcon);
    return UpdateData(false);
}

void CIntroDlg::DoDataExchange(tw::DataExchange& dx)
{
    dx.Check(kDontShowAgainCheck, dontShowAgain);
}

void CIntroDlg::OnCancel()
{
    UpdateData(true);
    ResourceDialog::OnCancel();
}
