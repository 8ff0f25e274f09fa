#include "support/LoopbackHttpServer.h"
#include "WebTestSupport.h"

#include "platform/WebTransfer.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using tw::CWebTransfer;
using webtest::TransferOwner;

// The system's proxy, as the environment names it, is a loopback server that answers in place of the
// servers it is asked for.
class SystemProxyTest : public webtest::WebMessagesTest {
protected:
    void SetUp() override
    {
        WebMessagesTest::SetUp();
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy"})
            saved_.emplace_back(name, qgetenv(name));
        const QByteArray address = "http://lee:secret@127.0.0.1:" + QByteArray::number(proxy.Port());
        qputenv("http_proxy", address);
        qputenv("https_proxy", address);
        qunsetenv("all_proxy");
        qunsetenv("no_proxy");
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved_)
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        WebMessagesTest::TearDown();
    }
    std::unique_ptr<CWebTransfer> MakeTransfer()
    {
        auto transfer = std::make_unique<CWebTransfer>([] { return true; });
        transfer->SetOwner(&owner);
        transfer->SetTimeout(5000);
        return transfer;
    }
    std::string PathOf(const QString& name) const { return dir_.filePath(name).toStdString(); }

    LoopbackHttpServer proxy{[](const ReceivedRequest& request) {
        if (request.method == "CONNECT")
            return MakeReply("", {403, "text/plain", true, false, {}});
        return MakeReply(request.method == "POST" ? "stored [ok]" : "stored map", {200, "application/octet-stream", true, false, {}});
    }};
    TransferOwner owner;
    QTemporaryDir dir_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(SystemProxyTest, APlainDownloadGoesToTheProxyByItsAbsoluteAddressWithTheCredentials)
{
    auto transfer = MakeTransfer();
    ASSERT_TRUE(transfer->StartDownload("http://storage.invalid/maps/plan.cld?id=7", PathOf(QStringLiteral("plan.cld"))));
    ASSERT_TRUE(owner.WaitForEnd());
    EXPECT_TRUE(transfer->Finished());
    EXPECT_FALSE(transfer->Stopped());
    QFile file(dir_.filePath(QStringLiteral("plan.cld")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "stored map");
    const std::vector<ReceivedRequest> requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "http://storage.invalid/maps/plan.cld?id=7");
    EXPECT_EQ(requests[0].Header("Host").value_or(""), "storage.invalid");
    EXPECT_EQ(requests[0].Header("Proxy-Authorization").value_or(""), "Basic " + QByteArray("lee:secret").toBase64());
}

TEST_F(SystemProxyTest, AnUploadGoesToTheProxyWithItsWholeBody)
{
    QFile map(dir_.filePath(QStringLiteral("m.cld")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write(QByteArray(2000, 'm'));
    map.close();
    auto transfer = MakeTransfer();
    ASSERT_TRUE(transfer->StartUpload("http://storage.invalid:8080/save.asp", "kim", "pw", "Plan", 1, "about",
                                      PathOf(QStringLiteral("m.cld")), PathOf(QStringLiteral("m.cld")), "T1"));
    ASSERT_TRUE(owner.WaitForEnd());
    EXPECT_EQ(owner.seen.back().code, CWebTransfer::kTransferDone);
    const std::vector<ReceivedRequest> requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "http://storage.invalid:8080/save.asp");
    EXPECT_EQ(requests[0].Header("Host").value_or(""), "storage.invalid:8080");
    EXPECT_TRUE(requests[0].complete);
    EXPECT_EQ(requests[0].body.count(QByteArray(2000, 'm')), 2);
}

TEST_F(SystemProxyTest, AnHttpsDownloadIsTunnelledThroughTheProxy)
{
    auto transfer = MakeTransfer();
    ASSERT_TRUE(transfer->StartDownload("https://storage.invalid/maps/plan.cld", PathOf(QStringLiteral("plan.cld"))));
    ASSERT_TRUE(owner.WaitForEnd());
    EXPECT_TRUE(transfer->Stopped()); // the proxy refused the tunnel
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("plan.cld"))));
    const std::vector<ReceivedRequest> requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "CONNECT");
    EXPECT_EQ(requests[0].target, "storage.invalid:443");
}

TEST_F(SystemProxyTest, ServersOnThisMachineAreReachedStraight)
{
    LoopbackHttpServer server([](const ReceivedRequest&) {
        return MakeReply("local map", {200, "application/octet-stream", true, false, {}});
    });
    auto transfer = MakeTransfer();
    ASSERT_TRUE(transfer->StartDownload(server.Address("/m.cld"), PathOf(QStringLiteral("m.cld"))));
    ASSERT_TRUE(owner.WaitForEnd());
    EXPECT_FALSE(transfer->Stopped());
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(proxy.Requests().empty());
}

} // namespace
