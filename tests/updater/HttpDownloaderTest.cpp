/*
 * Downloads from an HTTP server running in the test process and checks the local file, the report
 * codes and the return values against what was served. A test shapes the server's reply, starts
 * the downloader, waits for the transfer to end, closes it and then looks at the file.
 * StartDownload already judges the address and the reply's header, so a refusal shows there, while
 * a fault in the body shows after the wait through StopRequested. The fixture holds the folder and
 * the report collector, which therefore outlive the downloaders that each test makes locally.
 */
#include "UpdaterTestSupport.h"
#include "support/LoopbackHttpServer.h"

#include "updater/HttpDownloader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

using updatetest::ReportCollector;

class HttpDownloaderTest : public ::testing::Test {
protected:
    QString Local() const { return dir_.filePath(QStringLiteral("file.bin")); }
    QByteArray LocalBytes() const
    {
        QFile file(Local());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    void StartWith(CHttpDownloader& downloader)
    {
        downloader.SetNotifyWindow(&reports);
        downloader.SetTimeout(5000);
        downloader.SetReportTexts("file.bin", "1/1");
    }

    QTemporaryDir dir_;
    ReportCollector reports;
};

TEST_F(HttpDownloaderTest, AFileArrivesInBlocksWithItsReportsInOrder)
{
    // At 512 bytes a block at most, 1300 bytes need three blocks or more (512 + 512 + 276), which
    // with the start and end reports gives the minimum of five checked below.
    const QByteArray body(1300, 'x');
    LoopbackHttpServer server([&](const ReceivedRequest&) {
        return MakeReply(body, {200, "application/octet-stream", true, false, {}});
    });
    {
        QFile old(Local());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // These 34 bytes would show up as a total of 1334 if the download were appended to the
        // file that is already there.
        old.write("an older file, longer than nothing");
    }
    CHttpDownloader downloader;
    StartWith(downloader);
    ASSERT_EQ(downloader.StartDownload(QString::fromStdString(server.Address("/files/tweave")), Local()), 1);
    EXPECT_EQ(downloader.WaitForCompletion(CHttpDownloader::kWaitForever), 1);
    EXPECT_FALSE(downloader.StopRequested());
    EXPECT_TRUE(downloader.EndReached());
    downloader.CloseTransfer();
    EXPECT_EQ(LocalBytes(), body); // the older file is replaced
    reports.Flush();
    // The start, one report per block of at most 512 bytes, the end.
    EXPECT_EQ(reports.codes.front(), CHttpDownloader::kReportStarted);
    EXPECT_EQ(reports.codes.back(), CHttpDownloader::kReportDone);
    EXPECT_GE(reports.codes.size(), 5u);
    for (size_t i = 1; i + 1 < reports.seen.size(); ++i) {
        EXPECT_EQ(reports.seen[i].code, CHttpDownloader::kReportProgress);
        EXPECT_EQ(reports.seen[i].total, 1300);
        // Received counts from the start of the file, so a block's size is the difference to the
        // report before; report 1 follows the start report and is measured from 0.
        EXPECT_LE(reports.seen[i].received - (i > 1 ? reports.seen[i - 1].received : 0), 512);
    }
    EXPECT_EQ(reports.seen.back().fileName, "file.bin");
    const std::vector<ReceivedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/files/tweave");
    EXPECT_EQ(requests[0].Header("Cache-Control").value_or(""), "no-cache");
}

TEST_F(HttpDownloaderTest, RepliesThatAreNoFileAreRefusedBeforeAnythingIsWritten)
{
    // The type is matched at its beginning and without regard to case: a charset after text/html
    // changes nothing, while text/html further inside another type is accepted. In the shape, the
    // first flag decides whether a length is sent and the second ends the header lines with LF
    // alone.
    const struct {
        const char* what;
        ReplyShape shape;
        bool accepted;
        std::string error;
    } cases[] = {
        {"an html error page", {200, "text/html; charset=euc-kr", true, false, {}}, false, "HTML Document"},
        {"html in capitals", {200, "TEXT/HTML", true, false, {}}, false, "HTML Document"},
        {"html later in the type", {200, "application/x-text/html", true, false, {}}, true, ""},
        {"plain text", {200, "text/plain", true, false, {}}, true, ""},
        {"no length, LF-only header", {200, "application/octet-stream", false, true, {}}, true, ""},
        {"a missing file", {404, "text/plain", true, false, {}}, false, "The server answered 404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An accepted case leaves its file behind; the 404 case comes after three of those and
        // would find a file it never wrote.
        QFile::remove(Local());
        LoopbackHttpServer server([&](const ReceivedRequest&) { return MakeReply("contents", c.shape); });
        CHttpDownloader downloader;
        StartWith(downloader);
        const int32_t started = downloader.StartDownload(QString::fromStdString(server.Address("/f")), Local());
        EXPECT_EQ(started, c.accepted ? 1 : 0);
        if (started)
            downloader.WaitForCompletion(CHttpDownloader::kWaitForever);
        downloader.CloseTransfer();
        EXPECT_EQ(downloader.ErrorText(), c.error);
        EXPECT_EQ(QFile::exists(Local()), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(LocalBytes(), "contents");
        }
    }
}

TEST_F(HttpDownloaderTest, AnEmptyFileIsDoneWithNoProgress)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return MakeReply("", {200, "application/octet-stream", true, false, {}}); });
    CHttpDownloader downloader;
    StartWith(downloader);
    ASSERT_EQ(downloader.StartDownload(QString::fromStdString(server.Address("/empty")), Local()), 1);
    downloader.WaitForCompletion(CHttpDownloader::kWaitForever);
    EXPECT_FALSE(downloader.StopRequested());
    downloader.CloseTransfer();
    reports.Flush();
    EXPECT_EQ(reports.codes, (std::vector<int32_t>{CHttpDownloader::kReportStarted, CHttpDownloader::kReportDone}));
    EXPECT_TRUE(QFile::exists(Local()));
    EXPECT_EQ(LocalBytes(), "");
}

TEST_F(HttpDownloaderTest, AReplyCutShortFailsAndLeavesNoFile)
{
    // The header promises more than the body holds.
    LoopbackHttpServer server([](const ReceivedRequest&) {
        // The length flag is off so that the only length in the header is the false one: 5000
        // announced, 5 sent.
        return MakeReply("short", {200, "application/octet-stream", false, false, {"Content-Length: 5000"}});
    });
    CHttpDownloader downloader;
    StartWith(downloader);
    ASSERT_EQ(downloader.StartDownload(QString::fromStdString(server.Address("/cut")), Local()), 1);
    downloader.WaitForCompletion(CHttpDownloader::kWaitForever);
    EXPECT_TRUE(downloader.StopRequested());
    downloader.CloseTransfer();
    reports.Flush();
    EXPECT_EQ(reports.codes.back(), CHttpDownloader::kReportStopped);
    EXPECT_FALSE(QFile::exists(Local()));
}

TEST_F(HttpDownloaderTest, AbortStopsAWaitingTransferDeletesThePartAndReportsOnce)
{
    // The server sends part of the file and then nothing, with the connection open.
    LoopbackHttpServer server([](const ReceivedRequest&) {
        return MakeReply(QByteArray(700, 'p'), {200, "application/octet-stream", false, false, {"Content-Length: 100000"}});
    });
    // If the server closed the connection after its 700 bytes, the transfer would end by itself as
    // a short reply and Abort would have nothing left to stop.
    server.KeepConnectionsOpen(true);
    CHttpDownloader downloader;
    StartWith(downloader);
    EXPECT_EQ(downloader.Abort(), 0); // nothing runs yet: nothing happens
    ASSERT_EQ(downloader.StartDownload(QString::fromStdString(server.Address("/big")), Local()), 1);
    while (downloader.Received() < 700)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A thread waiting for the transfer wakes up when it is stopped.
    int32_t woke = 0;
    // Whether the waiter gets to its wait before or after Abort, it must return 1; woke is read
    // only after join, which orders the two threads' access to it.
    std::thread waiter([&] { woke = downloader.WaitForCompletion(CHttpDownloader::kWaitForever); });
    EXPECT_EQ(downloader.Abort(), 1);
    waiter.join();
    EXPECT_EQ(woke, 1);
    EXPECT_TRUE(downloader.StopRequested());
    EXPECT_FALSE(QFile::exists(Local()));
    downloader.CloseTransfer();
    reports.Flush();
    // Abort and CloseTransfer both come before this count, so closing a stopped transfer must not
    // report the stop again.
    EXPECT_EQ(std::count(reports.codes.begin(), reports.codes.end(), CHttpDownloader::kReportStopped), 1);
    EXPECT_EQ(downloader.Abort(), 0);
}

TEST_F(HttpDownloaderTest, AHeldReaderTakesNothingUntilLetGo)
{
    const QByteArray body(4096, 'r');
    LoopbackHttpServer server([&](const ReceivedRequest&) { return MakeReply(body, {200, "application/octet-stream", true, false, {}}); });
    CHttpDownloader downloader;
    StartWith(downloader);
    // The hold is set before the start and stops only the body: StartDownload still returns 1,
    // since the header is judged there, but the wait of 300 runs out with 0 and no byte is
    // counted.
    downloader.SuspendTransfer();
    ASSERT_EQ(downloader.StartDownload(QString::fromStdString(server.Address("/p")), Local()), 1);
    EXPECT_EQ(downloader.WaitForCompletion(300), 0);
    EXPECT_EQ(downloader.Received(), 0);
    downloader.ResumeTransfer();
    EXPECT_EQ(downloader.WaitForCompletion(CHttpDownloader::kWaitForever), 1);
    EXPECT_EQ(downloader.Received(), 4096);
    EXPECT_FALSE(downloader.StopRequested());
    downloader.CloseTransfer();
    EXPECT_EQ(LocalBytes(), body);

    // Stopping a held transfer ends it at once.
    downloader.SuspendTransfer();
    // The same downloader is used again after CloseTransfer, and the target still holds the 4096
    // bytes of the first run; after Abort neither those nor a part may remain.
    ASSERT_EQ(downloader.StartDownload(QString::fromStdString(server.Address("/p")), Local()), 1);
    EXPECT_EQ(downloader.Abort(), 1);
    EXPECT_TRUE(downloader.StopRequested());
    EXPECT_FALSE(QFile::exists(Local()));
    downloader.ResumeTransfer();
}

TEST_F(HttpDownloaderTest, AnAddressThatCannotBeOpenedStartsNothing)
{
    for (const QString& address : {QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("not an address"),
                                   QStringLiteral("http://127.0.0.1:1/closed")}) {
        SCOPED_TRACE(address.toStdString());
        CHttpDownloader downloader;
        StartWith(downloader);
        EXPECT_EQ(downloader.StartDownload(address, Local()), 0);
        EXPECT_FALSE(downloader.ErrorText().empty());
        EXPECT_FALSE(QFile::exists(Local()));
    }
    reports.Flush();
    // One collector served all three downloaders, so this single check covers each of them: a
    // start that fails sends not even the start report.
    EXPECT_TRUE(reports.codes.empty());
}

} // namespace
