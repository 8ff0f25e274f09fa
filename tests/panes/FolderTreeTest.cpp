// The library folder picker on a temporary library: filling the tree, new folders and their names,
// renaming (kept inside the library), deleting the last folder, and stepping with the arrow keys.
#include "PanesSupport.h"

#include "model/CommandIds.h"
#include "platform/DesktopServices.h"
#include "ui/ClipartFolderCombo.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace panestest {
namespace {

// Builds a real folder tree on disk and the combo over it. Members are destroyed in reverse order,
// so host and its widgets go before library removes the folders they show. The combo and tree
// pointers own nothing.
class FolderTree : public PanesFixture {
protected:
    void SetUp() override
    {
        PanesFixture::SetUp();
        ASSERT_TRUE(library.isValid());
        // The slash at the end lets the tests write root + "a" and compare the result with item
        // paths directly.
        root = library.path() + QLatin1Char('/');
    }
    // A combo over the library with these folders (paths below the root).
    void Make(const QStringList& folders, bool folderEdits = true)
    {
        // mkpath also makes the folders in between, so "a/y/z" alone would give a, a/y and a/y/z.
        for (const QString& folder : folders)
            ASSERT_TRUE(QDir(root).mkpath(folder));
        host = std::make_unique<QWidget>();
        // host is handed over as the parent, and a Qt parent deletes its children, so there is no
        // delete here.
        combo = new CClipartFolderCombo(host.get(), folderEdits);
        // Attached before the tree is filled, so a notice sent while filling would be counted too.
        // The arrow key test expects exactly 1 after its first step, hence filling must send none.
        combo->onFolderChanged = [this] { ++changes; };
        combo->CreateTreePopup(root, 200, 300);
        tree = combo->Tree();
    }
    // Finds a tree item by its path below the root, at any depth, and gives nullptr when none
    // matches. The full path is compared, so "새 폴더" does not match a folder of that name inside
    // another.
    ClipartTreeItem* Item(const QString& path) const
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (static_cast<ClipartTreeItem*>(*it)->path == root + path)
                return static_cast<ClipartTreeItem*>(*it);
        return nullptr;
    }

    QTemporaryDir library;
    QString root;
    std::unique_ptr<QWidget> host;
    CClipartFolderCombo* combo = nullptr;
    ClipartFolderTree* tree = nullptr;
    int changes = 0;
};

TEST_F(FolderTree, TheTreeHoldsEveryFolderAndTheFirstSortedOneIsCurrent)
{
    // Made in the order b, a, so finding a first shows that the tree sorts. x, y and z are nested
    // and do not count as top-level items.
    Make({QStringLiteral("b"), QStringLiteral("a/x"), QStringLiteral("a/y/z")});
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(static_cast<ClipartTreeItem*>(tree->topLevelItem(0))->name, QStringLiteral("a"));
    EXPECT_NE(Item(QStringLiteral("a/y/z")), nullptr);
    EXPECT_EQ(combo->CurrentFolderPath(), root + QStringLiteral("a"));
}

TEST_F(FolderTree, NewFoldersBesideTakeTheNextFreeNumberedName)
{
    Make({QStringLiteral("새 폴더")});
    tree->setCurrentItem(Item(QStringLiteral("새 폴더")));
    tree->RunCommandHandler(ID_NEW_FOLDER_BESIDE);
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("새 폴더 (1)")).isDir());
    // Selected again, so the second command starts from the same folder whatever the first one
    // left current.
    tree->setCurrentItem(Item(QStringLiteral("새 폴더")));
    tree->RunCommandHandler(ID_NEW_FOLDER_BESIDE);
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("새 폴더 (2)")).isDir());
    ASSERT_NE(Item(QStringLiteral("새 폴더 (2)")), nullptr);
    // No parent item means top level, which is beside the selected folder and not in it.
    EXPECT_EQ(Item(QStringLiteral("새 폴더 (2)"))->parent(), nullptr);
    // Inside: below the selected folder.
    tree->setCurrentItem(Item(QStringLiteral("새 폴더")));
    tree->RunCommandHandler(ID_NEW_FOLDER_INSIDE);
    // No number is added here: the name is free inside the selected folder, and names only have to
    // differ within one parent.
    ASSERT_NE(Item(QStringLiteral("새 폴더/새 폴더")), nullptr);
    EXPECT_EQ(Item(QStringLiteral("새 폴더/새 폴더"))->parent(), Item(QStringLiteral("새 폴더")));
}

TEST_F(FolderTree, RenamingKeepsTheSameNameAndRefusesEmptyOrEscapingNames)
{
    Make({QStringLiteral("a/inner"), QStringLiteral("b")});
    ClipartTreeItem* a = Item(QStringLiteral("a"));
    // Keeping the name is no clash with itself, so no message appears.
    tree->FinishRename(a, QStringLiteral("a"));
    EXPECT_TRUE(modal.boxes.empty());
    // An empty name, the parent folder, a path leading out of the library and a nested path all
    // get the same message and leave the item's path as it was.
    for (const QString& bad : {QString(), QStringLiteral(".."), QStringLiteral("../outside"), QStringLiteral("x/y")}) {
        // Cleared in each pass, so the size of 1 below counts the message for this name alone.
        modal.boxes.clear();
        tree->FinishRename(a, bad);
        ASSERT_EQ(modal.boxes.size(), 1u) << bad.toStdString();
        EXPECT_EQ(modal.boxes[0].text, QStringLiteral("폴더명을 입력합니다.")) << bad.toStdString();
        EXPECT_EQ(a->path, root + QStringLiteral("a"));
    }
    EXPECT_FALSE(QFileInfo(library.path() + QStringLiteral("/../outside")).exists());
    modal.boxes.clear();
    tree->FinishRename(a, QStringLiteral("b"));
    ASSERT_EQ(modal.boxes.size(), 1u);
    EXPECT_EQ(modal.boxes[0].text, QStringLiteral("\"b\" 폴더명과 같은 폴더명이 있습니다."));

    // Taken just before the valid rename, so only the notices it causes are measured.
    const int before = changes;
    tree->FinishRename(a, QStringLiteral("c"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("c/inner")).isDir());
    EXPECT_EQ(combo->CurrentFolderPath(), root + QStringLiteral("c"));
    EXPECT_EQ(changes, before + 1); // the pane follows its renamed folder
    EXPECT_EQ(a->path, root + QStringLiteral("c"));
    EXPECT_EQ(a->text(0), QStringLiteral("c"));
    // The paths of the items below must be renewed too: a/inner is now found as c/inner.
    EXPECT_NE(Item(QStringLiteral("c/inner")), nullptr);
}

TEST_F(FolderTree, DeletingTheOnlyFolderMakesANewFolderAndStartsNamingIt)
{
    Make({QStringLiteral("only")});
    bool cleared = false;
    combo->onFolderDeleted = [&] { cleared = true; };
    tree->setCurrentItem(Item(QStringLiteral("only")));
    // The answer to the confirmation has to be queued before the command runs, since the command
    // asks while it is running.
    modal.boxAnswers.push_back(tw::IDYES);
    tree->RunCommandHandler(ID_DELETE_FOLDER);
    EXPECT_TRUE(cleared);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("only")));
    // The library must not stay empty, so a folder with the default name replaces the deleted one,
    // becomes current and is opened for naming.
    ASSERT_NE(Item(QStringLiteral("새 폴더")), nullptr);
    EXPECT_EQ(tree->CurrentFolder(), Item(QStringLiteral("새 폴더")));
    EXPECT_TRUE(tree->IsEditing());
    // Deleting and creating may each send a notice, so only the minimum is fixed.
    EXPECT_GE(changes, 1);
}

TEST_F(FolderTree, DownAtTheLastFolderDoesNothingAndUpStepsBack)
{
    Make({QStringLiteral("a"), QStringLiteral("b")});
    // The keys go to the combo, not to the tree. The first sorted folder, a, is current, so one
    // step down reaches b, the last.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->CurrentFolderPath(), root + QStringLiteral("b"));
    EXPECT_EQ(changes, 1);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->CurrentFolderPath(), root + QStringLiteral("b"));
    // Still 1: a step that leads nowhere must not send a notice either.
    EXPECT_EQ(changes, 1);
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->CurrentFolderPath(), root + QStringLiteral("a"));
}

TEST_F(FolderTree, TheIconPanesTreeOffersNoMenuButF2StillRenames)
{
    // Without folder edits, as the second argument says; F2 in the tree must start naming all the
    // same.
    Make({QStringLiteral("a")}, false);
    EXPECT_FALSE(combo->FolderEdits());
    tree->setCurrentItem(Item(QStringLiteral("a")));
    QTest::keyClick(tree, Qt::Key_F2);
    EXPECT_TRUE(tree->IsEditing());
}

} // namespace
} // namespace panestest
