/*
 * Sends one GET or form POST and blocks until the reply is in, over one of two roads that
 * SendFormRequest picks by useProxy. The direct road splits the address with SplitUrl, builds the
 * request text itself and runs it over an HttpConnection. The proxy road splits it with ParseUrl
 * into the public server fields and lets QNetworkAccessManager do the exchange inside a local
 * event loop. The roads have separate address parsers and reply limits. Both hand their results
 * over only at the end, so a failure leaves the caller's strings alone.
 */
#include "platform/HttpRequest.h"

#include "platform/TextCodec.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <array>

namespace tw {

namespace {

// The sizes of the buffers the split fills: longer values are cut, as they always were.
constexpr size_t kSchemeChars = 19;
constexpr size_t kHostChars = 255;
constexpr size_t kPathChars = 1023;
// The direct road reads the body in receives of at most this many bytes.
constexpr int kBodyReceiveBytes = 511;
const char* const kFormContentType = "application/x-www-form-urlencoded";

// The colon counts as a host character so that the port is collected with the host; SplitUrl
// separates them afterwards.
bool IsHostCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == ':';
}

// Changes ASCII letters only and keeps the length, so positions found in the result are valid in
// the original text too.
std::string UpperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The leading decimal digits of a text, as atoi reads them; 0 when there are none.
int32_t LeadingNumber(const std::string& text)
{
    // The 64-bit value has room for the digit that passes INT32_MAX, where the loop stops.
    // "8080/x" gives 8080, while "9999999999" passes the limit at its tenth digit and gives 0. A
    // sign is not read, so "-5" gives 0.
    int64_t value = 0;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value <= INT32_MAX; ++i)
        value = value * 10 + (text[i] - '0');
    return value > INT32_MAX ? 0 : static_cast<int32_t>(value);
}

} // namespace

void CHttpRequest::UseProxySettings(const ProxySettings& settings)
{
    proxyHost = settings.server;
    proxyPort = settings.port;
    proxyUser = settings.userId;
    proxyPassword = settings.password;
    useProxy = static_cast<int32_t>(settings.useProxy);
}

void CHttpRequest::SendFormRequest(bool post, const std::string& address, std::string& body, std::string& header,
                                   std::string& reply)
{
    // On this road body and header stay as the caller passed them; only reply can change.
    if (useProxy != 0) {
        RequestThroughProxy(post, address, body, reply);
        return;
    }
    const std::string contentType = std::string("Content-Type: ") + kFormContentType + "\r\n";
    HttpRawResult result;
    // SendRaw picks the method by whether the body pointer is null. A std::string's data is not
    // null even when empty, so an empty form is still sent as a POST.
    const int sent = post ? SendRaw(address, &contentType, body.data(), static_cast<int32_t>(body.size()), result)
                          : SendRaw(address, nullptr, nullptr, 0, result);
    if (sent != kRawSent)
        return;
    // Reached only after success. From here on body holds the whole request, headers included, so
    // a caller that wants to send the form again needs its own copy.
    body = std::move(result.request);
    header = std::move(result.header);
    reply = std::move(result.body);
}

SplitAddress CHttpRequest::SplitUrl(const std::string& address)
{
    SplitAddress split;
    const std::string upper = UpperCase(address);
    size_t rest = 0;
    const size_t colon = upper.find(':');
    if (colon != std::string::npos) {
        split.scheme = upper.substr(0, colon);
        rest = colon + 1;
    } else {
        split.scheme = "HTTP";
    }
    if (upper.compare(rest, 2, "//") == 0)
        rest += 2;
    size_t hostEnd = rest;
    while (hostEnd < upper.size() && IsHostCharacter(upper[hostEnd]))
        ++hostEnd;
    split.host = upper.substr(rest, hostEnd - rest);
    // Cut from the original address, since the case of a path matters; the host comes from the
    // upper-case copy.
    split.path = address.substr(hostEnd);
    const size_t portColon = split.host.find(':');
    if (portColon != std::string::npos) {
        // A port without leading digits, or too large for 32 bits, becomes 0, which SendRaw
        // refuses.
        split.port = LeadingNumber(split.host.substr(portColon + 1));
        split.host.resize(portColon);
    }
    // Cut only after the port has been read, so a long host does not lose its port.
    split.scheme.resize(std::min(split.scheme.size(), kSchemeChars));
    split.host.resize(std::min(split.host.size(), kHostChars));
    split.path.resize(std::min(split.path.size(), kPathChars));
    return split;
}

int CHttpRequest::SendRaw(const std::string& address, const std::string* extraHeader, const char* body,
                          int32_t bodyLength, HttpRawResult& result)
{
    const SplitAddress split = SplitUrl(address);
    // Other schemes, https among them, are refused here because the connection below is opened
    // without TLS.
    if (split.scheme != "HTTP" || split.host.empty() || split.port <= 0 || split.port > UINT16_MAX)
        return kRawFailed;
    // No stop flag is passed, so only the time-out or the peer can end a wait.
    HttpConnection connection(nullptr, timeoutMs_);
    if (!connection.Connect(QString::fromLatin1(split.host), static_cast<uint16_t>(split.port), false))
        return kRawFailed;

    std::string request = body ? "POST " : "GET ";
    request += split.path.empty() ? "/" : split.path;
    request += " HTTP/1.0\r\n";
    request += "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/vnd.ms-excel, "
               "application/msword, application/vnd.ms-powerpoint, */*\r\n";
    request += "Accept-Language: euc-kr\r\n";
    request += "Accept-Encoding: gzip, deflate\r\n";
    request += "User-Agent: Mozilla/4.0\r\n";
    if (bodyLength != 0)
        request += "Content-Length: " + std::to_string(bodyLength) + "\r\n";
    request += "Host: " + split.host + "\r\n";
    // Inserted as it is, so it must end in CR LF; otherwise the empty line behind it would not end
    // the header.
    if (extraHeader)
        request += *extraHeader;
    request += "\r\n";
    if (body && bodyLength > 0)
        request.append(body, static_cast<size_t>(bodyLength));
    if (!connection.Write(request.data(), static_cast<int64_t>(request.size())))
        return kRawFailed;

    QByteArray header;
    if (!connection.ReadHeader(header))
        return kRawFailed;
    std::string reply;
    std::array<char, kBodyReceiveBytes> piece;
    // The body ends where the peer closes the connection; a Content-Length in the reply is not
    // looked at.
    for (;;) {
        const int64_t count = connection.Read(piece.data(), kBodyReceiveBytes);
        if (count == 0)
            break;
        // Checked before appending, so reply never grows past 8 MiB; a body of exactly that size
        // passes. The bound also keeps the int32_t length below from overflowing.
        if (count < 0 || static_cast<int64_t>(reply.size()) + count > kMaxFormReplyBytes)
            return kRawFailed;
        reply.append(piece.data(), static_cast<size_t>(count));
    }
    connection.Close();
    // result is written only from here on, so an exchange that failed earlier leaves it untouched.
    result.request = std::move(request);
    result.header = header.toStdString();
    result.bodyLength = static_cast<int32_t>(reply.size());
    result.body = std::move(reply);
    return kRawSent;
}

void CHttpRequest::ParseUrl(bool post, const std::string& address)
{
    // The fields are reset first, so an address that cannot be split leaves an empty server name
    // rather than the one from an earlier call.
    isPost = post ? 1 : 0;
    serverName.clear();
    objectPath.clear();
    serverPort = 80;
    const size_t scheme = address.find("http://");
    if (scheme == std::string::npos)
        return;
    const std::string rest = address.substr(scheme + 7);
    const size_t slash = rest.find('/');
    if (slash == std::string::npos) {
        serverName = rest;
        return;
    }
    serverName = rest.substr(0, slash);
    objectPath = rest.substr(slash);
    const size_t colon = serverName.find(':');
    if (colon != std::string::npos) {
        serverPort = static_cast<uint16_t>(LeadingNumber(serverName.substr(colon + 1)));
        serverName.resize(colon);
    }
}

void CHttpRequest::RequestThroughProxy(bool post, const std::string& address, const std::string& body,
                                       std::string& reply)
{
    ParseUrl(post, address);
    // A server name that still holds a port names no host: the connection fails, as it always did.
    if (serverName.empty() || serverName.find(':') != std::string::npos || serverPort == 0)
        return;
    const QByteArray port = serverPort == 80 ? QByteArray() : ':' + QByteArray::number(serverPort);
    // fromEncoded takes the bytes as an address that is already percent-encoded, so the caller
    // does the escaping.
    const QUrl url = QUrl::fromEncoded(QByteArray("http://") + QByteArray::fromStdString(serverName) + port +
                                       QByteArray::fromStdString(objectPath.empty() ? "/" : objectPath));
    if (!url.isValid())
        return;

    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, FromAnsi(proxyHost),
                                   static_cast<quint16>(LeadingNumber(proxyPort)), FromAnsi(proxyUser),
                                   FromAnsi(proxyPassword)));
    QNetworkRequest request(url);
    // Qt aborts the request when no data moves for this long, which also ends the event loop below
    // through finished.
    request.setTransferTimeout(timeoutMs_);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* answer = nullptr;
    if (post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(kFormContentType));
        answer = manager.post(request, QByteArray::fromStdString(body));
    } else {
        answer = manager.get(request);
    }
    // For a GET this is 260 bytes, for a POST 8 MiB.
    const int64_t limit = post ? kMaxFormReplyBytes : kProxyGetReplyBytes;
    QByteArray received;
    bool tooLong = false;
    QEventLoop loop;
    QObject::connect(answer, &QNetworkReply::readyRead, &loop, [&] {
        // Reading up to one byte past the limit is enough to tell a reply that fits from one that
        // is too long. A GET may thus collect 261 bytes, which the truncation below cuts back to
        // 260.
        received += answer->read(limit + 1 - received.size());
        if (received.size() > limit) {
            tooLong = true;
            answer->abort();
        }
    });
    QObject::connect(answer, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished sends no further signal, so entering the loop then would
    // never return. While it runs, the loop also handles the thread's other events, so the
    // caller's code can be entered again before this method returns.
    if (!answer->isFinished())
        loop.exec();
    // Picks up bytes still buffered in the reply; one that was aborted is closed and skipped.
    if (answer->isOpen())
        received += answer->read(limit + 1 - received.size());
    // Deleted while the manager, the loop and the variables captured by the lambda still exist.
    delete answer;
    if (!post) {
        // Only the first piece of a GET's reply is read.
        received.truncate(kProxyGetReplyBytes);
    } else if (tooLong || received.size() > limit) {
        return;
    }
    // A request that never reached the server leaves the reply as it was; one that failed while the
    // reply came in hands back what arrived.
    if (!received.isEmpty())
        reply = received.toStdString();
}

} // namespace tw
