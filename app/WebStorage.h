#pragma once
// The web storage: the settings that name its server and the user's account, the form requests of
// its protocol with the replies they get, and the readers of those replies. Texts are CP949 bytes.
#include "platform/HttpConnection.h"
#include "platform/SecretStore.h"
#include "platform/UserSettings.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// The server and account of the web storage, kept for the whole run.
struct WebServerSettings {
    std::string loginUrl;         // base address of the login test
    std::string fileExt;          // extension of the server pages
    std::string userId;
    std::string password;         // in memory; across runs only in the keyring
    std::string clientIdentifier; // sent as the field "regnum"; empty unless configured
};

// One storage tab.
struct WebTabRecord {
    std::string caption;
    std::string code;
    std::string share; // the tab's rights: "modify" and "delete" in it allow those
    bool AllowsModify() const { return share.find("modify") != std::string::npos; }
    bool AllowsDelete() const { return share.find("delete") != std::string::npos; }
};

// One stored map, its fields in the order the server sends them.
struct WebFileRecord {
    std::string idx;           // the file's identifier on the server
    std::string storedName;    // the stored file's name without ".cld"
    std::string folderAddress; // the address of the folder that holds it
    std::string name;          // the map's name as the user sees it
    std::string size;          // bytes, decimal
    std::string share;         // "1" public, "0" private; any other value is kept but not shown
    std::string description;
    std::string date;
    bool IsListed() const { return share == "1" || share == "0"; }
    bool IsPublic() const { return share == "1"; }
};

// The web identity of a map opened from or saved to the storage; an empty name means none.
struct WebFileInfo {
    std::string name;
    int32_t isPublic = 0;
    std::string description;
    std::string tabCode;
};

// What a request came to: success, or the message to show (the server's own text, or string 122).
struct WebOutcome {
    bool ok = false;
    std::string message;
};
template <typename T>
struct WebResult : WebOutcome {
    T value{};
};

// The settings file in the per-user folder and its keys.
inline constexpr const char* kWebServerSettingsFile = "twServerInfo.ini";
inline constexpr const char* kWebServerSection = "Web Server Info";
QString WebServerSettingsPath(const QString& userDataDir);
// Fills the login address, page extension, user ID and password; the password comes from the
// keyring, never from the file.
void LoadWebServerSettings(WebServerSettings& settings, const QString& userDataDir,
                           tw::SecretStore& secrets = tw::SystemSecretStore());
// The file-server address ("URL_Map") without a trailing '/'; read each time a dialog starts.
std::string ReadFileServerAddress(const QString& userDataDir);
// The information text ("URL_Info") and the sign-up page ("URL_SignUp") of the settings dialog.
std::string ReadServerInfoText(const QString& userDataDir);
std::string ReadSignUpAddress(const QString& userDataDir);
// True when the settings file keeps a user ID for later starts.
bool WebAccountRemembered(const QString& userDataDir);
// Takes the account for this run and, when remember is set, for later starts (the ID in the file, the
// password in the keyring); otherwise clears both. False when the file could not be written.
bool SaveWebAccount(WebServerSettings& settings, const std::string& id, const std::string& password, bool remember,
                    const QString& userDataDir, tw::SecretStore& secrets = tw::SystemSecretStore());

// The value as an application/x-www-form-urlencoded field.
std::string FormEncode(const std::string& value);
// A server page: the base, '/', the page name, '.', the extension.
std::string PageAddress(const std::string& base, const char* page, const std::string& fileExt);

// Replies of the protocol.
// A reply tagged "[ok]" gives its rest as payload; any other tag its rest as the message; an untagged
// or empty reply string 122.
WebResult<std::string> ReadTaggedReply(const std::string& reply);
// The login test's reply: exactly "[ok]", or "[error]" and its message.
WebOutcome ReadLoginReply(const std::string& reply);
WebResult<std::vector<WebTabRecord>> ParseTabList(const std::string& payload);
WebResult<std::vector<WebFileRecord>> ParseFileList(const std::string& payload);

// Which dialog asks for the tabs.
enum class WebTabMode { Open, Save };

// The form requests of one dialog against one file server, each a blocking request on the calling
// thread through the proxy when one is set.
class WebStorage {
public:
    WebStorage(const WebServerSettings& settings, const tw::ProxySettings& proxy, std::string fileServerAddress);

    WebResult<std::vector<WebTabRecord>> ListTabs(WebTabMode mode) const;
    WebResult<std::vector<WebFileRecord>> ListFiles(const WebTabRecord& tab) const;
    // Renames a stored map and sets its description and share flag.
    WebOutcome ModifyFile(const WebFileRecord& file, const std::string& newName, bool isPublic,
                          const std::string& description) const;
    WebOutcome DeleteFile(const WebFileRecord& file) const;

    // Where uploads go, and where a stored map is fetched from.
    std::string SavePageAddress() const;
    static std::string DownloadAddress(const WebFileRecord& file);
    const WebServerSettings& Settings() const { return settings_; }
    const std::string& FileServerAddress() const { return fileServer_; }

    // For tests: the longest wait of a request without progress.
    void SetTimeout(int milliseconds) { timeoutMs_ = milliseconds; }

private:
    std::string Post(const char* page, const std::string& body) const;

    WebServerSettings settings_;
    tw::ProxySettings proxy_;
    std::string fileServer_;
    int timeoutMs_ = tw::kNetworkTimeoutMs;
};

// The login test of the settings dialog: the typed ID and password against the member pages.
WebOutcome TestWebLogin(const WebServerSettings& settings, const tw::ProxySettings& proxy, const std::string& id,
                        const std::string& password, int timeoutMs = tw::kNetworkTimeoutMs);
