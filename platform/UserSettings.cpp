/*
 * Moves the last used folders and the proxy settings between the program's structures and the
 * user's registry keys. The proxy password takes a separate path: it goes through the secret
 * store, converted between the CP949 text of the settings and the store's Unicode. The store is
 * reached only after the proxy key has opened, so a failure there leaves the stored password as it
 * was.
 */
#include "platform/UserSettings.h"

#include "platform/RegistryKey.h"
#include "platform/TextCodec.h"

namespace tw {

namespace {

const QString kProxyKey = kProgramKey + QStringLiteral("\\Proxy");
const QString kProxyPasswordSecret = QStringLiteral("Proxy PW");

} // namespace

std::string LoadLastFolder(bool open)
{
    // Stays empty when the program's key cannot be opened.
    std::string path;
    CRegistryKey key;
    if (key.Open(RegistryRoot::User, kProgramKey) == REG_OK)
        key.GetString(open ? QStringLiteral("OpenPath") : QStringLiteral("SavePath"), path);
    return path;
}

void SaveLastFolder(bool open, const std::string& path)
{
    CRegistryKey key;
    if (key.Open(RegistryRoot::User, kProgramKey) == REG_OK)
        key.SetString(open ? QStringLiteral("OpenPath") : QStringLiteral("SavePath"), path);
}

void LoadProxySettings(ProxySettings& settings, SecretStore& secrets)
{
    // Without a proxy key the caller's settings keep the values they came with.
    if (!registry::KeyExists(RegistryRoot::User, kProxyKey))
        return;
    CRegistryKey key;
    if (key.Open(RegistryRoot::User, kProxyKey) != REG_OK)
        return;
    auto readText = [&key](const char* name) {
        std::string text;
        key.GetString(QString::fromLatin1(name), text);
        return text;
    };
    settings.server = readText("Proxy Server");
    settings.port = readText("Proxy Port");
    settings.userId = readText("Proxy ID");
    const std::optional<QString> password = secrets.Read(kProxyPasswordSecret);
    // A password the store cannot supply becomes empty, replacing whatever the caller had in the
    // structure.
    settings.password = password ? ToAnsi(*password) : std::string();
    // Goes in as the buffer's capacity and is compared afterwards: only a successful read of
    // exactly four bytes counts as the flag, and anything else turns the proxy off.
    uint32_t size = 4;
    QByteArray flag(4, '\0');
    settings.useProxy =
        key.GetRaw(QStringLiteral("Use Proxy Server"), flag.data(), size) == REG_OK && size == 4 ? DwordFromBytes(flag) : 0;
}

void SaveProxySettings(const ProxySettings& settings, SecretStore& secrets)
{
    CRegistryKey key;
    if (key.Open(RegistryRoot::User, kProxyKey) != REG_OK)
        return;
    key.SetString(QStringLiteral("Proxy Server"), settings.server);
    key.SetString(QStringLiteral("Proxy Port"), settings.port);
    key.SetString(QStringLiteral("Proxy ID"), settings.userId);
    key.SetString(QStringLiteral("Proxy PW"), std::string()); // the value stays for the file's layout
    // An empty password removes the stored secret, so an earlier password does not come back at
    // the next load.
    if (settings.password.empty())
        secrets.Remove(kProxyPasswordSecret);
    else
        secrets.Write(kProxyPasswordSecret, FromAnsi(settings.password));
    // Written as four raw bytes, the length that LoadProxySettings insists on.
    const QByteArray flag = DwordBytes(settings.useProxy);
    key.SetBinary(QStringLiteral("Use Proxy Server"), flag.constData(), 4);
}

} // namespace tw
