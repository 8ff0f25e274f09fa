#pragma once
// The proxy settings: the proxy server's address and port, an account for it and whether it is used.
#include "platform/ResourceDialog.h"
#include "platform/UserSettings.h"

class CHProxyDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    explicit CHProxyDlg(QWidget* parent = nullptr);

    QString address;
    QString port;
    QString user;
    QString password;
    int32_t useProxy = 0;

    // Reads the controls, then enables the four fields while the proxy is used.
    virtual void EnableProxyFields();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;

private:
    void EnableFields(bool enable);
};

// Shows the dialog with the proxy settings; after OK they take its values and are stored (the password
// in the keyring only). True when they were changed.
bool EditProxySettings(QWidget* parent, tw::ProxySettings& settings,
                       tw::SecretStore& secrets = tw::SystemSecretStore());
