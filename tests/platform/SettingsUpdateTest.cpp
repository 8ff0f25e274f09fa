#include "platform/RegistryStore.h"

#include <QTemporaryDir>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("Software\\Thoughtweaver");

// Every copy of the program rewrites the whole settings file for each change; writers at the same
// moment must not write over each other's changes.
TEST(SettingsUpdates, WritersAtTheSameTimeLoseNothing)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    tw::SetRegistryRootFolder(tw::RegistryRoot::User, root.path());
    constexpr int kWriters = 8;
    constexpr int kValuesEach = 25;
    auto name = [](int writer, int value) { return QStringLiteral("w%1v%2").arg(writer).arg(value); };
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([w, &name] {
            for (int v = 0; v < kValuesEach; ++v)
                tw::registry::SetValue(tw::RegistryRoot::User, kKey, name(w, v), {tw::REG_SZ, "x"});
        });
    for (std::thread& writer : writers)
        writer.join();

    int missing = 0;
    for (int w = 0; w < kWriters; ++w)
        for (int v = 0; v < kValuesEach; ++v) {
            tw::RegistryValue value;
            missing += tw::registry::QueryValue(tw::RegistryRoot::User, kKey, name(w, v), &value) != tw::REG_OK;
        }
    EXPECT_EQ(missing, 0);
    tw::SetRegistryRootFolder(tw::RegistryRoot::User, QString());
}

} // namespace
