#include "WebTestSupport.h"
#include "support/LoopbackHttpServer.h"

#include "platform/WebTransfer.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using tw::CWebTransfer;

// A self-signed certificate for 127.0.0.1, made for the test by the openssl tool.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
};

std::optional<TestCertificate> MakeCertificate(const QString& folder)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        return std::nullopt;
    const QString keyPath = folder + QStringLiteral("/key.pem");
    const QString certPath = folder + QStringLiteral("/cert.pem");
    QProcess process;
    process.start(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
                            "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", keyPath, "-out", certPath});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return std::nullopt;
    QFile keyFile(keyPath);
    QFile certFile(certPath);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    return TestCertificate{QSslCertificate(certFile.readAll()), QSslKey(keyFile.readAll(), QSsl::Rsa)};
}

// An https server on the test's own thread: the transfer's worker is the one that blocks.
class HttpsServer {
public:
    explicit HttpsServer(const TestCertificate& identity)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(identity.certificate);
        configuration.setPrivateKey(identity.key);
        server_.setSslConfiguration(configuration);
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    received_ += socket->readAll();
                    if (received_.contains("\r\n\r\n")) {
                        socket->write(MakeReply("stored map", {200, "application/octet-stream", true, false, {}}));
                        socket->disconnectFromHost();
                    }
                });
        });
        server_.listen(QHostAddress::LocalHost);
    }
    std::string Address() const { return "https://127.0.0.1:" + std::to_string(server_.serverPort()) + "/f.cld"; }
    const QByteArray& Received() const { return received_; }

private:
    QSslServer server_;
    QByteArray received_;
};

class HttpsVerificationTest : public webtest::WebMessagesTest {
protected:
    void TearDown() override
    {
        QSslConfiguration::setDefaultConfiguration(original_);
        webtest::WebMessagesTest::TearDown();
    }

    QTemporaryDir dir_;
    const QSslConfiguration original_ = QSslConfiguration::defaultConfiguration();
};

TEST_F(HttpsVerificationTest, ADownloadReachesOnlyAServerWhoseCertificateVerifies)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS back end";
    const std::optional<TestCertificate> identity = MakeCertificate(dir_.path());
    if (!identity)
        GTEST_SKIP() << "the openssl tool could not make a certificate";

    for (const bool trusted : {false, true}) {
        SCOPED_TRACE(trusted ? "trusted" : "untrusted");
        QSslConfiguration client = original_;
        if (trusted)
            client.addCaCertificate(identity->certificate);
        QSslConfiguration::setDefaultConfiguration(client);
        HttpsServer server(*identity);
        webtest::TransferOwner owner;
        CWebTransfer transfer([] { return true; });
        transfer.SetOwner(&owner);
        transfer.SetTimeout(5000);
        const QString local = dir_.path() + (trusted ? QStringLiteral("/trusted.cld") : QStringLiteral("/untrusted.cld"));
        ASSERT_TRUE(transfer.StartDownload(server.Address(), local.toStdString()));
        ASSERT_TRUE(owner.WaitForEnd());
        EXPECT_EQ(owner.seen.back().code, trusted ? CWebTransfer::kTransferDone : CWebTransfer::kTransferFailed);
        EXPECT_EQ(server.Received().isEmpty(), !trusted); // nothing reaches a server that failed the check
        EXPECT_EQ(QFile::exists(local), trusted);
    }
}

} // namespace
