#pragma once
// A copy of the staged resource module, loaded as the program loads it.
#include "platform/ResourceModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace resourcetest {

// The installation the build stages; the test programs sit in the build's "tests" folder.
inline QString StageDir()
{
    return qEnvironmentVariable("TW_STAGE_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/../stage"));
}

// The module as the build stages it.
inline QString StagedModule()
{
    return StageDir() + QStringLiteral("/Languages/") + tw::ModuleFileName("tweavekor.dll");
}

// Every test works on a copy of the module in a temporary "Languages" folder.
class ResourceModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Languages")));
        path_ = dir_.path() + QStringLiteral("/Languages/") + tw::ModuleFileName("tweavekor.dll");
        ASSERT_TRUE(QFile::copy(StagedModule(), path_));
        ASSERT_TRUE(tw::LoadResourceModule(path_));
        module_ = tw::CurrentResourceModule();
    }
    void TearDown() override { tw::UnloadResourceModule(); }

    QTemporaryDir dir_;
    QString path_;
    const tw::ResourceModule* module_ = nullptr;
};

} // namespace resourcetest
