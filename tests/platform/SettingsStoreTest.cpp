/*
 * Checks the typed settings store, the registry key class and the user settings built on them, all
 * backed by one file per root. The fixture points both roots at a temporary folder before each
 * test and resets them afterwards, because the root folder is state shared by the whole process.
 * Tests write through one object and often read back through another, or inspect the file itself,
 * to show that values really reach the disk. The proxy tests add a fake secret store, so that what
 * goes to the keyring can be told apart from what goes to the file.
 */
#include "platform/RegistryKey.h"
#include "platform/RegistryValueStore.h"
#include "platform/UserSettings.h"
#include "support/FakeSecretStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using tw::RegistryRoot;

// Both roots live in a temporary folder for the test; the real settings are never touched.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tw::SetRegistryRootFolder(RegistryRoot::Machine, dir_.path() + QStringLiteral("/machine"));
        tw::SetRegistryRootFolder(RegistryRoot::User, dir_.path() + QStringLiteral("/user"));
    }
    // Runs before dir_ is destroyed and its folder removed, so no later test in this process is
    // left with a root that points to a deleted folder.
    void TearDown() override
    {
        tw::SetRegistryRootFolder(RegistryRoot::Machine, {});
        tw::SetRegistryRootFolder(RegistryRoot::User, {});
    }

    QTemporaryDir dir_;
    // Constructed before SetUp has run, so the store must find the root's folder when it is used
    // and not when it is created.
    tw::CRegistryValueStore store_{RegistryRoot::User};
};

TEST_F(SettingsStoreTest, ReadsSucceedOnlyForTheMatchingType)
{
    ASSERT_TRUE(store_.WriteString("Software\\Thoughtweaver", "StartTip", "5"));
    ASSERT_TRUE(store_.WriteDword("Software\\Thoughtweaver", "Count", 0x01020304));
    const unsigned char bytes[] = {1, 2, 3};
    ASSERT_TRUE(store_.WriteBinary("Software\\Thoughtweaver", "Blob", bytes, 3));

    uint32_t dword = 7;
    // StartTip holds the text 5, but a string is not converted to a number: the read fails and the
    // output keeps its earlier 7.
    EXPECT_FALSE(store_.ReadDword("Software\\Thoughtweaver", "StartTip", dword));
    EXPECT_EQ(dword, 7u);
    EXPECT_TRUE(store_.ReadDword("Software\\Thoughtweaver", "Count", dword));
    EXPECT_EQ(dword, 0x01020304u);

    std::string text = "unchanged";
    // Neither a number nor raw bytes are turned into text, and the output stays unchanged after
    // both failures.
    EXPECT_FALSE(store_.ReadString("Software\\Thoughtweaver", "Count", text));
    EXPECT_FALSE(store_.ReadString("Software\\Thoughtweaver", "Blob", text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(store_.ReadString("Software\\Thoughtweaver", "StartTip", text));
    EXPECT_EQ(text, "5");

    unsigned char out[4] = {9, 9, 9, 9};
    EXPECT_FALSE(store_.ReadBinary("Software\\Thoughtweaver", "StartTip", out, 4));
    EXPECT_FALSE(store_.ReadBinary("Software\\Thoughtweaver", "Missing", out, 4));
    EXPECT_EQ(out[0], 9);
}

TEST_F(SettingsStoreTest, BinaryValuesRoundTripAndRefuseSmallBuffers)
{
    const unsigned char margin[16] = {0xDC, 0x05, 0, 0, 0xDC, 0x05, 0, 0, 0xFF, 0, 0x80, 0x7F, 1, 2, 3, 4};
    ASSERT_TRUE(store_.WriteBinary("Software\\Thoughtweaver\\Print", "Margin", margin, 16));
    unsigned char read[16] = {};
    ASSERT_TRUE(store_.ReadBinary("Software\\Thoughtweaver\\Print", "Margin", read, 16));
    EXPECT_EQ(0, memcmp(read, margin, 16));

    unsigned char small[8] = {};
    // The value has 16 bytes and the buffer 8. The read is refused as a whole rather than filling
    // the buffer with the first half.
    EXPECT_FALSE(store_.ReadBinary("Software\\Thoughtweaver\\Print", "Margin", small, 8));
    EXPECT_EQ(small[0], 0); // nothing copied

    // Kept in the root's file: a new store (as after a restart) reads the same bytes.
    tw::CRegistryValueStore later(RegistryRoot::User);
    unsigned char again[16] = {};
    // Key and value names differ in case from those written, and must still find the same value.
    ASSERT_TRUE(later.ReadBinary("software\\THOUGHTWEAVER\\print", "margin", again, 16));
    EXPECT_EQ(0, memcmp(again, margin, 16));
}

TEST_F(SettingsStoreTest, DeleteWithoutValueNameRemovesTheWholeTree)
{
    // Builds branches of different depth below A, plus a sibling key that the tree deletion must
    // not touch.
    ASSERT_TRUE(store_.WriteString("A\\B\\C", "x", "1"));
    ASSERT_TRUE(store_.WriteString("A\\B\\D\\E", "y", "2"));
    ASSERT_TRUE(store_.WriteString("A\\F", "z", "3"));
    ASSERT_TRUE(store_.WriteString("Other", "keep", "4"));

    // With a value name only that value goes, and a second attempt reports failure because nothing
    // is left to delete.
    EXPECT_TRUE(store_.Delete("A\\B\\C", "x"));
    std::string text;
    EXPECT_FALSE(store_.ReadString("A\\B\\C", "x", text));
    EXPECT_FALSE(store_.Delete("A\\B\\C", "x")); // already gone

    // Without a value name the key goes together with its subkeys, here B, C, D, E and F, although
    // A itself has no values.
    EXPECT_TRUE(store_.Delete("A"));
    EXPECT_FALSE(tw::registry::KeyExists(RegistryRoot::User, "A"));
    EXPECT_TRUE(store_.ReadString("Other", "keep", text));
    EXPECT_EQ(text, "4");
    EXPECT_FALSE(store_.Delete("A")); // a missing key fails
}

TEST_F(SettingsStoreTest, RootsAreSeparateAndSwitchable)
{
    tw::CRegistryValueStore machine(RegistryRoot::Machine);
    ASSERT_TRUE(machine.WriteString("Software\\Thoughtweaver", "Dir", "/opt/thoughtweaver/"));
    std::string dir;
    EXPECT_FALSE(store_.ReadString("Software\\Thoughtweaver", "Dir", dir));
    // SetRoot returns the root used until then, which lets a caller switch for a while and restore
    // it. The same read fails before the switch and succeeds after it.
    EXPECT_EQ(store_.SetRoot(RegistryRoot::Machine), RegistryRoot::User);
    EXPECT_TRUE(store_.ReadString("Software\\Thoughtweaver", "Dir", dir));
    EXPECT_EQ(dir, "/opt/thoughtweaver/");
}

TEST_F(SettingsStoreTest, SettingsFilesArePrivate)
{
    ASSERT_TRUE(store_.WriteString("Software\\Thoughtweaver", "Language", "tweavekor.dll"));
    const QFile::Permissions permissions = QFile::permissions(tw::RegistryRootFile(RegistryRoot::User));
    // No bit for group or others may be set, for reading or for writing.
    EXPECT_EQ(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);
    EXPECT_TRUE(permissions & QFile::ReadOwner);
}

TEST_F(SettingsStoreTest, DamagedFileIsNeitherReadNorOverwritten)
{
    ASSERT_TRUE(store_.WriteString("Software\\Thoughtweaver", "Language", "tweavekor.dll"));
    QFile file(tw::RegistryRootFile(RegistryRoot::User));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Cuts the file off in the middle of its JSON, so it can no longer be parsed.
    file.write("{\"keys\": [ broken");
    file.close();
    std::string text;
    EXPECT_FALSE(store_.ReadString("Software\\Thoughtweaver", "Language", text));
    // The write has to fail: treating the damaged file as empty would replace all the settings in
    // it with this single value. The comparison below shows that the bytes are still there.
    EXPECT_FALSE(store_.WriteString("Software\\Thoughtweaver", "Language", "x"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("{\"keys\": [ broken"));
}

TEST_F(SettingsStoreTest, RegistryKeyCreatesOpensAndLimitsStrings)
{
    uint32_t disposition = 0;
    tw::CRegistryKey key;
    // Open creates a missing key and reports through disposition whether it did so.
    ASSERT_EQ(key.Open(RegistryRoot::User, "Software\\Thoughtweaver\\Proxy", &disposition), tw::REG_OK);
    EXPECT_EQ(disposition, tw::REG_CREATED_NEW_KEY);
    EXPECT_TRUE(tw::registry::KeyExists(RegistryRoot::User, "Software\\Thoughtweaver\\Proxy"));

    // The limit when reading is 200 bytes including the closing zero: 199 characters need exactly
    // 200 and fit, while 200 characters need 201.
    const std::string fits(199, 'a');
    const std::string tooLong(200, 'b');
    EXPECT_EQ(key.SetString("fits", fits), tw::REG_OK);
    // The limit does not apply to writing, so a long string is stored and only GetString refuses
    // it, leaving the output text alone.
    EXPECT_EQ(key.SetString("long", tooLong), tw::REG_OK);
    std::string text = "before";
    EXPECT_EQ(key.GetString("fits", text), tw::REG_OK);
    EXPECT_EQ(text, fits);
    text = "before";
    EXPECT_EQ(key.GetString("long", text), tw::REG_ERROR_MORE_DATA);
    EXPECT_EQ(text, "before");
    EXPECT_EQ(key.GetString("missing", text), tw::REG_ERROR_NOT_FOUND);

    // size goes in as the room in the buffer and comes out as the room needed: 199 characters and
    // a zero make 200.
    uint32_t size = 2;
    char raw[2];
    EXPECT_EQ(key.GetRaw("fits", raw, size), tw::REG_ERROR_MORE_DATA);
    EXPECT_EQ(size, 200u);
    key.Close();
    // A closed key refuses writes instead of opening itself again.
    EXPECT_EQ(key.SetString("after", "x"), tw::REG_ERROR_ACCESS_DENIED);

    tw::CRegistryKey again;
    // Opened by a name in other case, the key is the existing one, so disposition changes from
    // created to opened.
    ASSERT_EQ(again.Open(RegistryRoot::User, "SOFTWARE\\thoughtweaver\\proxy", &disposition), tw::REG_OK);
    EXPECT_EQ(disposition, tw::REG_OPENED_EXISTING_KEY);
}

// The flag selects one of two independent entries. What was saved comes back in full, file name
// included, and an entry never saved reads as empty text.
TEST_F(SettingsStoreTest, LastFolderPerDialog)
{
    EXPECT_EQ(tw::LoadLastFolder(false), "");
    tw::SaveLastFolder(false, "/home/user/maps/plan.cld");
    tw::SaveLastFolder(true, "/home/user/in/open.cld");
    EXPECT_EQ(tw::LoadLastFolder(false), "/home/user/maps/plan.cld");
    EXPECT_EQ(tw::LoadLastFolder(true), "/home/user/in/open.cld");
}

TEST_F(SettingsStoreTest, ProxyPasswordGoesToTheKeyringNeverToTheFile)
{
    FakeSecretStore keyring(true);
    const tw::ProxySettings saved{"proxy.example", "8080", "kim", "pa ss", 1};
    tw::SaveProxySettings(saved, keyring);

    // Starts as x so that the empty text compared below can only have come from the stored value:
    // the entry is present but holds no password.
    std::string storedPassword = "x";
    tw::CRegistryValueStore store(RegistryRoot::User);
    ASSERT_TRUE(store.ReadString("Software\\Thoughtweaver\\Proxy", "Proxy PW", storedPassword));
    EXPECT_EQ(storedPassword, "");
    QFile file(tw::RegistryRootFile(RegistryRoot::User));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    EXPECT_FALSE(contents.contains("pa ss"));
    // Base64 is searched for as well, since an encoded password would slip past the search for the
    // plain text.
    EXPECT_FALSE(contents.contains(QByteArray("pa ss").toBase64()));

    tw::ProxySettings loaded;
    // The password returns from the keyring although the file has none, and the other fields come
    // from the file.
    tw::LoadProxySettings(loaded, keyring);
    EXPECT_EQ(loaded.server, "proxy.example");
    EXPECT_EQ(loaded.port, "8080");
    EXPECT_EQ(loaded.userId, "kim");
    EXPECT_EQ(loaded.password, "pa ss");
    EXPECT_EQ(loaded.useProxy, 1u);
    unsigned char flag[4] = {};
    // The flag is stored as a four-byte binary value and not as a number, so it has to be read
    // with ReadBinary; its first byte holds the 1.
    ASSERT_TRUE(store.ReadBinary("Software\\Thoughtweaver\\Proxy", "Use Proxy Server", flag, 4));
    EXPECT_EQ(flag[0], 1);
}

TEST_F(SettingsStoreTest, WithoutKeyringThePasswordIsNotKept)
{
    FakeSecretStore none(false);
    // With no keyring available, the remaining fields are still saved and only the password is
    // dropped.
    tw::SaveProxySettings({"proxy.example", "3128", "lee", "secret", 0}, none);
    tw::ProxySettings loaded;
    tw::LoadProxySettings(loaded, none);
    EXPECT_EQ(loaded.server, "proxy.example");
    EXPECT_EQ(loaded.password, "");
    EXPECT_EQ(loaded.useProxy, 0u);
    QFile file(tw::RegistryRootFile(RegistryRoot::User));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains(QByteArray("secret").toBase64()));
}

TEST_F(SettingsStoreTest, MissingProxyKeyChangesNothing)
{
    FakeSecretStore keyring(true);
    // Every field is filled beforehand, so any overwriting by the load would show.
    tw::ProxySettings settings{"kept", "1", "id", "pw", 1};
    tw::LoadProxySettings(settings, keyring);
    EXPECT_EQ(settings.server, "kept");
    EXPECT_EQ(settings.useProxy, 1u);
    // Loading must not create the key as a side effect of looking for it.
    EXPECT_FALSE(tw::registry::KeyExists(RegistryRoot::User, "Software\\Thoughtweaver\\Proxy"));
}

} // namespace
