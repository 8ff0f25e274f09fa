// The internet address dialog with its browser, against pages served on the loopback interface: the
// address box follows every page opened, typed addresses open with Enter, and OK returns the address.
#include "dialogs/DialogTestSupport.h"
#include "support/LoopbackHttpServer.h"

#include "browser/InternetAddressDlg.h"
#include "platform/DialogBuilder.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace {

// The web engine runs its pages in helper processes: as root without a sandbox, and without a GPU.
const bool kEngineSettings = [] {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

constexpr int kLoadWaitMs = 30000;

QByteArray Serve(const ReceivedRequest& request)
{
    if (request.target == "/redirect") {
        ReplyShape moved;
        moved.status = 302;
        moved.extraHeaders.push_back("Location: /final");
        return MakeReply({}, moved);
    }
    if (request.target == "/file.bin") {
        ReplyShape attachment;
        attachment.contentType = "application/octet-stream";
        attachment.extraHeaders.push_back("Content-Disposition: attachment; filename=file.bin");
        return MakeReply(QByteArray(1000, 'x'), attachment);
    }
    return MakeReply("<html><body><a id='next' href='/second'>next</a>" + request.target + "</body></html>");
}

class InternetAddressDialog : public dialogtest::DialogFixture {
protected:
    QString Address(const char* path) const { return QString::fromStdString(server.Address(path)); }
    // Waits until the browser has loaded a page and the address box shows what it should.
    static bool WaitForAddress(QLineEdit* edit, const QString& address)
    {
        return QTest::qWaitFor([&] { return edit->text() == address; }, kLoadWaitMs);
    }

    LoopbackHttpServer server{Serve};
};

TEST_F(InternetAddressDialog, TheAddressBoxFollowsThePagesAndOkReturnsIt)
{
    CInternetAddressDlg dialog;
    dialog.SetURL(Address("/first"));
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    auto* edit = qobject_cast<QLineEdit*>(tw::DialogControl(&dialog, 1002));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(WaitForAddress(edit, Address("/first")));
    SavePicture(dialog, QStringLiteral("internet-address"));

    // A typed address opens with Enter.
    edit->setText(Address("/second"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(WaitForAddress(edit, Address("/second"))) << edit->text().toStdString();

    // A download is refused as it is asked for.
    std::vector<QWebEngineDownloadRequest::DownloadState> downloads;
    QObject::connect(dialog.View()->page()->profile(), &QWebEngineProfile::downloadRequested, &dialog,
                     [&](QWebEngineDownloadRequest* download) { downloads.push_back(download->state()); });
    edit->setText(Address("/file.bin"));
    Press(dialog, 1024);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !downloads.empty(); }, kLoadWaitMs));
    EXPECT_EQ(downloads, std::vector{QWebEngineDownloadRequest::DownloadCancelled});

    // A redirect shows where it led.
    edit->setText(Address("/redirect"));
    Press(dialog, 1024);
    ASSERT_TRUE(WaitForAddress(edit, Address("/final")));

    // Enter on the take-address button closes with the address.
    QWidget* take = tw::DialogControl(&dialog, 1023);
    take->setFocus();
    QTest::keyClick(take, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetURL(), Address("/final"));
}

TEST_F(InternetAddressDialog, WithoutAStartTheHomePageShowsAndAMailLocationIsNoStart)
{
    modal.dialogHandler = [&](QDialog& dialog) {
        auto* edit = qobject_cast<QLineEdit*>(tw::DialogControl(&dialog, 1002));
        EXPECT_TRUE(WaitForAddress(edit, CPSWebExplore::HomePage().toString()));
        return Press(dialog, 1023);
    };
    const std::optional<QString> picked = PickInternetAddress(nullptr, QStringLiteral("kim@example.org"));
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, CPSWebExplore::HomePage().toString());

    modal.dialogHandler = [](QDialog& dialog) { return Press(dialog, 2); };
    EXPECT_FALSE(PickInternetAddress(nullptr, Address("/first")).has_value());
}

} // namespace
