#pragma once
// The web storage account: the ID and password, proved by a login test before they are taken, and
// whether later runs find them again (the ID in the settings file, the password in the keyring).
#include "app/WebStorage.h"
#include "platform/ResourceDialog.h"

class CPTWebServerSettingDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    // The account takes the typed ID and password on OK; the proxy carries the login test and is edited
    // from here.
    CPTWebServerSettingDlg(WebServerSettings& account, tw::ProxySettings& proxy, QString userDataDir,
                           tw::SecretStore& secrets = tw::SystemSecretStore());

    // True when the server accepted the typed ID and password; otherwise the user has been told why.
    bool TestLogin();

    QString id;
    QString password;
    int32_t remember = 1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    void OnOK() override;

private:
    WebServerSettings& account_;
    tw::ProxySettings& proxy_;
    QString userDataDir_;
    tw::SecretStore& secrets_;
};
