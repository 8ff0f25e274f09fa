#pragma once
// Settings of the program kept in the user root of the settings store under "Software\Thoughtweaver":
// the last folder of the open and save dialogs and the proxy settings.
#include "platform/SecretStore.h"

#include <cstdint>
#include <string>

namespace tw {

inline const QString kProgramKey = QStringLiteral("Software\\Thoughtweaver");

// The last chosen file of the open (open set) or save dialog; empty when none is stored.
std::string LoadLastFolder(bool open);
void SaveLastFolder(bool open, const std::string& path);

// What the HTTP client needs to reach the network through a proxy. Texts are CP949.
struct ProxySettings {
    std::string server;
    std::string port;
    std::string userId;
    std::string password;
    uint32_t useProxy = 0;
};

// Reads the "Proxy" key; the password comes from the keyring, never from the settings file.
// A missing key leaves the settings as they are.
void LoadProxySettings(ProxySettings& settings, SecretStore& secrets = SystemSecretStore());
// Writes the "Proxy" key with an empty password value and hands the password to the keyring;
// with no keyring the password is not kept (the user is asked again when it is needed).
void SaveProxySettings(const ProxySettings& settings, SecretStore& secrets = SystemSecretStore());

} // namespace tw
