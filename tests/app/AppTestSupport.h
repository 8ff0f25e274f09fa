#pragma once
// The application tests run the real start-up in a sandbox: temporary settings roots, an installation
// folder holding a copy of the staged resource module, the user's folders under a temporary home, and
// modal services that answer in place of the user.
#include "app/AppState.h"
#include "app/LoomworkApp.h"
#include "app/MainFrame.h"
#include "model/ProgramState.h"
#include "platform/DesktopServices.h"
#include "support/ScriptedModal.h"

#include <QTemporaryDir>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace apptest {

using testsupport::ScriptedModal;

// A file of the staged installation by its path inside it (tests sit in the build's "tests" folder,
// the stage beside it), and the staged resource module.
QString StagedFile(const QString& name);
QString StagedModule();
QString StagedProgram();

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the installation folder into the machine settings and, with the module, copies it there.
    void Install(bool writeDir = true, bool copyModule = true);
    void SetStartTip(uint32_t flags);
    // Answers the template chooser that a plain start offers with OK alone, which opens an empty map;
    // each offer is counted.
    void AcceptStartOffer(int* offers = nullptr);
    // Runs the start-up; the start flags default to 6 so that no new map is made unasked.
    bool Start(const QStringList& arguments = {});
    // Ends the program as closing its window does, and starts it again.
    void Stop();
    void Restart();
    // Lets queued work run and windows that were closed go away.
    static void Flush();
    // A new map saved at the path through the chooser, then closed; the path.
    QString SaveClosedMap(const QString& path);

    CMainFrame* Frame() const { return app->MainFrame(); }
    QString Path(const QString& name) const { return root.filePath(name); }
    QString UserFile(const QString& name) const { return Shell().g_userDataDir + QLatin1Char('/') + name; }

    QTemporaryDir root;
    QString installDir;
    ScriptedModal modal;
    std::vector<QUrl> opened; // what was handed to the desktop
    std::unique_ptr<CLoomworkApp> app;
};

} // namespace apptest
