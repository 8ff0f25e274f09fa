#include "support/LoopbackHttpServer.h"

#include "platform/HttpRequest.h"

#include <gtest/gtest.h>

namespace {

using tw::CHttpRequest;

const std::string kAccept =
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/vnd.ms-excel, application/msword, "
    "application/vnd.ms-powerpoint, */*\r\n";
const std::string kFixedLines = kAccept + "Accept-Language: euc-kr\r\nAccept-Encoding: gzip, deflate\r\nUser-Agent: Mozilla/4.0\r\n";

struct Exchange {
    std::string body;
    std::string header;
    std::string reply;
};

Exchange Send(bool post, const std::string& address, const std::string& body, int timeoutMs = 5000)
{
    CHttpRequest request;
    request.SetTimeout(timeoutMs);
    Exchange exchange{body, {}, {}};
    request.SendFormRequest(post, address, exchange.body, exchange.header, exchange.reply);
    return exchange;
}

TEST(HttpDirectRoad, PostSendsTheFixedRequestBytesAndHandsBackTheReply)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return MakeReply("[ok]payload"); });
    const std::string address = "http://localhost:" + std::to_string(server.Port()) + "/data/p_maptab.asp";
    const Exchange exchange = Send(true, address, "code=x&id=a%26b");

    const std::string expected = "POST /data/p_maptab.asp HTTP/1.0\r\n" + kFixedLines +
                                 "Content-Length: 15\r\nHost: LOCALHOST\r\n"
                                 "Content-Type: application/x-www-form-urlencoded\r\n\r\ncode=x&id=a%26b";
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].raw.toStdString(), expected);
    EXPECT_EQ(exchange.body, expected);
    EXPECT_EQ(exchange.header, "HTTP/1.0 200 Reply\r\nContent-Type: text/html\r\nContent-Length: 11\r\n\r\n");
    EXPECT_EQ(exchange.reply, "[ok]payload");
}

TEST(HttpDirectRoad, GetAndEmptyPostCarryNeitherLengthNorBody)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return MakeReply("x"); });
    Send(false, server.Address(""), "ignored");
    Send(true, server.Address("/p"), "");
    const std::vector<ReceivedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].raw.toStdString(), "GET / HTTP/1.0\r\n" + kFixedLines + "Host: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(requests[1].raw.toStdString(), "POST /p HTTP/1.0\r\n" + kFixedLines +
                                                 "Host: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n");
}

TEST(HttpDirectRoad, RepliesWithLineFeedHeadersOrNoLengthAreReadToTheEnd)
{
    const struct {
        const char* what;
        ReplyShape shape;
    } cases[] = {
        {"LF-only header lines", {200, "text/plain", true, true, {}}},
        {"no Content-Length", {200, "text/plain", false, false, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttpServer server([&](const ReceivedRequest&) { return MakeReply("[ok]\nsecond line", c.shape); });
        const Exchange exchange = Send(true, server.Address("/p"), "a=b");
        EXPECT_EQ(exchange.reply, "[ok]\nsecond line");
        EXPECT_TRUE(exchange.header.ends_with(c.shape.lfOnly ? "\n\n" : "\r\n\r\n"));
    }
}

TEST(HttpDirectRoad, FailuresLeaveEveryArgumentAsItWas)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return MakeReply(QByteArray(tw::kMaxFormReplyBytes + 1, 'x')); });
    const std::string port = std::to_string(server.Port());
    const std::string addresses[] = {
        "https://127.0.0.1:" + port + "/p",   // only plain http goes this road
        "127.0.0.1:" + port + "/p",           // the host is taken for the scheme
        "ftp://127.0.0.1:" + port + "/p",
        "http://127.0.0.1:" + port + "/big",  // a reply past the size bound
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        const Exchange exchange = Send(true, address, "a=b");
        EXPECT_EQ(exchange.body, "a=b");
        EXPECT_EQ(exchange.header, "");
        EXPECT_EQ(exchange.reply, "");
    }
    EXPECT_EQ(server.Requests().size(), 1u); // only the big reply was asked for
}

TEST(HttpDirectRoad, AServerThatNeverAnswersTimesOut)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return MakeReply("late"); });
    server.HoldBodies(true);
    const Exchange exchange = Send(true, server.Address("/p"), "a=b", 300);
    EXPECT_EQ(exchange.reply, "");
    server.HoldBodies(false);
}

TEST(HttpDirectRoad, SplitsAddressesAsTheRequestLineNeedsThem)
{
    const struct {
        std::string address;
        std::string scheme, host, path;
        int32_t port;
    } cases[] = {
        {"http://srv:8080/a", "HTTP", "SRV", "/a", 8080},
        {"www.host.kr/page.asp", "HTTP", "WWW.HOST.KR", "/page.asp", 80},
        {"srv:8080/a", "SRV", "8080", "/a", 80},
        {"http://srv", "HTTP", "SRV", "", 80},
        {"http://Srv/Path?q=A", "HTTP", "SRV", "/Path?q=A", 80},
        {"http://" + std::string(300, 'h') + "/x", "HTTP", std::string(255, 'H'), "/x", 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const tw::SplitAddress split = CHttpRequest::SplitUrl(c.address);
        EXPECT_EQ(split.scheme, c.scheme);
        EXPECT_EQ(split.host, c.host);
        EXPECT_EQ(split.path, c.path);
        EXPECT_EQ(split.port, c.port);
    }
}

// The server plays the proxy: it asks for credentials as a proxy does, then answers.
QByteArray ProxyReply(const ReceivedRequest& request, const QByteArray& body)
{
    if (!request.Header("Proxy-Authorization"))
        return MakeReply("", {407, "text/html", true, false, {"Proxy-Authenticate: Basic realm=\"proxy\""}});
    return MakeReply(body);
}

CHttpRequest ThroughProxy(const LoopbackHttpServer& proxy)
{
    CHttpRequest request;
    request.UseProxySettings({"127.0.0.1", std::to_string(proxy.Port()), "kim", "pa ss", 1});
    request.SetTimeout(5000);
    return request;
}

TEST(HttpProxyRoad, PostGoesToTheProxyWithTheAbsoluteAddressAndCredentials)
{
    LoopbackHttpServer proxy([](const ReceivedRequest& request) { return ProxyReply(request, "[ok]through"); });
    CHttpRequest request = ThroughProxy(proxy);
    std::string body = "code=twlogin&userid=kim";
    std::string header = "unchanged";
    std::string reply;
    request.SendFormRequest(true, "http://storage.invalid:8081/member/p_checkmember.asp", body, header, reply);

    EXPECT_EQ(reply, "[ok]through");
    EXPECT_EQ(body, "code=twlogin&userid=kim");
    EXPECT_EQ(header, "unchanged");
    const std::vector<ReceivedRequest> requests = proxy.Requests();
    ASSERT_FALSE(requests.empty());
    const ReceivedRequest& last = requests.back();
    EXPECT_EQ(last.method, "POST");
    EXPECT_EQ(last.target, "http://storage.invalid:8081/member/p_checkmember.asp");
    EXPECT_EQ(last.Header("Proxy-Authorization").value_or(""), "Basic " + QByteArray("kim:pa ss").toBase64());
    EXPECT_EQ(last.Header("Content-Type").value_or(""), "application/x-www-form-urlencoded");
    EXPECT_EQ(last.body, "code=twlogin&userid=kim");
}

TEST(HttpProxyRoad, GetReadsOnlyTheFirstPieceOfTheReply)
{
    LoopbackHttpServer proxy([](const ReceivedRequest& request) { return ProxyReply(request, QByteArray(1000, 'g')); });
    CHttpRequest request = ThroughProxy(proxy);
    std::string body;
    std::string header;
    std::string reply;
    request.SendFormRequest(false, "http://banner.invalid/list.asp", body, header, reply);
    EXPECT_EQ(reply, std::string(CHttpRequest::kProxyGetReplyBytes, 'g'));
    EXPECT_EQ(proxy.Requests().back().method, "GET");
}

TEST(HttpProxyRoad, AddressesItCannotTakeApartReachNoOne)
{
    LoopbackHttpServer proxy([](const ReceivedRequest& request) { return ProxyReply(request, "reached"); });
    for (const std::string address : {"HTTP://storage.invalid/p.asp", "http://storage.invalid:8081", "storage.invalid/p"}) {
        SCOPED_TRACE(address);
        CHttpRequest request = ThroughProxy(proxy);
        std::string body = "a=b";
        std::string header;
        std::string reply;
        request.SendFormRequest(true, address, body, header, reply);
        EXPECT_EQ(reply, "");
    }
    EXPECT_TRUE(proxy.Requests().empty());
}

} // namespace
