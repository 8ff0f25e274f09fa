#pragma once
// An HTTP server on the loopback interface for the network tests. It runs in a thread of its own, so
// clients that block the test's thread still get their answers. It records every request it sees,
// byte for byte, and answers each one through a handler.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class QThread;

// One request as it arrived.
struct ReceivedRequest {
    QByteArray raw;    // every byte received, request line to body
    QByteArray method;
    QByteArray target; // the request line's target: a path, or an absolute URI through a proxy
    QByteArray head;   // request line and header lines
    QByteArray body;
    bool complete = false; // the whole declared body arrived

    std::optional<QByteArray> Header(const QByteArray& name) const;
    // The fields of a form-encoded body, decoded.
    std::map<std::string, std::string> FormFields() const;
};

// A reply's bytes: status line, optional header lines and body.
struct ReplyShape {
    int status = 200;
    QByteArray contentType = "text/html";
    bool contentLength = true;  // send a Content-Length line
    bool lfOnly = false;        // end header lines with LF alone
    std::vector<QByteArray> extraHeaders;
};
QByteArray MakeReply(const QByteArray& body, const ReplyShape& shape = {});

class LoopbackHttpServer {
public:
    // Returns the reply's bytes; the connection closes after them.
    using Handler = std::function<QByteArray(const ReceivedRequest&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string Address(const std::string& path) const;
    std::vector<ReceivedRequest> Requests() const;
    // While set, request bodies are left unread, so a client's upload stalls half-way.
    void HoldBodies(bool hold) { holdBodies_ = hold; }
    // While set, connections stay open after the reply, so a client reading to the end waits on.
    void KeepConnectionsOpen(bool keep) { keepOpen_ = keep; }
    // Waits (handling nothing on the caller's thread) until that many requests ended, complete or not.
    bool WaitForRequests(size_t count, int milliseconds) const;

private:
    class Worker;
    friend class Worker;
    void Record(ReceivedRequest request);

    Handler handler_;
    std::atomic<bool> holdBodies_{false};
    std::atomic<bool> keepOpen_{false};
    std::unique_ptr<QThread> thread_;
    Worker* worker_ = nullptr;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> requests_;
};
