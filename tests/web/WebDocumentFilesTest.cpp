/*
 * Checks how a map goes to the web storage and back through local files in a Temp folder. A name
 * is checked first, a free local path is picked for it, and a transfer function handed in by the
 * caller then moves the bytes. The first fixture puts lambdas in place of that transfer, so
 * refusals and failures need no server. The second derives from it and runs the real upload and
 * download against a loopback server, where each step uses what the one before left in the Temp
 * folder. A failed step must leave no file behind.
 */
#include "support/StorageServerSupport.h"
#include "WebTestSupport.h"
#include "support/SeedDocuments.h"

#include "app/WebDocumentFiles.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using webtest::Message;

// A file that cannot be opened reads as empty, just like a file without content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates an empty file, or empties one that exists. A failed ASSERT here leaves this helper
// alone; the calling test goes on.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

class WebDocumentFilesTest : public webtest::WebMessagesTest {
protected:
    // Spelled out by hand so that the path from WebTempFolder can be compared with it.
    QString TempFolder() const { return dir_.path() + QStringLiteral("/Temp"); }
    // A missing folder also gives an empty list, so an empty result does not prove that Temp was
    // made.
    QStringList TempFiles() const { return QDir(TempFolder()).entryList(QDir::Files); }

    QTemporaryDir dir_;
};

TEST_F(WebDocumentFilesTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    // Dots and spaces inside a name are fine, and so are Korean names in CP949 bytes. A name that
    // is "..", holds either kind of slash, or is empty or blank is refused.
    const struct {
        std::string name;
        bool ok;
    } cases[] = {
        {"plan", true},
        {tw::ToAnsi(QStringLiteral("계획 2026")), true},
        {"plan.v2", true},
        {"../plan", false},
        {"..", false},
        {"a/b", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"", false},
        {"  ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WebOutcome checked = CheckWebFileName(c.name);
        EXPECT_EQ(checked.ok, c.ok);
        if (!c.ok) {
            // The refusal has to quote the name as given. For the empty name this looks for two
            // quotation marks side by side.
            EXPECT_NE(checked.message.find("\"" + c.name + "\""), std::string::npos) << checked.message;
        }
    }
}

TEST_F(WebDocumentFilesTest, LocalPathsTakeSuffixesWhileANameIsTaken)
{
    const QString folder = WebTempFolder(dir_.path());
    ASSERT_EQ(folder, TempFolder());
    EXPECT_EQ(FreeWebPath(folder, "plan", "cld", false), folder + "/plan.cld");
    // With the last argument true the suffix is added even though plan.jpg is still free.
    EXPECT_EQ(FreeWebPath(folder, "plan", "jpg", true), folder + "/plan_1.jpg");
    Touch(folder + "/plan.cld");
    Touch(folder + "/plan_1.cld");
    // The suffix is appended to the name tried last and not counted up: plan is taken, plan_1 is
    // taken, so the result is plan_1_1 and not plan_2.
    EXPECT_EQ(FreeWebPath(folder, "plan", "cld", false), folder + "/plan_1_1.cld");
    // Just the full name with its extension counts as taken, so the .cld files do not push the
    // .jpg aside.
    EXPECT_EQ(FreeWebPath(folder, "plan", "jpg", false), folder + "/plan.jpg");
}

TEST_F(WebDocumentFilesTest, ATraversalNameFromTheServerIsRefusedBeforeAnythingIsFetched)
{
    WebFileRecord record;
    record.name = "../../.config/autostart/evil";
    record.storedName = "m1";
    record.folderAddress = "http://127.0.0.1:1/files";
    bool fetched = false;
    const WebResult<QString> result = FetchStoredMap(record, record.name, dir_.path(), [&](const WebDownloadRequest&) {
        fetched = true;
        return true;
    });
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(record.name), std::string::npos);
    EXPECT_FALSE(fetched);
    // Folders are listed too: the refusal must come before even the Temp folder is made.
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(WebDocumentFilesTest, AFailedFetchLeavesNoLocalCopy)
{
    WebFileRecord record;
    record.name = "plan";
    record.storedName = "m1";
    record.folderAddress = "http://storage.invalid/files";
    // The two names part here: the address is built from storedName (m1), the local file from the
    // name passed as second argument (PLAN).
    const WebResult<QString> result = FetchStoredMap(record, "PLAN", dir_.path(), [](const WebDownloadRequest& request) {
        EXPECT_EQ(request.address, "http://storage.invalid/files/m1.cld");
        EXPECT_TRUE(request.localPath.endsWith("/Temp/PLAN.cld"));
        Touch(request.localPath); // a partial file of a failed transfer
        return false;
    });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, Message(124));
    EXPECT_TRUE(TempFiles().isEmpty());
}

// Writes a small JPEG as the map's thumbnail.
bool WriteThumbnail(const QString& path)
{
    // Passed as the callback that makes the thumbnail. The format is named outright, so the bytes
    // are JPEG whatever the path's extension.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(path, "JPG");
}

// The whole road against the loopback storage: save a map, list it, open it, change it and save it
// again, as the web dialogs will.
class WebStorageRoadTest : public WebDocumentFilesTest {
protected:
    // The members are built before this body runs, so server_ can already give its address. The
    // account must match the one server_ was given.
    WebStorageRoadTest()
    {
        settings_.userId = "kim";
        settings_.password = "secret";
        settings_.fileExt = "asp";
        settings_.loginUrl = server_.LoginAddress();
    }
    // Built from settings_ as they stand at the call, so a test that changes the account must do
    // so before calling this.
    WebStorage Storage() const
    {
        WebStorage storage(settings_, {}, server_.FileServerAddress());
        storage.SetTimeout(5000);
        return storage;
    }

    LoopbackStorageServer server_{"kim", "secret"};
    WebServerSettings settings_;
};

TEST_F(WebStorageRoadTest, SaveListOpenChangeAndSaveAgain)
{
    const WebStorage storage = Storage();
    ASSERT_TRUE(TestWebLogin(settings_, {}, "kim", "secret", 5000).ok);
    const WebResult<std::vector<WebTabRecord>> tabs = storage.ListTabs(WebTabMode::Save);
    ASSERT_TRUE(tabs.ok) << tabs.message;

    OpenedDocument original(BuildSeedDocuments().at(1).bytes);
    ASSERT_EQ(original.result, 0);
    // The 1 is the share flag that the server must receive as "1"; the last field is the code of
    // the tab the map goes to.
    const WebFileInfo info{tw::ToAnsi(QStringLiteral("계획")), 1, "first", tabs.value[0].code};
    const WebResult<QString> saved = SaveMapToWeb(original.sheet, WriteThumbnail, storage, info, dir_.path(), UploadAndWait);
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(TempFiles(), QStringList{QStringLiteral("계획.cld")}); // the thumbnail went with the upload
    ASSERT_EQ(server_.Maps().size(), 1u);
    EXPECT_EQ(server_.Maps()[0].map, original.Saved());
    // JPEG data begins with the bytes FF D8, which shows that the thumbnail arrived as well as the
    // map.
    EXPECT_TRUE(server_.Maps()[0].thumbnail.startsWith("\xff\xd8"));
    EXPECT_EQ(server_.Maps()[0].share, "1");

    const WebResult<std::vector<WebFileRecord>> files = storage.ListFiles(tabs.value[0]);
    ASSERT_TRUE(files.ok) << files.message;
    ASSERT_EQ(files.value.size(), 1u);
    const WebResult<QString> fetched = FetchStoredMap(files.value[0], files.value[0].name, dir_.path(), DownloadAndWait);
    ASSERT_TRUE(fetched.ok) << fetched.message;
    // The save above left its own copy 계획.cld in Temp, so the download has to take the next free
    // name.
    EXPECT_EQ(fetched.value, TempFolder() + QStringLiteral("/계획_1.cld"));

    OpenedDocument opened(ReadAll(fetched.value));
    ASSERT_EQ(opened.result, 0);
    opened.document.infoStrings[DocumentFileData::AUTHOR] = "changed by the test";
    // The change is written to the fetched file because ResaveToWeb is given that path and no
    // sheet.
    ASSERT_TRUE(opened.sheet.SaveToFile(fetched.value, CMapSheet::SAVE_WHOLE_MAP));
    const WebOutcome resaved = ResaveToWeb(WriteThumbnail, storage, info, fetched.value, dir_.path(), UploadAndWait);
    ASSERT_TRUE(resaved.ok) << resaved.message;

    // Still one map: info carries the same name and tab as the first save, so the stored map is
    // replaced, although the local file is called 계획_1.
    ASSERT_EQ(server_.Maps().size(), 1u);
    EXPECT_EQ(server_.Maps()[0].map, ReadAll(fetched.value));
    EXPECT_TRUE(server_.Maps()[0].map.contains("changed by the test"));
    EXPECT_TRUE(server_.Maps()[0].thumbnail.startsWith("\xff\xd8"));
    EXPECT_EQ(TempFiles().size(), 2u); // the two local copies; no thumbnail is left
}

TEST_F(WebStorageRoadTest, ARefusedUploadLeavesNoLocalFile)
{
    settings_.password = "wrong";
    OpenedDocument original(BuildSeedDocuments().at(0).bytes);
    const WebFileInfo info{"plan", 0, "", "P1"};
    const WebResult<QString> saved = SaveMapToWeb(original.sheet, WriteThumbnail, Storage(), info, dir_.path(), UploadAndWait);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.message, "wrong account");
    EXPECT_TRUE(TempFiles().isEmpty());
    EXPECT_TRUE(server_.Maps().empty());

    // The account is still wrong here, so getting message 122 and not "wrong account" shows that
    // the failed thumbnail ended the save before the server's refusal could.
    const WebResult<QString> noThumbnail =
        SaveMapToWeb(original.sheet, [](const QString&) { return false; }, Storage(), info, dir_.path(), UploadAndWait);
    EXPECT_EQ(noThumbnail.message, Message(122));
    EXPECT_TRUE(TempFiles().isEmpty());
}

} // namespace
