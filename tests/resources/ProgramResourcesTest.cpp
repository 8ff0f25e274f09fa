/*
 * Compares the resource table built into the program with the staged language module, and checks
 * which of the two answers a lookup. The first fixture opens both side by side without installing
 * either, so every difference found comes from the data itself. The second installs the program's
 * table and a copied module through process-wide calls, so its tests follow the order of loading
 * and unloading, and TearDown must undo both. Menus are compared by flattening their trees into
 * lists, and key tables entry by entry.
 */
#include "app/ProgramResources.h"
#include "platform/DialogBuilder.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <set>
#include <gtest/gtest.h>

namespace {

const QString kSocketText = QStringLiteral("Windows 소켓을 초기화하지 못했습니다.");

// TW_STAGE_DIR wins when it is set; otherwise the path is taken relative to the folder of the test
// executable, not the working directory.
QString StagedModule()
{
    const QString stage = qEnvironmentVariable("TW_STAGE_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/../stage"));
    return stage + QStringLiteral("/Languages/") + tw::ModuleFileName("tweavekor.dll");
}

// Works for each kind of entry that has an id. A set drops order and duplicates, so a comparison
// shows which ids exist but not how often or in what order; with a count of 0 the pointer is never
// read.
template <typename T>
std::set<uint32_t> Ids(const T* entries, uint32_t count)
{
    std::set<uint32_t> ids;
    for (uint32_t i = 0; i < count; ++i)
        ids.insert(entries[i].id);
    return ids;
}

// The level keeps the nesting that flattening would lose, and the defaulted comparison lets whole
// vectors be compared with one check.
struct FlatItem {
    int level;
    uint32_t command;
    QString caption;
    bool operator==(const FlatItem&) const = default;
};

// Walks the tree depth first, each node before its children, so a popup at level 0 is followed
// directly by its items at level 1. A separator gets the caption "-" whatever its own caption
// holds, which keeps it visible in the list.
void Flatten(const std::vector<tw::MenuNode>& nodes, int level, std::vector<FlatItem>& out)
{
    for (const tw::MenuNode& node : nodes) {
        out.push_back({level, node.command, node.separator ? QStringLiteral("-") : node.caption});
        Flatten(node.children, level + 1, out);
    }
}

std::vector<FlatItem> Flat(const std::vector<tw::MenuNode>& menu)
{
    std::vector<FlatItem> items;
    Flatten(menu, 0, items);
    return items;
}

// Entries with command 0, such as separators, are left out, so the result can be matched against
// the commands of accelerator keys.
std::set<uint32_t> Commands(const std::vector<tw::MenuNode>& menu)
{
    std::set<uint32_t> commands;
    for (const FlatItem& item : Flat(menu))
        if (item.command != 0)
            commands.insert(item.command);
    return commands;
}

// Order counts here, and the four-iterator form of std::equal returns false for tables of
// different length instead of reading past the shorter one.
bool SameKeys(const std::vector<tw::Accelerator>& a, const std::vector<tw::Accelerator>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const tw::Accelerator& x, const tw::Accelerator& y) {
        return x.keys == y.keys && x.command == y.command;
    });
}

bool HasKey(const std::vector<tw::Accelerator>& keys, QKeyCombination combination, uint32_t command)
{
    return std::any_of(keys.begin(), keys.end(),
                       [&](const tw::Accelerator& k) { return k.keys == combination && k.command == command; });
}

// The program's own table beside a separately opened copy of the module, neither of them in use.
class ProgramResourcesTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the module
    // pointer without checking it again. Open reports its reason through the error string, which
    // is printed with the failure.
    void SetUp() override
    {
        own_ = tw::ResourceModule::FromTables(ProgramResourceTables());
        QString error;
        module_ = tw::ResourceModule::Open(StagedModule(), &error);
        ASSERT_NE(module_, nullptr) << error.toStdString();
    }

    std::unique_ptr<tw::ResourceModule> own_;
    std::unique_ptr<tw::ResourceModule> module_;
};

TEST_F(ProgramResourcesTest, HoldsExactlyTheProgramsOwnIds)
{
    const TwResourceModule& t = ProgramResourceTables();
    EXPECT_EQ(t.abiVersion, TW_RESOURCE_ABI_VERSION);
    EXPECT_EQ(Ids(t.strings, t.stringCount), (std::set<uint32_t>{100, 102, 104, 128, 129, 57344}));
    EXPECT_EQ(Ids(t.menus, t.menuCount), (std::set<uint32_t>{128, 129, 223, 224, 225}));
    EXPECT_EQ(Ids(t.accelerators, t.acceleratorCount), (std::set<uint32_t>{128, 223, 224, 225}));
    ASSERT_EQ(t.imageCount, 2u);
    for (uint32_t i = 0; i < t.imageCount; ++i)
        EXPECT_EQ(t.images[i].kind, uint32_t(TwImageIcon));
    EXPECT_EQ(Ids(t.images, t.imageCount), (std::set<uint32_t>{128, 129}));
    // The about box by number and the save-to-web dialog by name, nothing else.
    ASSERT_EQ(t.dialogCount, 2u);
    // One dialog is keyed by number and the other by name, so the two lookups together account for
    // the two entries counted above.
    EXPECT_NE(own_->Dialog(100), nullptr);
    EXPECT_NE(own_->Dialog("IDD_PTWEBSAVE"), nullptr);
    EXPECT_EQ(t.toolBarCount, 0u);
    EXPECT_EQ(t.dialogInitCount, 0u);
    EXPECT_EQ(t.commandImageCount, 0u);
    ASSERT_NE(t.version, nullptr);
    // String lookup relies on ascending ids.
    EXPECT_TRUE(std::is_sorted(t.strings, t.strings + t.stringCount,
                               [](const TwStringEntry& a, const TwStringEntry& b) { return a.id < b.id; }));
}

TEST_F(ProgramResourcesTest, StringsAreTheModulesSaveTheProgramsOwn104)
{
    // Id 104 exists on both sides with different texts, which makes it the probe for telling the
    // sources apart in the lookup tests further down.
    EXPECT_EQ(own_->String(104), kSocketText);
    EXPECT_EQ(module_->String(104), QStringLiteral("노드,스타일"));
    for (uint32_t id : {100u, 102u, 128u, 129u, 57344u}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(own_->String(id).has_value());
        EXPECT_EQ(own_->String(id), module_->String(id));
    }
    EXPECT_EQ(own_->String(128), QStringLiteral("Thoughtweaver"));
    EXPECT_EQ(own_->String(129), QStringLiteral("Thoughtweaver\nThoughtweaver\nThoughtweaver\nThoughtweaver Files(*.cld)\n"
                                                ".cld\nThoughtweaver.Document\nThoughtweaver Document"));
    // Id 61603 has a text in the module, so finding nothing here shows that the program's table
    // answers only for itself.
    EXPECT_FALSE(own_->String(101).has_value());
    EXPECT_FALSE(own_->String(61603).has_value());
}

TEST_F(ProgramResourcesTest, MenusFrameKeysDialogsAndIconsAreTheModules)
{
    for (uint32_t id : {128u, 129u, 223u, 224u, 225u}) {
        SCOPED_TRACE(id);
        // An empty menu is ruled out first, since two missing menus would also compare equal.
        const std::vector<FlatItem> items = Flat(own_->Menu(id));
        EXPECT_FALSE(items.empty());
        EXPECT_EQ(items, Flat(module_->Menu(id)));
    }
    // Only 128 and 223 are compared. The module has no keys under 224, as the lookup tests show,
    // so the tables for 224 and 225 are checked against the main frame's keys instead.
    for (uint32_t id : {128u, 223u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(own_->Accelerators(id).empty());
        EXPECT_TRUE(SameKeys(own_->Accelerators(id), module_->Accelerators(id)));
    }

    const TwDialog* about = own_->Dialog(100);
    const TwDialog* moduleAbout = module_->Dialog(100);
    ASSERT_TRUE(about && moduleAbout);
    EXPECT_STREQ(about->caption, "Thoughtweaver 정보");
    EXPECT_STREQ(about->caption, moduleAbout->caption);
    // Equal counts must be certain before the loop, because one index runs over both control
    // arrays.
    ASSERT_EQ(about->controlCount, moduleAbout->controlCount);
    for (uint32_t i = 0; i < about->controlCount; ++i) {
        EXPECT_EQ(about->controls[i].id, moduleAbout->controls[i].id);
        EXPECT_EQ(about->controls[i].kind, moduleAbout->controls[i].kind);
    }
    // The same dialog is held under a name here and under number 30754 in the module, so asking
    // the program's table for that number must give null.
    const TwDialog* webSave = own_->Dialog("IDD_PTWEBSAVE");
    const TwDialog* moduleWebSave = module_->Dialog(30754);
    ASSERT_TRUE(webSave && moduleWebSave);
    EXPECT_STREQ(webSave->caption, "웹 파일 저장");
    EXPECT_STREQ(webSave->caption, moduleWebSave->caption);
    EXPECT_EQ(webSave->controlCount, moduleWebSave->controlCount);
    EXPECT_EQ(own_->Dialog(30754), nullptr);

    for (uint32_t id : {128u, 129u}) {
        SCOPED_TRACE(id);
        const QImage icon = own_->Image(TwImageIcon, id);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon, module_->Image(TwImageIcon, id));
    }
    // Guards against a lookup that ignores the id and returns one icon for both.
    EXPECT_NE(own_->Image(TwImageIcon, 128), own_->Image(TwImageIcon, 129));
    EXPECT_FALSE(own_->Cursor(131).has_value());
    EXPECT_FALSE(own_->ToolBar(128).has_value());
}

TEST_F(ProgramResourcesTest, ServerFrameKeysAreTheMainFrameKeysTheirMenusOffer)
{
    // The expected keys are worked out, not listed: the main frame's table is filtered down to the
    // commands that the server menu offers. std::copy_if keeps the order, which SameKeys needs. A
    // change to a menu or to the main frame's keys therefore calls for a matching change in tables
    // 224 and 225.
    const std::vector<tw::Accelerator> mainFrame = own_->Accelerators(128);
    for (uint32_t id : {224u, 225u}) {
        SCOPED_TRACE(id);
        const std::set<uint32_t> offered = Commands(own_->Menu(id));
        std::vector<tw::Accelerator> expected;
        std::copy_if(mainFrame.begin(), mainFrame.end(), std::back_inserter(expected),
                     [&offered](const tw::Accelerator& key) { return offered.count(key.command) != 0; });
        const std::vector<tw::Accelerator> keys = own_->Accelerators(id);
        // These bounds keep the comparison from passing trivially: at least one key must survive
        // the filter, and at least one must be dropped.
        EXPECT_FALSE(keys.empty());
        EXPECT_LT(keys.size(), mainFrame.size());
        EXPECT_TRUE(SameKeys(keys, expected));
    }
    // The in-place menus have no File menu; the embedded frame has one.
    const QKeyCombination ctrlN(Qt::ControlModifier, Qt::Key_N);
    const QKeyCombination ctrlZ(Qt::ControlModifier, Qt::Key_Z);
    EXPECT_FALSE(HasKey(own_->Accelerators(224), ctrlN, 33261));
    EXPECT_TRUE(HasKey(own_->Accelerators(225), ctrlN, 33261));
    // Ctrl+Z must be in both tables, so the missing Ctrl+N above comes from the menu's content and
    // not from an empty table.
    EXPECT_TRUE(HasKey(own_->Accelerators(224), ctrlZ, 57643));
    EXPECT_TRUE(HasKey(own_->Accelerators(225), ctrlZ, 57643));
}

TEST_F(ProgramResourcesTest, VersionBlockIsTheProductsForTheProgramFile)
{
    const TwVersionInfo& own = own_->Version();
    const TwVersionInfo& module = module_->Version();
    // Both versions have four parts, and all four must agree between program and module.
    EXPECT_TRUE(std::equal(own.fileVersion, own.fileVersion + 4, module.fileVersion));
    EXPECT_TRUE(std::equal(own.productVersion, own.productVersion + 4, module.productVersion));
    EXPECT_EQ(own.fileVersion[0], 2007);
    EXPECT_EQ(own.languageId, 1042);
    EXPECT_EQ(own.codePage, 949);
    EXPECT_STREQ(own.productName, "Thoughtweaver 2007");
    EXPECT_STREQ(own.companyName, module.companyName);
    // The file name is where the two blocks must differ, each naming its own binary.
    EXPECT_STREQ(own.originalFileName, "tweave.exe");
    EXPECT_STREQ(module.originalFileName, "tweavekor.dll");
}

// Which resources are in use as the module comes and goes.
class ResourceLookupOrder : public ::testing::Test {
protected:
    // Installs the program's table and puts a copy of the module in a temporary folder, but does
    // not load it: each test decides when that happens. Working on a copy lets a test delete the
    // module without touching the staged one.
    void SetUp() override
    {
        tw::UseProgramResources(&ProgramResourceTables());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Languages")));
        path_ = dir_.path() + QStringLiteral("/Languages/") + tw::ModuleFileName("tweavekor.dll");
        ASSERT_TRUE(QFile::copy(StagedModule(), path_));
    }
    // The resources in use are process-wide, so both sources are withdrawn here or the next test
    // would start with them. This also runs before the temporary folder is destroyed, so the
    // module is unloaded before its file is removed.
    void TearDown() override
    {
        tw::UnloadResourceModule();
        tw::UseProgramResources(nullptr);
    }

    QTemporaryDir dir_;
    QString path_;
};

TEST_F(ResourceLookupOrder, BeforeTheModuleTheProgramsOwnResourcesServe)
{
    ASSERT_NE(tw::ProgramResources(), nullptr);
    EXPECT_EQ(tw::CurrentResourceModule(), nullptr);
    EXPECT_EQ(tw::ResourcesInUse(), tw::ProgramResources());
    // The table was built from memory, so it has no file path.
    EXPECT_TRUE(tw::ResourcesInUse()->FilePath().isEmpty());
    EXPECT_EQ(tw::LoadResourceString(104), kSocketText);
    EXPECT_EQ(tw::LoadResourceString(57344), QStringLiteral("Thoughtweaver"));
    EXPECT_FALSE(tw::LoadResourceString(61603).has_value());
    const std::vector<tw::MenuNode> menu = tw::ResourcesInUse()->Menu(128);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.front().caption, QStringLiteral("파일(&F)"));
    std::unique_ptr<QDialog> about = tw::BuildDialog(100);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Thoughtweaver 정보"));
    // Dialog 135 is held by the module alone, as the next test shows, so building it now must give
    // null.
    EXPECT_EQ(tw::BuildDialog(135), nullptr);
}

TEST_F(ResourceLookupOrder, OnceLoadedTheModuleAloneServes)
{
    // From here ids 104 and 61603 reveal the source: the first changes its text and the second
    // becomes available.
    ASSERT_TRUE(tw::LoadResourceModule(path_));
    ASSERT_NE(tw::CurrentResourceModule(), nullptr);
    EXPECT_EQ(tw::ResourcesInUse(), tw::CurrentResourceModule());
    EXPECT_EQ(tw::LoadResourceString(104), QStringLiteral("노드,스타일"));
    EXPECT_EQ(tw::LoadResourceString(61603), QStringLiteral("Thoughtweaver"));
    // Ids only the program holds are not looked up there once the module is in use.
    EXPECT_FALSE(tw::ProgramResources()->Accelerators(224).empty());
    EXPECT_TRUE(tw::ResourcesInUse()->Accelerators(224).empty());
    EXPECT_NE(tw::ProgramResources()->Dialog("IDD_PTWEBSAVE"), nullptr);
    EXPECT_EQ(tw::ResourcesInUse()->Dialog("IDD_PTWEBSAVE"), nullptr);
    std::unique_ptr<QDialog> properties = tw::BuildDialog(135);
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->windowTitle(), QStringLiteral("문서 정보"));

    // Unloading must bring the program's table back without installing it again, since
    // UseProgramResources is not called a second time.
    tw::UnloadResourceModule();
    EXPECT_EQ(tw::ResourcesInUse(), tw::ProgramResources());
    EXPECT_EQ(tw::LoadResourceString(104), kSocketText);
    EXPECT_FALSE(tw::LoadResourceString(61603).has_value());
}

TEST_F(ResourceLookupOrder, AModuleThatFailsToLoadLeavesTheProgramsOwnInUse)
{
    // Only the copy is deleted, after SetUp has proved that it could be made, so the load fails
    // because the file is missing.
    ASSERT_TRUE(QFile::remove(path_));
    EXPECT_FALSE(tw::LoadResourceModule(path_));
    EXPECT_EQ(tw::CurrentResourceModule(), nullptr);
    EXPECT_EQ(tw::ResourcesInUse(), tw::ProgramResources());
    EXPECT_EQ(tw::LoadResourceString(128), QStringLiteral("Thoughtweaver"));
    // Nine top-level menus show that the program's table still serves menus after the failed load,
    // not just strings.
    EXPECT_EQ(tw::ResourcesInUse()->Menu(129).size(), 9u);
}

TEST_F(ResourceLookupOrder, WithNeitherThereIsNoSource)
{
    // Takes back the table that SetUp installed, leaving neither source; lookups then answer with
    // an empty optional or null.
    tw::UseProgramResources(nullptr);
    EXPECT_EQ(tw::ResourcesInUse(), nullptr);
    EXPECT_FALSE(tw::LoadResourceString(128).has_value());
    EXPECT_EQ(tw::BuildDialog(100), nullptr);
    // The program's resources installed while a module is loaded do not displace it.
    ASSERT_TRUE(tw::LoadResourceModule(path_));
    // This reverses SetUp's usual order, installing the table after the module, to show that
    // precedence does not depend on which came last.
    tw::UseProgramResources(&ProgramResourceTables());
    EXPECT_EQ(tw::ResourcesInUse(), tw::CurrentResourceModule());
    EXPECT_EQ(tw::LoadResourceString(104), QStringLiteral("노드,스타일"));
}

} // namespace
