#pragma once
// The application tests run the real start-up in a sandbox: temporary settings roots, an installation
// folder holding a copy of the staged resource module, the user's folders under a temporary home, and
// modal services that answer in place of the user.
#include "app/AppState.h"
#include "app/LoomworkApp.h"
#include "app/MainFrame.h"
#include "model/ProgramState.h"
#include "platform/DesktopServices.h"

#include <QTemporaryDir>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace apptest {

// Message boxes, file choosers and dialogs answered from scripts; every question is recorded.
class ScriptedModal : public tw::ModalServices {
public:
    struct Box {
        QString text;
        QString caption;
        uint32_t style;
    };

    int32_t MessageBox(QWidget* owner, const QString& text, const QString& caption, uint32_t style) override;
    std::optional<QString> ChooseFile(QWidget* owner, const tw::FileChoice& choice) override;
    int32_t RunDialog(QDialog& dialog) override;

    std::vector<Box> boxes;
    std::deque<int32_t> boxAnswers;               // default: OK, or No for a yes/no question
    std::vector<tw::FileChoice> fileRequests;
    std::deque<std::optional<QString>> fileAnswers; // default: cancelled
    std::function<int32_t(QDialog&)> dialogHandler; // default: cancelled
};

// The staged resource module (tests sit in the build's "tests" folder, the stage beside it).
QString StagedModule();
QString StagedProgram();

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the installation folder into the machine settings and, with the module, copies it there.
    void Install(bool writeDir = true, bool copyModule = true);
    void SetStartTip(uint32_t flags);
    // Runs the start-up; the start flags default to 6 so that no new map is made unasked.
    bool Start(const QStringList& arguments = {});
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
