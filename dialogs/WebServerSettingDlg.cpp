/*
 * Edits the web storage account and lets it through only after a login with the typed values has
 * succeeded. OnInitDialog copies the account into id, password and remember and shows them; OnOK
 * runs TestLogin, which reads the controls back, and then gives the result to SaveWebAccount. The
 * account, proxy and secret store are references owned by the caller and must outlive the dialog.
 */
#include "dialogs/WebServerSettingDlg.h"

#include "dialogs/ProxyDlg.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QLabel>
#include <QLineEdit>
#include <QUrl>

namespace {

constexpr uint32_t kWebServerSettingDialog = 247;
constexpr uint32_t kInfoText = 1355;
constexpr uint32_t kIdEdit = 1356;
constexpr uint32_t kPasswordEdit = 1002;
constexpr uint32_t kSignUpLink = 1358;
constexpr uint32_t kRememberCheck = 1365;
constexpr uint32_t kProxyButton = 1379;

constexpr uint32_t kEnterIdString = 131;
constexpr uint32_t kEnterPasswordString = 132;
constexpr uint32_t kSettingsNotSavedString = 142;

} // namespace

CPTWebServerSettingDlg::CPTWebServerSettingDlg(WebServerSettings& account, tw::ProxySettings& proxy,
                                               QString userDataDir, tw::SecretStore& secrets)
    : ResourceDialog(kWebServerSettingDialog),
      account_(account),
      proxy_(proxy),
      userDataDir_(std::move(userDataDir)),
      secrets_(secrets)
{}

bool CPTWebServerSettingDlg::OnInitDialog()
{
    if (auto* info = ControlAs<QLabel>(kInfoText))
        info->setText(tw::FromAnsi(ReadServerInfoText(userDataDir_)));
    if (auto* link = ControlAs<QLabel>(kSignUpLink)) {
        const QString address = tw::FromAnsi(ReadSignUpAddress(userDataDir_));
        link->setTextFormat(Qt::RichText);
        // The label renders rich text, so both the address and the label's old text are escaped; a
        // '&' or '<' in either would otherwise be read as markup.
        link->setText(
            QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), link->text().toHtmlEscaped()));
        link->setToolTip(address);
        connect(link, &QLabel::linkActivated, this, [](const QString& url) { tw::OpenWithDesktop(QUrl(url)); });
    }
    if (auto* edit = ControlAs<QLineEdit>(kPasswordEdit))
        edit->setEchoMode(QLineEdit::Password);
    // The button works on the same proxy_ object that TestLogin passes on.
    OnClicked(kProxyButton, [this] { EditProxySettings(this, proxy_, secrets_); });
    // An account of this run that was not kept shows the box cleared.
    remember = !WebAccountRemembered(userDataDir_) && !account_.userId.empty() ? 0 : 1;
    id = tw::FromAnsi(account_.userId);
    password = tw::FromAnsi(account_.password);
    // Comes last, because it copies the three fields set above into the controls.
    return UpdateData(false);
}

void CPTWebServerSettingDlg::DoDataExchange(tw::DataExchange& dx)
{
    dx.Text(kIdEdit, id);
    dx.Text(kPasswordEdit, password);
    dx.Check(kRememberCheck, remember);
}

// Pulls the controls in itself, so a caller need not call UpdateData first.
bool CPTWebServerSettingDlg::TestLogin()
{
    UpdateData(true);
    // The ID is checked before the password: with both empty, only the ID's message appears and
    // its edit gets the focus. An empty field returns before the login is tried.
    for (const auto& [value, control, message] :
         {std::tuple{&id, kIdEdit, kEnterIdString}, std::tuple{&password, kPasswordEdit, kEnterPasswordString}}) {
        if (value->isEmpty()) {
            tw::DialogMessageBox(this, tw::LoadResourceString(message).value_or(QString()), tw::MB_ICONINFORMATION);
            if (QWidget* field = Control(control))
                field->setFocus();
            return false;
        }
    }
    const WebOutcome login = TestWebLogin(account_, proxy_, tw::ToAnsi(id), tw::ToAnsi(password));
    if (!login.ok)
        tw::DialogMessageBox(this, tw::FromAnsi(login.message), tw::MB_ICONINFORMATION);
    return login.ok;
}

void CPTWebServerSettingDlg::OnOK()
{
    // A failed test leaves the dialog open with the typed values for another try.
    if (!TestLogin())
        return;
    // The login has already succeeded, so a failed save is only reported and the dialog still
    // closes as accepted.
    if (!SaveWebAccount(account_, tw::ToAnsi(id), tw::ToAnsi(password), remember != 0, userDataDir_, secrets_))
        tw::DialogMessageBox(this, tw::LoadResourceString(kSettingsNotSavedString).value_or(QString()),
                             tw::MB_ICONINFORMATION);
    QDialog::accept();
}
