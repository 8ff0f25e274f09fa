#pragma once
// Secrets (passwords) kept outside the settings files: in the desktop keyring when one answers.
#include <QString>

#include <optional>

namespace tw {

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // False when no keyring takes the secret: it is then not kept anywhere.
    virtual bool Write(const QString& key, const QString& secret) = 0;
    // Nothing when the keyring has no such secret or there is no keyring.
    virtual std::optional<QString> Read(const QString& key) = 0;
    virtual bool Remove(const QString& key) = 0;
};

// The desktop keyring (Secret Service or KWallet) under the program's service name.
SecretStore& SystemSecretStore();

} // namespace tw
