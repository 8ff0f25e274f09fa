#include "support/FileSystemGuards.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>


#include <gtest/gtest.h>

namespace {

// Even the superuser cannot add a file to an immutable folder; anyone else is stopped by its mode.
TEST(ReplaceFile, NeedsAFolderThatTakesANewFile)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/map.cld");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(tw::MayReplaceFile(path));
    EXPECT_FALSE(tw::MayReplaceFile(folder + QStringLiteral("/missing.cld")));

    const UnwritableFolder unwritable(folder);
    if (!unwritable.IsSet())
        GTEST_SKIP() << "no way to make a folder unwritable here";
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)); // the file itself may still be written
    file.close();
    EXPECT_FALSE(tw::MayReplaceFile(path));
}

} // namespace
