/*
 * Builds the form posts of the web storage, sends them and turns the tagged text replies into
 * records or a message to show. A request method joins the encoded account with its own fields,
 * Post completes the page address and SendForm waits for the transfer. ReadTaggedReply splits the
 * answer, and the two list requests pass its payload on to ParseTabList or ParseFileList. The
 * results feed later requests: a listed tab's code and share go into ListFiles, a listed file's
 * idx into ModifyFile and DeleteFile. The account comes from an ini file and, for the password,
 * from the keyring.
 */
#include "app/WebStorage.h"

#include "platform/HttpRequest.h"
#include "platform/PrivateProfile.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

namespace {

constexpr uint32_t kServerProblemString = 122;
constexpr uint32_t kServerInfoString = 140;
// The maker's web server, the base of the default pages.
const std::string kMakerWebServer = "http://www.thoughtweaver.invalid";
// The storage password lives in the keyring under this name.
const QString kWebPasswordSecret = QStringLiteral("Web Storage PW");

const char* const kOkTag = "[ok]";
const char* const kErrorTag = "[error]";
const std::string kTabListEnd = "||";
const std::string kFileListEnd = "{t^h#&*e$@!}";
const std::string kFileFieldEnd = ":t^h#&*e$@!:";
const std::string kFileRecordEnd = "-t^h#&*e$@!-";
// A record has eight fields: seven are cut off at a separator and the eighth takes what is left,
// matching the eight strings of WebFileRecord.
constexpr size_t kFileFieldsBeforeLast = 7;

std::string ServerProblemText()
{
    return tw::LoadAnsiResourceString(kServerProblemString).value_or(std::string());
}

std::string ReadSetting(const QString& userDataDir, const char* key, const std::string& defaultValue)
{
    return tw::GetPrivateProfileString(kWebServerSection, key, defaultValue, WebServerSettingsPath(userDataDir));
}

// The size test must come first: for a text shorter than the end, the unsigned subtraction would
// wrap around.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

WebOutcome Failure(std::string message)
{
    return {false, std::move(message)};
}

} // namespace

QString WebServerSettingsPath(const QString& userDataDir)
{
    return userDataDir + QLatin1Char('/') + QLatin1String(kWebServerSettingsFile);
}

// Settings absent from the file get the defaults given here. clientIdentifier is not touched and
// keeps the value it had.
void LoadWebServerSettings(WebServerSettings& settings, const QString& userDataDir, tw::SecretStore& secrets)
{
    settings.loginUrl = ReadSetting(userDataDir, "URL_Login", kMakerWebServer + "/thoughtweavercokr/06_member");
    settings.fileExt = ReadSetting(userDataDir, "FileExt", "asp");
    settings.userId = ReadSetting(userDataDir, "ID", std::string());
    // Without an account there is no password to ask the keyring for.
    const std::optional<QString> password =
        settings.userId.empty() ? std::nullopt : secrets.Read(kWebPasswordSecret);
    // The password is empty both without a user ID and without a keyring entry. EnsureWebAccount
    // takes either as a reason to ask the user.
    settings.password = password ? tw::ToAnsi(*password) : std::string();
}

std::string ReadFileServerAddress(const QString& userDataDir)
{
    std::string address = ReadSetting(userDataDir, "URL_Map", kMakerWebServer + "/thoughtweavercokr/04_data");
    // PageAddress puts its own '/' before the page name, so one kept here would be doubled.
    if (EndsWith(address, "/"))
        address.pop_back();
    return address;
}

std::string ReadServerInfoText(const QString& userDataDir)
{
    return ReadSetting(userDataDir, "URL_Info", tw::LoadAnsiResourceString(kServerInfoString).value_or(std::string()));
}

std::string ReadSignUpAddress(const QString& userDataDir)
{
    return ReadSetting(userDataDir, "URL_SignUp", kMakerWebServer + "/thoughtweavercokr/index.asp?page=join");
}

// Asks the file, not the account in memory: an ID taken for this run only was written as empty and
// answers false.
bool WebAccountRemembered(const QString& userDataDir)
{
    return !ReadSetting(userDataDir, "ID", std::string()).empty();
}

// The account in memory is set before anything is written, so it serves this run even when the
// result is false. The result speaks for the file alone; the keyring has already been addressed by
// then.
bool SaveWebAccount(WebServerSettings& settings, const std::string& id, const std::string& password, bool remember,
                    const QString& userDataDir, tw::SecretStore& secrets)
{
    settings.userId = id;
    settings.password = password;
    tw::PrivateProfileFile file(WebServerSettingsPath(userDataDir));
    file.Set(kWebServerSection, std::string("ID"), remember ? id : std::string());
    // The key stays, always empty: the password is kept only by the keyring.
    file.Set(kWebServerSection, std::string("Password"), std::string());
    // Remembering an ID with an empty password also removes the entry, so that an older password
    // is not paired with the new ID at the next start.
    if (remember && !password.empty())
        secrets.Write(kWebPasswordSecret, tw::FromAnsi(password));
    else
        secrets.Remove(kWebPasswordSecret);
    return file.Save();
}

// Works byte by byte, so a two-byte CP949 character is encoded as two separate bytes. "a b&c"
// becomes "a+b%26c".
std::string FormEncode(const std::string& value)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : value) {
        // Where char is signed, a byte such as 0xB0 would be negative and the shift below would
        // index outside kHex. As unsigned it splits into 11 and 0 and gives "%B0".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '*') {
            encoded += c;
        } else if (byte == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string PageAddress(const std::string& base, const char* page, const std::string& fileExt)
{
    return base + "/" + page + "." + fileExt;
}

WebResult<std::string> ReadTaggedReply(const std::string& reply)
{
    WebResult<std::string> result;
    // A reply that does not start with '[' or never closes the bracket counts as untagged; testing
    // for empty first keeps reply[0] meaningful.
    const size_t tagEnd = reply.empty() || reply[0] != '[' ? std::string::npos : reply.find(']', 1);
    if (tagEnd == std::string::npos) {
        result.message = ServerProblemText();
        return result;
    }
    const std::string rest = reply.substr(tagEnd + 1);
    // The tag is compared with both brackets. In "[ok]abc" the bracket closes at 3, so the first
    // four characters are compared and "abc" is the payload.
    result.ok = reply.compare(0, tagEnd + 1, kOkTag) == 0;
    if (result.ok)
        result.value = rest;
    else
        result.message = rest;
    return result;
}

// Stricter than ReadTaggedReply: "[ok]" with text after it is no success, and a tag other than
// these two gives string 122 instead of its own text.
WebOutcome ReadLoginReply(const std::string& reply)
{
    if (reply == kOkTag)
        return {true, {}};
    const std::string error = kErrorTag;
    if (reply.compare(0, error.size(), error) == 0)
        return Failure(reply.substr(error.size()));
    return Failure(ServerProblemText());
}

// Each record ends with its own '|', and the whole list with the end mark after that.
// "A,1,modify|B,2,|||" loses its last two bars and leaves two records, A and B; B has an empty
// share.
WebResult<std::vector<WebTabRecord>> ParseTabList(const std::string& payload)
{
    WebResult<std::vector<WebTabRecord>> result;
    if (!EndsWith(payload, kTabListEnd)) {
        // Without the end mark the payload is not read as a list but shown as the server's
        // message.
        result.message = payload;
        return result;
    }
    std::string rest = payload.substr(0, payload.size() - kTabListEnd.size());
    // The search starts at index 1, so a record has at least one character and each pass shortens
    // the rest. Text after the last '|' is dropped.
    for (size_t bar; (bar = rest.find('|', 1)) != std::string::npos; rest.erase(0, bar + 1)) {
        const std::string record = rest.substr(0, bar);
        const size_t first = record.find(',');
        const size_t second = first == std::string::npos ? std::string::npos : record.find(',', first + 1);
        WebTabRecord tab;
        tab.caption = record.substr(0, first);
        if (first != std::string::npos)
            tab.code = record.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        // The share is everything after the second comma, further commas included:
        // "A,1,modify,delete" keeps "modify,delete", where AllowsModify and AllowsDelete both find
        // their word.
        if (second != std::string::npos)
            tab.share = record.substr(second + 1);
        result.value.push_back(std::move(tab));
    }
    // A list without a single tab is a failure, unlike an empty file list.
    result.ok = !result.value.empty();
    if (!result.ok)
        result.message = ServerProblemText();
    return result;
}

// Reads the list like ParseTabList, but with long marks in place of ',' and '|', so those
// characters can occur in names and descriptions.
WebResult<std::vector<WebFileRecord>> ParseFileList(const std::string& payload)
{
    WebResult<std::vector<WebFileRecord>> result;
    if (!EndsWith(payload, kFileListEnd)) {
        result.message = payload;
        return result;
    }
    std::string rest = payload.substr(0, payload.size() - kFileListEnd.size());
    for (size_t end; (end = rest.find(kFileRecordEnd, 1)) != std::string::npos; rest.erase(0, end + kFileRecordEnd.size())) {
        std::string record = rest.substr(0, end);
        std::string fields[kFileFieldsBeforeLast + 1];
        for (size_t i = 0; i < kFileFieldsBeforeLast; ++i) {
            const size_t separator = record.find(kFileFieldEnd);
            // With no separator left, the field takes the whole remainder and the erase empties
            // the record, so a short record ends in empty fields.
            fields[i] = record.substr(0, separator);
            record.erase(0, separator == std::string::npos ? std::string::npos : separator + kFileFieldEnd.size());
        }
        fields[kFileFieldsBeforeLast] = record;
        // The fields fill WebFileRecord by position; reordering its members would silently shift
        // the values.
        result.value.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7]});
    }
    // A tab that holds no maps is a valid answer, so an empty list succeeds.
    result.ok = true;
    return result;
}

// Keeps copies of the settings and the proxy: an account changed later does not reach an existing
// WebStorage.
WebStorage::WebStorage(const WebServerSettings& settings, const tw::ProxySettings& proxy, std::string fileServerAddress)
    : settings_(settings), proxy_(proxy), fileServer_(std::move(fileServerAddress))
{
}

namespace {

// Sends one form post and hands back the reply's text; empty when none came.
std::string SendForm(const tw::ProxySettings& proxy, const std::string& address, std::string body, int timeoutMs)
{
    tw::CHttpRequest request;
    request.UseProxySettings(proxy);
    request.SetTimeout(timeoutMs);
    std::string header;
    std::string reply;
    // A failed transfer is noticed only by its empty reply, which ReadTaggedReply and
    // ReadLoginReply turn into string 122.
    request.SendFormRequest(true, address, body, header, reply);
    return reply;
}

// The common fields of the account: "id=...&pwd=...".
std::string AccountFields(const WebServerSettings& settings)
{
    // Encoding keeps a '&' or '=' in the ID or password from starting a new field.
    return "id=" + FormEncode(settings.userId) + "&pwd=" + FormEncode(settings.password);
}

} // namespace

std::string WebStorage::Post(const char* page, const std::string& body) const
{
    return SendForm(proxy_, PageAddress(fileServer_, page, settings_.fileExt), body, timeoutMs_);
}

WebResult<std::vector<WebTabRecord>> WebStorage::ListTabs(WebTabMode mode) const
{
    const std::string body = "code=twtabinfo&" + AccountFields(settings_) + "&regnum=" +
                             FormEncode(settings_.clientIdentifier) +
                             (mode == WebTabMode::Open ? "&mode=open" : "&mode=save");
    const WebResult<std::string> reply = ReadTaggedReply(Post("p_maptab", body));
    // The failure carries the server's message with an empty list, and the payload reader is not
    // run.
    if (!reply.ok)
        return {{false, reply.message}, {}};
    return ParseTabList(reply.value);
}

WebResult<std::vector<WebFileRecord>> WebStorage::ListFiles(const WebTabRecord& tab) const
{
    const std::string body = "code=twmapdownload&" + AccountFields(settings_) + "&regnum=" +
                             FormEncode(settings_.clientIdentifier) + "&tab=" + FormEncode(tab.code) +
                             "&share=" + FormEncode(tab.share);
    const WebResult<std::string> reply = ReadTaggedReply(Post("p_mapdata_open", body));
    if (!reply.ok)
        return {{false, reply.message}, {}};
    return ParseFileList(reply.value);
}

// The map is found by idx alone; name, share flag and description are all sent, so a caller that
// changes one must pass the others' present values too.
WebOutcome WebStorage::ModifyFile(const WebFileRecord& file, const std::string& newName, bool isPublic,
                                  const std::string& description) const
{
    const std::string body = "code=twmapmodify&" + AccountFields(settings_) + "&idx=" + FormEncode(file.idx) +
                             "&filename=" + FormEncode(newName) + "&share=" + (isPublic ? "1" : "0") +
                             "&contents=" + FormEncode(description) + "&regnum=" +
                             FormEncode(settings_.clientIdentifier);
    // Returning a WebOutcome drops the payload and keeps only success and message.
    return ReadTaggedReply(Post("p_mapdata_modify", body));
}

WebOutcome WebStorage::DeleteFile(const WebFileRecord& file) const
{
    const std::string body = "code=twmapdelete&" + AccountFields(settings_) + "&idx=" + FormEncode(file.idx) +
                             "&regnum=" + FormEncode(settings_.clientIdentifier);
    return ReadTaggedReply(Post("p_mapdata_delete", body));
}

std::string WebStorage::SavePageAddress() const
{
    return PageAddress(fileServer_, "p_mapdata_save", settings_.fileExt);
}

// Needs no server settings, since the record brings its own folder address: folder "F" and stored
// name "12" give "F/12.cld".
std::string WebStorage::DownloadAddress(const WebFileRecord& file)
{
    return file.folderAddress + "/" + file.storedName + ".cld";
}

// Tests the typed ID and password, not those in the settings, and stores nothing; keeping them is
// left to SaveWebAccount.
WebOutcome TestWebLogin(const WebServerSettings& settings, const tw::ProxySettings& proxy, const std::string& id,
                        const std::string& password, int timeoutMs)
{
    const std::string body = "code=twlogin&userid=" + FormEncode(id) + "&userpwd=" + FormEncode(password) +
                             "&regnum=" + FormEncode(settings.clientIdentifier);
    return ReadLoginReply(SendForm(proxy, PageAddress(settings.loginUrl, "p_checkmember", settings.fileExt), body, timeoutMs));
}
