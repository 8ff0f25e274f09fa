#pragma once
// One HTTP form request that blocks its caller and hands back the reply's text. The direct road
// speaks HTTP/1.0 over a socket of its own with fixed request bytes; the proxy road goes through the
// configured HTTP proxy with its credentials. Texts are CP949 bytes, neither converted nor escaped.
#include "platform/HttpConnection.h"
#include "platform/UserSettings.h"

#include <cstdint>
#include <string>

namespace tw {

// The largest form reply taken from a server: a longer one fails as a whole.
inline constexpr int64_t kMaxFormReplyBytes = 8 * 1024 * 1024;

// What the direct road sent and received.
struct HttpRawResult {
    std::string request; // the whole request as sent
    std::string header;  // the reply header, line ends kept
    std::string body;    // the reply body
    int32_t bodyLength = 0;
};

// The pieces of an address as the direct road splits it.
struct SplitAddress {
    std::string scheme; // upper case
    std::string host;   // upper case, without the port
    std::string path;   // as written
    int32_t port = 80;
};

class CHttpRequest {
public:
    // What SendRaw answers.
    static constexpr int kRawSent = 0;
    static constexpr int kRawFailed = 1;
    // The proxy road reads this much of a GET's reply.
    static constexpr int kProxyGetReplyBytes = 260;

    CHttpRequest() = default;
    virtual ~CHttpRequest() = default;

    // Takes the road and the proxy's address and credentials from the proxy settings.
    void UseProxySettings(const ProxySettings& settings);

    // A POST of body (form-encoded) or a GET. The direct road replaces body by the request as sent
    // and fills header and reply; the proxy road fills only reply. A failed request changes nothing.
    void SendFormRequest(bool post, const std::string& address, std::string& body, std::string& header,
                         std::string& reply);
    // The direct road: kRawSent, or kRawFailed when nothing usable came back.
    int SendRaw(const std::string& address, const std::string* extraHeader, const char* body, int32_t bodyLength,
                HttpRawResult& result);
    // The proxy road: reply receives the reply's text; a failure leaves it as it was.
    void RequestThroughProxy(bool post, const std::string& address, const std::string& body, std::string& reply);

    // Fills is-POST, server name, object path and server port for the proxy road.
    void ParseUrl(bool post, const std::string& address);
    static SplitAddress SplitUrl(const std::string& address);

    // For tests: the longest wait without progress.
    void SetTimeout(int milliseconds) { timeoutMs_ = milliseconds; }

    std::string proxyHost;
    std::string proxyPort;
    std::string proxyUser;
    std::string proxyPassword;
    int32_t useProxy = 0;
    std::string serverName;
    std::string objectPath;
    int32_t isPost = 0;
    uint16_t serverPort = 80;

private:
    int timeoutMs_ = kNetworkTimeoutMs;
};

} // namespace tw
