/*
 * Checks the web storage client from its settings up to its requests. The first fixture works on
 * an ini file in a temporary folder and a fake keyring, and feeds reply texts straight to the
 * parsers. The second adds a loopback server and compares the posted bodies byte for byte, so the
 * order of the form fields counts as part of the protocol. Replies pass through two stages: a tag
 * in brackets decides between payload and message, then the payload is split into tab or file
 * records. Failures come back as a result with ok false and a message, which the tests compare as
 * well.
 */
#include "support/StorageServerSupport.h"
#include "WebTestSupport.h"
#include "support/FakeSecretStore.h"

#include "app/WebStorage.h"
#include "platform/PrivateProfile.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using webtest::Message;

class WebStorageTest : public webtest::WebMessagesTest {
protected:
    QString IniPath() const { return WebServerSettingsPath(dir_.path()); }
    // Writes one key in the section the settings are read from, so a test can set up the file
    // before loading it.
    void Set(const char* key, const std::string& value) const
    {
        ASSERT_TRUE(tw::WritePrivateProfileString(kWebServerSection, key, value, IniPath()));
    }
    // The raw bytes of the file, so that a search finds a text under whatever key it might stand.
    QByteArray IniBytes() const
    {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    FakeSecretStore keyring_{true};
};

TEST_F(WebStorageTest, SettingsFallBackToTheirDefaultsAndTakeThePasswordFromTheKeyringOnly)
{
    WebServerSettings settings;
    // No ini file has been written yet, so the values checked below are the built-in defaults.
    LoadWebServerSettings(settings, dir_.path(), keyring_);
    EXPECT_EQ(settings.loginUrl, "http://www.thoughtweaver.invalid/thoughtweavercokr/06_member");
    EXPECT_EQ(settings.fileExt, "asp");
    EXPECT_EQ(settings.userId, "");
    EXPECT_EQ(settings.password, "");
    EXPECT_EQ(keyring_.reads, 0); // no account, so no keyring prompt
    EXPECT_EQ(ReadFileServerAddress(dir_.path()), "http://www.thoughtweaver.invalid/thoughtweavercokr/04_data");
    EXPECT_EQ(ReadSignUpAddress(dir_.path()), "http://www.thoughtweaver.invalid/thoughtweavercokr/index.asp?page=join");
    // With no address set, the text is the message for the default site.
    EXPECT_EQ(ReadServerInfoText(dir_.path()), Message(140));

    Set("URL_Login", "http://member.example/m");
    Set("FileExt", "php");
    Set("ID", "kim");
    // A password in the file must be ignored: the value expected after the load is the one written
    // to the keyring below.
    Set("Password", "scrambled-by-an-older-copy");
    Set("URL_Map", "http://files.example/data/");
    keyring_.Write(QStringLiteral("Web Storage PW"), QStringLiteral("비밀"));
    LoadWebServerSettings(settings, dir_.path(), keyring_);
    EXPECT_EQ(settings.loginUrl, "http://member.example/m");
    EXPECT_EQ(settings.fileExt, "php");
    EXPECT_EQ(settings.userId, "kim");
    // The keyring holds Unicode text while the settings hold CP949 bytes, so the password is
    // converted on its way in.
    EXPECT_EQ(settings.password, tw::ToAnsi(QStringLiteral("비밀")));
    // A trailing '/' gives the same page addresses as none.
    EXPECT_EQ(PageAddress(ReadFileServerAddress(dir_.path()), "p_maptab", settings.fileExt),
              "http://files.example/data/p_maptab.php");
}

TEST_F(WebStorageTest, RememberingTheAccountKeepsThePasswordOutOfTheFile)
{
    WebServerSettings settings;
    // The account goes to three places: settings for the current run, the ini file for the user
    // ID, and the keyring for the password.
    ASSERT_TRUE(SaveWebAccount(settings, "kim", "p&ss+word", true, dir_.path(), keyring_));
    EXPECT_EQ(settings.userId, "kim");
    EXPECT_EQ(settings.password, "p&ss+word");
    EXPECT_TRUE(WebAccountRemembered(dir_.path()));
    // "missing" would come back if the key were absent. The empty result means the key is there
    // with no value.
    EXPECT_EQ(tw::GetPrivateProfileString(kWebServerSection, "Password", "missing", IniPath()), "");
    EXPECT_FALSE(IniBytes().contains("p&ss+word"));
    WebServerSettings loaded;
    // A fresh settings object shows that the password can be recovered from the keyring, not just
    // from the object that was saved.
    LoadWebServerSettings(loaded, dir_.path(), keyring_);
    EXPECT_EQ(loaded.password, "p&ss+word");

    // Without remembering, the account serves this run only.
    ASSERT_TRUE(SaveWebAccount(settings, "lee", "other", false, dir_.path(), keyring_));
    EXPECT_EQ(settings.userId, "lee");
    EXPECT_EQ(settings.password, "other");
    EXPECT_FALSE(WebAccountRemembered(dir_.path()));
    // Saving without remembering also removes the entry that the earlier save put into the
    // keyring; otherwise kim's password would stay there.
    EXPECT_FALSE(keyring_.Read(QStringLiteral("Web Storage PW")));
    LoadWebServerSettings(loaded, dir_.path(), keyring_);
    // The ID is gone from the file too, so the next load finds no account at all.
    EXPECT_EQ(loaded.userId, "");
    EXPECT_EQ(loaded.password, "");
}

TEST_F(WebStorageTest, FormValuesAreEncodedByteForByte)
{
    // These characters pass through unchanged.
    EXPECT_EQ(FormEncode("Az09-_.*"), "Az09-_.*");
    // A space turns into '+', so a real '+' has to become %2B or the server would read it as a
    // space. '&', '=' and '%' would otherwise break up the form.
    EXPECT_EQ(FormEncode("a&b+c d=e/%"), "a%26b%2Bc+d%3De%2F%25");
    // The two syllables are four bytes in CP949, B0 E8 C8 B9, and each byte is escaped by itself.
    // UTF-8 would give six.
    EXPECT_EQ(FormEncode(tw::ToAnsi(QStringLiteral("계획"))), "%B0%E8%C8%B9");
}

TEST_F(WebStorageTest, TaggedRepliesGiveThePayloadOrTheMessage)
{
    // The tag has to open the reply and be closed. After [ok] the rest is the payload, which may
    // be empty; after [fail] or [error] it is the message, which may be empty too. A reply without
    // a whole tag gives message 122.
    const struct {
        std::string reply;
        bool ok;
        std::string text; // payload or message
    } cases[] = {
        {"[ok]payload", true, "payload"},
        {"[ok]", true, ""},
        {"[fail]the tab is closed", false, "the tab is closed"},
        {"[error]", false, ""},
        {"", false, Message(122)},
        {"ok]", false, Message(122)},
        {"[ok", false, Message(122)},
        {"<html>", false, Message(122)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const WebResult<std::string> read = ReadTaggedReply(c.reply);
        EXPECT_EQ(read.ok, c.ok);
        // The text column is compared with the payload or the message, depending on the expected
        // outcome.
        EXPECT_EQ(c.ok ? read.value : read.message, c.text);
    }
}

TEST_F(WebStorageTest, OnlyAnExactOkPassesTheLoginTest)
{
    // Stricter than ReadTaggedReply: a line end after [ok] already fails the test, and [error]
    // passes its text on while [fail] is answered with message 122.
    const struct {
        std::string reply;
        bool ok;
        std::string message;
    } cases[] = {
        {"[ok]", true, ""},
        {"[ok]\r\n", false, Message(122)},
        {"[error]wrong password", false, "wrong password"},
        {"", false, Message(122)},
        {"[fail]x", false, Message(122)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const WebOutcome outcome = ReadLoginReply(c.reply);
        EXPECT_EQ(outcome.ok, c.ok);
        EXPECT_EQ(outcome.message, c.message);
    }
}

TEST_F(WebStorageTest, TabListsNeedTheirEndAndAtLeastOneRecord)
{
    // Commas part the fields, one '|' closes a record and "||" closes the list. The three bars at
    // the end are therefore the close of the Shared record, whose third field is empty, followed
    // by the end of the list.
    const WebResult<std::vector<WebTabRecord>> two = ParseTabList("Private,1,modify delete|Shared,2,|||");
    ASSERT_TRUE(two.ok);
    ASSERT_EQ(two.value.size(), 2u);
    EXPECT_EQ(two.value[0].caption, "Private");
    EXPECT_EQ(two.value[0].code, "1");
    EXPECT_TRUE(two.value[0].AllowsModify());
    EXPECT_TRUE(two.value[0].AllowsDelete());
    EXPECT_EQ(two.value[1].caption, "Shared");
    EXPECT_EQ(two.value[1].share, "");
    EXPECT_FALSE(two.value[1].AllowsModify());

    // One bar fewer leaves "Shared,2," without its own close before the "||", so just Private is
    // counted.
    EXPECT_EQ(ParseTabList("Private,1,modify delete|Shared,2,||").value.size(), 1u);
    // A proper end with no record before it is still a failure, unlike an empty file list.
    const WebResult<std::vector<WebTabRecord>> none = ParseTabList("||");
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, Message(122));
    const WebResult<std::vector<WebTabRecord>> open = ParseTabList("Private,1,x|");
    EXPECT_FALSE(open.ok);
    // Without the end mark the whole reply becomes the message, so a text sent by the server in
    // place of a list can reach the user.
    EXPECT_EQ(open.message, "Private,1,x|");
}

TEST_F(WebStorageTest, FileListsReadEightFieldsARecordAndMayBeEmpty)
{
    // This text stands between fields and the next one closes a record; the text in braces closes
    // the list. Eight fields need seven separators.
    const std::string f = ":t^h#&*e$@!:";
    const std::string end = "-t^h#&*e$@!-";
    const WebResult<std::vector<WebFileRecord>> list =
        ParseFileList("7" + f + "m7" + f + "http://s/files" + f + "계획" + f + "5120000" + f + "1" + f + "desc" + f +
                      "2026-12-01" + end + "8" + f + "m8" + f + "http://s/files" + f + "hidden" + f + "1" + f + "2" + f +
                      "" + f + "2026-12-02" + end + "{t^h#&*e$@!}");
    ASSERT_TRUE(list.ok);
    ASSERT_EQ(list.value.size(), 2u);
    const WebFileRecord& first = list.value[0];
    EXPECT_EQ(first.idx, "7");
    EXPECT_EQ(first.storedName, "m7");
    EXPECT_EQ(first.folderAddress, "http://s/files");
    EXPECT_EQ(first.name, "계획");
    EXPECT_EQ(first.size, "5120000");
    // The sixth field decides this: "1" makes the file public. The second record has "2" there and
    // is parsed like the first, but does not count as listed.
    EXPECT_TRUE(first.IsPublic());
    EXPECT_EQ(first.description, "desc");
    EXPECT_EQ(first.date, "2026-12-01");
    EXPECT_FALSE(list.value[1].IsListed());
    // The address is made of the folder, the stored name and .cld; the name shown to the user, 계획,
    // plays no part in it.
    EXPECT_EQ(WebStorage::DownloadAddress(first), "http://s/files/m7.cld");

    // A folder without files is a normal answer, so the end mark alone succeeds with no records.
    const WebResult<std::vector<WebFileRecord>> empty = ParseFileList("{t^h#&*e$@!}");
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.value.empty());
    // A reply that breaks off before the end mark fails and is handed back whole, as with the
    // tabs.
    const WebResult<std::vector<WebFileRecord>> cut = ParseFileList("7" + f + "m7");
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.message, "7" + f + "m7");
}

// The requests of the protocol against the loopback storage.
class WebRequestsTest : public WebStorageTest {
protected:
    // The password holds '&', '+' and a space, so each body below that carries it also proves its
    // encoding: p&ss+w rd goes out as p%26ss%2Bw+rd.
    WebRequestsTest()
    {
        settings_.userId = "kim";
        settings_.password = "p&ss+w rd";
        settings_.fileExt = "asp";
        settings_.loginUrl = server_.LoginAddress();
        settings_.clientIdentifier = "C-1";
    }
    // Takes the account from settings_ at the time of the call. The empty second argument means
    // that no proxy is used.
    WebStorage Storage() const
    {
        WebStorage storage(settings_, {}, server_.FileServerAddress());
        storage.SetTimeout(5000);
        return storage;
    }
    // Needs at least one request to have arrived, since back() on an empty list is undefined.
    QByteArray LastBody() const { return server_.Http().Requests().back().body; }

    LoopbackStorageServer server_{"kim", "p&ss+w rd"};
    WebServerSettings settings_;
};

TEST_F(WebRequestsTest, EachRequestPostsItsFormToItsPage)
{
    // The map sits in tab P1 with the stored name m1. The modify and delete requests below name it
    // by idx=1.
    server_.AddMap({"", "P1", "m1", "plan", "0", "old", "map", "jpg"});
    const WebStorage storage = Storage();

    const WebResult<std::vector<WebTabRecord>> tabs = storage.ListTabs(WebTabMode::Open);
    ASSERT_TRUE(tabs.ok) << tabs.message;
    EXPECT_EQ(server_.Http().Requests().back().target, "/data/p_maptab.asp");
    // The clientIdentifier setting travels as regnum. The mode comes last, which lets the Save
    // request be checked by its ending alone.
    EXPECT_EQ(LastBody(), "code=twtabinfo&id=kim&pwd=p%26ss%2Bw+rd&regnum=C-1&mode=open");
    ASSERT_TRUE(storage.ListTabs(WebTabMode::Save).ok);
    EXPECT_TRUE(LastBody().endsWith("&mode=save"));

    const WebResult<std::vector<WebFileRecord>> files = storage.ListFiles(tabs.value[0]);
    ASSERT_TRUE(files.ok) << files.message;
    // The tab record goes back to the server: its code as tab and its rights text as share.
    EXPECT_EQ(LastBody(), "code=twmapdownload&id=kim&pwd=p%26ss%2Bw+rd&regnum=C-1&tab=P1&share=modify+delete");
    ASSERT_EQ(files.value.size(), 1u);
    EXPECT_EQ(files.value[0].name, "plan");

    // The true is posted as share=1. The server's copy is checked afterwards, so both the encoding
    // and the decoding of "a&b" are covered.
    ASSERT_TRUE(storage.ModifyFile(files.value[0], "new plan", true, "a&b").ok);
    EXPECT_EQ(LastBody(), "code=twmapmodify&id=kim&pwd=p%26ss%2Bw+rd&idx=1&filename=new+plan&share=1&contents=a%26b&regnum=C-1");
    EXPECT_EQ(server_.Maps()[0].name, "new plan");
    EXPECT_EQ(server_.Maps()[0].description, "a&b");

    ASSERT_TRUE(storage.DeleteFile(files.value[0]).ok);
    EXPECT_EQ(LastBody(), "code=twmapdelete&id=kim&pwd=p%26ss%2Bw+rd&idx=1&regnum=C-1");
    EXPECT_TRUE(server_.Maps().empty());
    // The record in hand outlives the map on the server, so a second delete is sent and refused
    // with the server's own message.
    const WebOutcome gone = storage.DeleteFile(files.value[0]);
    EXPECT_FALSE(gone.ok);
    EXPECT_EQ(gone.message, "no such map");
}

TEST_F(WebRequestsTest, TheLoginTestSendsTheTypedAccount)
{
    // The account comes from the arguments, while the page address, the extension and regnum come
    // from settings_.
    EXPECT_TRUE(TestWebLogin(settings_, {}, "kim", "p&ss+w rd", 5000).ok);
    EXPECT_EQ(server_.Http().Requests().back().target, "/member/p_checkmember.asp");
    EXPECT_EQ(LastBody(), "code=twlogin&userid=kim&userpwd=p%26ss%2Bw+rd&regnum=C-1");
    // settings_ still holds the right password, so this refusal shows that the typed one was sent.
    const WebOutcome refused = TestWebLogin(settings_, {}, "kim", "guess", 5000);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "wrong account");
}

TEST_F(WebRequestsTest, ARefusedOrMissingReplyGivesItsMessage)
{
    // Must come before Storage(), which reads settings_ when it is called.
    settings_.password = "wrong";
    const WebResult<std::vector<WebTabRecord>> refused = Storage().ListTabs(WebTabMode::Open);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message, "wrong account");

    // No test server listens on this port, so there is no reply to read a message from and the
    // general text 122 takes its place.
    WebStorage nowhere(settings_, {}, "http://127.0.0.1:1/data");
    nowhere.SetTimeout(2000);
    const WebResult<std::vector<WebTabRecord>> none = nowhere.ListTabs(WebTabMode::Open);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, Message(122));
}

TEST_F(WebRequestsTest, RequestsGoThroughTheProxyWhenOneIsSet)
{
    // The storage server answers absolute addresses as well, so it can stand for the proxy.
    LoopbackHttpServer proxy([&](const ReceivedRequest& request) {
        // A proxy gets the full address in the request line, where the storage server itself saw
        // just "/data/p_maptab.asp".
        EXPECT_EQ(request.target.toStdString(), "http://storage.invalid/data/p_maptab.asp");
        // One record with an empty third field, then the end of the list, behind the [ok] tag.
        return MakeReply("[ok]Only,O1,|||");
    });
    // The .invalid host name cannot be resolved, so the request can succeed just by going to the
    // proxy's address.
    WebStorage storage(settings_, {"127.0.0.1", std::to_string(proxy.Port()), "", "", 1}, "http://storage.invalid/data");
    storage.SetTimeout(5000);
    const WebResult<std::vector<WebTabRecord>> tabs = storage.ListTabs(WebTabMode::Open);
    ASSERT_TRUE(tabs.ok) << tabs.message;
    EXPECT_EQ(tabs.value[0].caption, "Only");
    EXPECT_EQ(proxy.Requests().size(), 1u);
}

} // namespace
