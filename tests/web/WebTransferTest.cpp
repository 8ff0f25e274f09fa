/*
 * Checks single uploads and downloads of CWebTransfer against small loopback HTTP servers. A start
 * call returns at once, a worker moves the bytes, and the owner learns of the start, the blocks
 * and the end through events that arrive when its thread handles them. Tests therefore either let
 * TransferOwner run the event loop until an end event, or watch the byte count without handling
 * events and step in halfway. The last outcome is checked together with its traces: the counts,
 * the error text, what the server received and whether a local file remains.
 */
#include "support/LoopbackHttpServer.h"
#include "WebTestSupport.h"

#include "platform/WebTransfer.h"

#include <QFile>
#include <QTemporaryDir>

#include <thread>

namespace {

using tw::CWebTransfer;
using webtest::TransferOwner;

// Two hyphens longer than the boundary in the Content-Type header, because a multipart body puts
// "--" before the boundary at each part.
const std::string kDelimiter = "-----------------------------7d31b1e302dc";

class WebTransferTest : public webtest::WebMessagesTest {
protected:
    std::string PathOf(const QString& name) const { return (dir_.path() + QLatin1Char('/') + name).toStdString(); }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The file is
    // closed on return, before a transfer reads it.
    std::string WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(dir_.path() + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return PathOf(name);
    }
    // A transfer that counts the machine as on line and gives up after a short stall.
    static std::unique_ptr<CWebTransfer> MakeTransfer(TransferOwner* owner)
    {
        auto transfer = std::make_unique<CWebTransfer>([] { return true; });
        transfer->SetOwner(owner);
        transfer->SetTimeout(3000);
        return transfer;
    }

    // Waits (without handling events) until the worker has moved at least that many bytes; the count.
    static int32_t WaitForDone(const CWebTransfer& transfer, int32_t bytes)
    {
        // Events stay queued meanwhile, so a test can act before the owner has seen anything.
        // After ten seconds the count reached so far is returned, and the caller has to check it.
        QElapsedTimer waited;
        waited.start();
        while (transfer.Done() < bytes && waited.elapsed() < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return transfer.Done();
    }

    QTemporaryDir dir_;
};

std::string FieldPart(const std::string& name, const std::string& value)
{
    // The leading line break ends the value of the part before, so parts can simply be joined.
    return "\r\n" + kDelimiter + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value;
}

TEST_F(WebTransferTest, UploadPostsTheMultipartFormInBlocksAndTakesOkAnywhereInTheReply)
{
    // The [ok] comes after other text here. An upload accepts it at that place, while
    // ReadTaggedReply wants the tag at the very start.
    LoopbackHttpServer server([](const ReceivedRequest&) { return MakeReply("saved as plan\r\n[ok]", {200, "text/plain", true, false, {}}); });
    const std::string map = WriteFile("plan.cld", QByteArray(1500, 'm'));
    const std::string thumbnail = WriteFile("plan.jpg", QByteArray("\xff\xd8jpeg", 6));
    TransferOwner owner;
    auto transfer = MakeTransfer(&owner);
    ASSERT_TRUE(transfer->StartUpload(server.Address("/data/p_mapdata_save.asp"), "kim", "p&w d", "계획", 1,
                                      "desc", map, thumbnail, "T1"));
    ASSERT_TRUE(owner.WaitForEnd());

    // Values go in as they are, not form-encoded: "p&w d" stays unchanged. Both files use the
    // field name attachfile and are told apart by their order, map first, and by the local path
    // given as filename. The closing delimiter ends in "--".
    const std::string body = "\r\n" + kDelimiter + "\r\nContent-Disposition: form-data; name=\"code\"\r\n\r\ntwmapupload" +
                             FieldPart("id", "kim") + FieldPart("pwd", "p&w d") + FieldPart("filename", "계획") +
                             FieldPart("sharemap", "1") + FieldPart("contents", "desc") + FieldPart("tabcode", "T1") +
                             "\r\n" + kDelimiter + "\r\nContent-Disposition: form-data; name=\"attachfile\"; filename=\"" +
                             map + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + std::string(1500, 'm') +
                             "\r\n" + kDelimiter + "\r\nContent-Disposition: form-data; name=\"attachfile\"; filename=\"" +
                             thumbnail + "\"\r\nContent-Type: application/octet-stream\r\n\r\n\xff\xd8jpeg" + "\r\n" +
                             kDelimiter + "--\r\n";
    ASSERT_EQ(server.Requests().size(), 1u);
    const ReceivedRequest& request = server.Requests()[0];
    // The head is cut at the line feed, so the carriage return is still part of the compared text.
    EXPECT_EQ(request.head.left(request.head.indexOf('\n')), "POST /data/p_mapdata_save.asp HTTP/1.0\r");
    EXPECT_EQ(request.Header("Content-Type").value_or(""), "multipart/form-data; boundary=---------------------------7d31b1e302dc");
    EXPECT_EQ(request.Header("Accept").value_or(""), "text/*");
    EXPECT_EQ(request.Header("User-Agent").value_or(""), "HttpTransfer");
    EXPECT_EQ(request.body.toStdString(), body);

    // Rounds up to whole blocks of 512 bytes, as the last one may be partly filled: a body of 2049
    // bytes gives 2560 / 512 = 5. Each block must bring one progress event.
    const size_t blocks = (body.size() + 511) / 512;
    EXPECT_EQ(owner.seen.front().code, CWebTransfer::kTransferStarted);
    EXPECT_EQ(owner.Count(CWebTransfer::kTransferProgress), blocks);
    EXPECT_EQ(owner.seen.back().code, CWebTransfer::kTransferDone);
    EXPECT_EQ(owner.seen.back().direction, CWebTransfer::kUpload);
    EXPECT_EQ(transfer->Done(), transfer->Total());
    // The total covers the whole body with its form fields and delimiters, not just the two files.
    EXPECT_EQ(transfer->Total(), static_cast<int32_t>(body.size()));
    EXPECT_EQ(transfer->ReplyText(), "saved as plan\r\n[ok]");
}

TEST_F(WebTransferTest, UploadFailsWithoutOkOrWithoutItsFiles)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return MakeReply("[error]no room"); });
    const std::string map = WriteFile("a.cld", "map");
    const std::string thumbnail = WriteFile("a.jpg", "jpg");
    // One server serves both cases, so the request count adds up. It stays at 1 in the second case
    // because a missing file ends the upload before a request is sent.
    const struct {
        const char* what;
        std::string second;
        size_t requestsSoFar;
    } cases[] = {
        {"refused by the server", thumbnail, 1},
        {"thumbnail missing", PathOf("missing.jpg"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TransferOwner owner;
        auto transfer = MakeTransfer(&owner);
        // The start succeeds even when the thumbnail is missing; the failure comes later as an
        // event.
        ASSERT_TRUE(transfer->StartUpload(server.Address("/save.asp"), "id", "pw", "a", 0, "", map, c.second, "T"));
        ASSERT_TRUE(owner.WaitForEnd());
        EXPECT_EQ(owner.seen.back().code, CWebTransfer::kTransferFailed);
        // The count goes back to zero on failure, even in the first case, where the whole body had
        // been sent.
        EXPECT_EQ(transfer->Done(), 0);
        EXPECT_EQ(server.Requests().size(), c.requestsSoFar);
    }
}

TEST_F(WebTransferTest, StoppingAnUploadHalfWayEndsItWithoutAnAnswerStored)
{
    // Declared before the server, whose handler writes to it, so that it outlives the server.
    bool answered = false;
    LoopbackHttpServer server([&](const ReceivedRequest&) {
        answered = true;
        return MakeReply("[ok]");
    });
    server.HoldBodies(true);
    // Far more than socket buffers usually hold. With the server holding back on bodies, the
    // upload is still under way when the stop comes.
    const std::string map = WriteFile("big.cld", QByteArray(16 * 1024 * 1024, 'b'));
    const std::string thumbnail = WriteFile("big.jpg", "jpg");
    TransferOwner owner;
    auto transfer = MakeTransfer(&owner);
    transfer->SetTimeout(60000); // only the stop may end it
    ASSERT_TRUE(transfer->StartUpload(server.Address("/save.asp"), "id", "pw", "big", 0, "", map, thumbnail, "T"));
    // One byte is enough to show that sending has begun, so the stop hits a running upload and not
    // one still connecting.
    ASSERT_GT(WaitForDone(*transfer, 1), 0);

    transfer->Stop();
    EXPECT_LT(transfer->Done(), transfer->Total());
    ASSERT_TRUE(owner.WaitForEnd());
    EXPECT_EQ(owner.seen.back().code, CWebTransfer::kTransferFailed);
    // The server has to go on reading to notice that the connection ended early. It then records
    // the request as incomplete and must not call the handler.
    server.HoldBodies(false);
    ASSERT_TRUE(server.WaitForRequests(1, 10000));
    EXPECT_FALSE(server.Requests()[0].complete);
    EXPECT_FALSE(answered);
}

TEST_F(WebTransferTest, StoppingEndsATransferWhoseServerNeverCompletesItsHandshake)
{
    // The server takes the connection and never answers the encrypted greeting.
    LoopbackHttpServer server([](const ReceivedRequest&) { return MakeReply("[ok]"); });
    server.HoldBodies(true);
    const std::string map = WriteFile("m.cld", QByteArray(4096, 'm'));
    // An https address that leads to a plain HTTP server, so the encrypted connection never comes
    // about.
    const std::string address = "https://127.0.0.1:" + std::to_string(server.Port());
    for (const bool upload : {true, false}) {
        SCOPED_TRACE(upload ? "upload" : "download");
        TransferOwner owner;
        auto transfer = MakeTransfer(&owner);
        transfer->SetTimeout(600000); // only the stop may end it
        // Both directions have to get out of the same wait. The upload uses the map for the
        // thumbnail as well, since the content is never sent.
        ASSERT_TRUE(upload ? transfer->StartUpload(address + "/save.asp", "id", "pw", "m", 0, "", map, map, "T")
                           : transfer->StartDownload(address + "/m.cld", PathOf(QStringLiteral("copy.cld"))));
        // Comes straight after the start, so the worker may be anywhere between starting and
        // waiting for the greeting. The outcome must be the same.
        transfer->Stop();
        ASSERT_TRUE(owner.WaitForEnd());
        EXPECT_EQ(owner.seen.back().code, CWebTransfer::kTransferFailed);
        EXPECT_EQ(transfer->Done(), 0);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf(QStringLiteral("copy.cld")))));
    }
}

TEST_F(WebTransferTest, DownloadWritesTheFileWithOrWithoutLength)
{
    // 1300 bytes make three blocks: 512, 512 and 276. That is where the three progress events
    // below come from.
    const QByteArray stored(1300, 's');
    // The content type is judged by its beginning: text/html inside a parameter does not turn a
    // file into a web page.
    const struct {
        const char* what;
        ReplyShape shape;
    } cases[] = {
        {"with Content-Length", {200, "application/octet-stream", true, false, {}}},
        {"without Content-Length", {200, "application/octet-stream", false, false, {}}},
        {"html only later in the type", {200, "application/x-map; note=text/html", true, true, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttpServer server([&](const ReceivedRequest&) { return MakeReply(stored, c.shape); });
        TransferOwner owner;
        auto transfer = MakeTransfer(&owner);
        // The path is the same in each round, so the later rounds also show that an existing file
        // is replaced.
        const std::string local = PathOf("down.cld");
        ASSERT_TRUE(transfer->StartDownload(server.Address("/files/ab12.cld"), local));
        ASSERT_TRUE(owner.WaitForEnd());
        EXPECT_EQ(owner.seen.back().code, CWebTransfer::kTransferDone);
        EXPECT_EQ(owner.seen.back().direction, CWebTransfer::kDownload);
        EXPECT_EQ(owner.Count(CWebTransfer::kTransferProgress), 3u);
        // Without a Content-Length the size is not known in advance, so the total is checked just
        // for replies that have one.
        if (c.shape.contentLength) {
            EXPECT_EQ(transfer->Total(), stored.size());
        }
        EXPECT_EQ(transfer->Done(), stored.size());
        QFile file(QString::fromStdString(local));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), stored);
        EXPECT_EQ(server.Requests()[0].head.left(server.Requests()[0].head.indexOf('\r')), "GET /files/ab12.cld HTTP/1.0");
    }
}

TEST_F(WebTransferTest, DownloadRefusesPagesErrorsAndShortRepliesAndLeavesNoFile)
{
    // Four replies that must not end up as a map file: a web page, a reply without a type, an
    // error status, and one that promises 900 bytes but brings 5. They share one message.
    const struct {
        const char* what;
        QByteArray reply;
        std::string error;
    } cases[] = {
        {"an html page", MakeReply("<html>", {200, "text/html; charset=euc-kr", true, false, {}}), webtest::Message(135)},
        {"no Content-Type", MakeReply("bytes", {200, "", true, false, {}}), webtest::Message(135)},
        {"an error status", MakeReply("gone", {404, "application/octet-stream", true, false, {}}), webtest::Message(135)},
        {"cut short of its length", "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 900\r\n\r\nshort",
         webtest::Message(135)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttpServer server([&](const ReceivedRequest&) { return c.reply; });
        TransferOwner owner;
        auto transfer = MakeTransfer(&owner);
        const std::string local = PathOf("refused.cld");
        ASSERT_TRUE(transfer->StartDownload(server.Address("/f.cld"), local));
        ASSERT_TRUE(owner.WaitForEnd());
        EXPECT_EQ(owner.seen.back().code, CWebTransfer::kTransferFailed);
        EXPECT_EQ(transfer->ErrorText(), c.error);
        // A failure sets this too, although nobody called Stop. After a successful transfer it is
        // false.
        EXPECT_TRUE(transfer->Stopped());
        EXPECT_FALSE(QFile::exists(QString::fromStdString(local)));
    }
}

TEST_F(WebTransferTest, StoppingADownloadDeletesThePartlyWrittenFile)
{
    // The reply promises 100000 bytes and brings 2048. As the connection is kept open, the worker
    // goes on waiting for the rest and does not fail by itself for being cut short.
    LoopbackHttpServer server([](const ReceivedRequest&) {
        return "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 100000\r\n\r\n" + QByteArray(2048, 'p');
    });
    server.KeepConnectionsOpen(true);
    TransferOwner owner;
    auto transfer = MakeTransfer(&owner);
    const std::string local = PathOf("partial.cld");
    ASSERT_TRUE(transfer->StartDownload(server.Address("/f.cld"), local));
    // Waiting for the full 2048 bytes makes sure that part of the file has been received before
    // the stop.
    ASSERT_EQ(WaitForDone(*transfer, 2048), 2048);
    transfer->Stop();
    ASSERT_TRUE(owner.WaitForEnd());
    EXPECT_EQ(owner.seen.back().code, CWebTransfer::kTransferFailed);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(local)));
}

TEST_F(WebTransferTest, ASecondStartFirstStopsTheRunningTransfer)
{
    // 600 is not a multiple of 512, so the wait below also relies on a partly filled block being
    // counted.
    LoopbackHttpServer stalled([](const ReceivedRequest&) {
        return "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 100000\r\n\r\n" + QByteArray(600, 'p');
    });
    stalled.KeepConnectionsOpen(true);
    LoopbackHttpServer quick([](const ReceivedRequest&) { return MakeReply("whole", {200, "application/octet-stream", true, false, {}}); });
    TransferOwner owner;
    auto transfer = MakeTransfer(&owner);
    const std::string first = PathOf("first.cld");
    ASSERT_TRUE(transfer->StartDownload(stalled.Address("/f.cld"), first));
    ASSERT_EQ(WaitForDone(*transfer, 600), 600);

    const std::string second = PathOf("second.cld");
    // No Stop is called before this. The start itself has to end the first transfer and remove its
    // partial file, or two workers would share one object.
    ASSERT_TRUE(transfer->StartDownload(quick.Address("/g.cld"), second));
    ASSERT_TRUE(owner.WaitForEnd());
    // The owner handled no events before the wait above, so it sees both transfers in one
    // sequence: a single failure for the first, and the success of the second at the end.
    EXPECT_EQ(owner.Count(CWebTransfer::kTransferFailed), 1u);
    EXPECT_EQ(owner.seen.back().code, CWebTransfer::kTransferDone);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(first)));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(second)));
}

TEST_F(WebTransferTest, AThreadWithoutEventLoopWaitsForTheEnd)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return MakeReply("stored map", {200, "application/octet-stream", true, false, {}}); });
    const std::string local = PathOf("waited.cld");
    // Each flag starts with the opposite of the expected value, so a thread that did nothing would
    // fail the test.
    bool started = false;
    bool ended = false;
    bool secondWait = true;
    std::thread caller([&] {
        // This transfer has no owner and its thread handles no events, so WaitForCompletion is the
        // way to learn of the end.
        CWebTransfer transfer([] { return true; });
        started = transfer.StartDownload(server.Address("/f.cld"), local);
        ended = transfer.WaitForCompletion(10000);
        secondWait = transfer.WaitForCompletion(50); // the signal was reset by the first wait
        // The wait alone says that the transfer ended, not how. Finished without Stopped means
        // success.
        ended = ended && transfer.Finished() && !transfer.Stopped();
    });
    // The flags are read after the join, when the other thread can no longer write them.
    caller.join();
    EXPECT_TRUE(started);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(secondWait);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(local)));
}

TEST_F(WebTransferTest, OfflineStartsNothingAndSaysSo)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return MakeReply("[ok]"); });
    TransferOwner owner;
    // The function passed in answers whether the machine is on line; here it says no.
    CWebTransfer transfer([] { return false; });
    transfer.SetOwner(&owner);
    EXPECT_FALSE(transfer.StartDownload(server.Address("/f.cld"), PathOf("x.cld")));
    EXPECT_EQ(transfer.ErrorText(), webtest::Message(133));
    // An upload is turned down in the same way. The two files do not exist and need not, as
    // nothing is started.
    EXPECT_FALSE(transfer.StartUpload(server.Address("/s.asp"), "i", "p", "n", 0, "", PathOf("a"), PathOf("b"), "t"));
    // Gives a queued event the chance to arrive; without this the empty list below would prove
    // nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.seen.empty());
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace
