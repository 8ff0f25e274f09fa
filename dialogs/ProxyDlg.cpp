/*
 * Edits the proxy settings in a modal dialog. EditProxySettings converts the stored ANSI texts
 * into the dialog's members, DoDataExchange moves these to and from the controls, and after OK the
 * members are converted back and saved. Any other ending returns before the settings are touched.
 */
#include "dialogs/ProxyDlg.h"

#include "platform/TextCodec.h"

#include <QLineEdit>

namespace {

constexpr uint32_t kProxyDialog = 30756;
constexpr uint32_t kAddressEdit = 1374;
constexpr uint32_t kPortEdit = 1375;
constexpr uint32_t kUserEdit = 1376;
constexpr uint32_t kPasswordEdit = 1377;
constexpr uint32_t kUseProxyCheck = 1378;

} // namespace

CHProxyDlg::CHProxyDlg(QWidget* parent) : ResourceDialog(kProxyDialog, parent)
{}

bool CHProxyDlg::OnInitDialog()
{
    if (auto* edit = ControlAs<QLineEdit>(kPasswordEdit))
        edit->setEchoMode(QLineEdit::Password);
    OnClicked(kUseProxyCheck, [this] { EnableProxyFields(); });
    // Goes by the loaded member, because the controls are not filled until the UpdateData below.
    // Calling EnableProxyFields here would first read the unfilled controls over the loaded
    // values.
    EnableFields(useProxy != 0);
    return UpdateData(false);
}

void CHProxyDlg::DoDataExchange(tw::DataExchange& dx)
{
    dx.Text(kAddressEdit, address);
    dx.Text(kPortEdit, port);
    dx.Text(kUserEdit, user);
    dx.Text(kPasswordEdit, password);
    dx.Check(kUseProxyCheck, useProxy);
}

void CHProxyDlg::EnableProxyFields()
{
    // The check box has to be read first, as useProxy still holds its value from before the click.
    UpdateData(true);
    EnableFields(useProxy != 0);
}

void CHProxyDlg::EnableFields(bool enable)
{
    for (uint32_t id : {kAddressEdit, kPortEdit, kUserEdit, kPasswordEdit})
        if (QWidget* field = Control(id))
            field->setEnabled(enable);
}

bool EditProxySettings(QWidget* parent, tw::ProxySettings& settings, tw::SecretStore& secrets)
{
    CHProxyDlg dialog(parent);
    dialog.address = tw::FromAnsi(settings.server);
    dialog.port = tw::FromAnsi(settings.port);
    dialog.user = tw::FromAnsi(settings.userId);
    dialog.password = tw::FromAnsi(settings.password);
    dialog.useProxy = int32_t(settings.useProxy);
    if (dialog.DoModal() != tw::IDOK)
        return false;
    settings.server = tw::ToAnsi(dialog.address);
    settings.port = tw::ToAnsi(dialog.port);
    settings.userId = tw::ToAnsi(dialog.user);
    settings.password = tw::ToAnsi(dialog.password);
    settings.useProxy = uint32_t(dialog.useProxy);
    tw::SaveProxySettings(settings, secrets);
    return true;
}
