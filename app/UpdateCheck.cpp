// The start-up update check: on a thread of its own it fetches the update information, compares its
// version with the installed copy's, tells the user when a newer release waits and closes the program,
// whose exit then starts the update program. It also puts a newer update program that an earlier
// update left behind in place.
#include "app/AppState.h"
#include "app/LoomworkApp.h"
#include "app/MainFrame.h"
#include "app/WebStorage.h"
#include "platform/DesktopServices.h"
#include "platform/PrivateProfile.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "platform/UpdateFiles.h"
#include "platform/WebTransfer.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QUrl>

#include <cstdio>

namespace {

constexpr uint32_t kProductCaptionString = 61603;
constexpr uint32_t kRestartForUpdateString = 62142;
constexpr uint32_t kUpdaterMissingString = 62057;
constexpr uint32_t kUpdateServerString = 62154;
constexpr int kMaxAddressChars = 259;
// How often the wait for the information file looks whether the program is ending.
constexpr int kCancelCheckMs = 100;

// The information decides what the update program installs, so it comes only from a server whose
// certificate verifies, or from this machine itself.
bool TrustedInformationAddress(const std::string& address)
{
    const QUrl url(QString::fromStdString(address));
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress host(url.host());
    return url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 &&
           (host.isLoopback() || url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0);
}

int32_t InformationVersion(const QString& path)
{
    return tw::GetPrivateProfileInt("VERSIONINFO", "Version", 0, path);
}

// Replaces the file by a copy of the source through a temporary name beside it: the old copy stays
// whole until the new one is complete.
bool ReplaceFile(const QString& source, const QString& target)
{
    const QString temporary = target + QStringLiteral(".new");
    QFile::remove(temporary);
    const bool copied =
        QFile::copy(source, temporary) &&
        QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
    if (!copied)
        QFile::remove(temporary);
    return copied;
}

} // namespace

int UpdateThreadProc(CLoomworkApp* app)
{
    app->RunUpdateCheck();
    return 0;
}

int32_t CLoomworkApp::CheckForUpdate(const QString& versionFolder)
{
    const QString userDir = Shell().g_userDataDir + QLatin1Char('/');
    const QString downloadDir = userDir + QLatin1String(tw::kUpdateFolderName) + QLatin1Char('/');
    std::string base = tw::LoadAnsiResourceString(kUpdateServerString).value_or(std::string()) +
                       tw::ToAnsi(versionFolder) + "/";
    QDir().mkpath(downloadDir);
    const std::string configured = tw::GetPrivateProfileString("SERVERINFO", "URL", base,
                                                               WebServerSettingsPath(Shell().g_userDataDir))
                                       .substr(0, kMaxAddressChars);
    if (!configured.empty())
        base = configured.back() == '/' ? configured : configured + "/";
    const std::string address = base + tw::kUpdateInfoFileName;
    const QString downloaded = downloadDir + QLatin1String(tw::kUpdateInfoFileName);
    if (!TrustedInformationAddress(address)) {
        qWarning("Thoughtweaver: the update information is fetched over https only, not from %s", address.c_str());
        return 0;
    }

    tw::CWebTransfer transfer;
    if (!transfer.StartDownload(address, tw::ToAnsi(downloaded))) {
        QFile::remove(downloaded);
        transfer.Stop();
        return 0;
    }
    while (!transfer.WaitForCompletion(kCancelCheckMs))
        if (updateCheckCancelled_) {
            transfer.Stop();
            QFile::remove(downloaded);
            return 0;
        }
    const bool fetched = transfer.Finished() && !transfer.Stopped();
    transfer.Stop();
    // A download that failed is no newer release, whatever the installed copy says.
    if (!fetched) {
        QFile::remove(downloaded);
        return 0;
    }
    const QString installed = userDir + QLatin1String(tw::kUpdateInfoFileName);
    if (QFile::exists(installed) && InformationVersion(installed) >= InformationVersion(downloaded)) {
        QFile::remove(downloaded);
        return 0;
    }
    return kUpdateFound;
}

void CLoomworkApp::RunUpdateCheck()
{
    const AppState& shell = Shell();
    if (!tw::IsKoreanModule(shell.g_languageModule))
        return;
    updateResult_ = CheckForUpdate(QStringLiteral("Thoughtweaver%1").arg(tw::kUserDataNumber));
    const QString userDir = shell.g_userDataDir + QLatin1Char('/');
    if (startTip & kStartTipAutomaticUpdate) {
        if (startTip & kStartTipUpdaterRan) {
            startTip &= ~kStartTipUpdaterRan;
        } else if (updateResult_ && !updateCheckCancelled_) {
            QFile updater(userDir + QLatin1String(tw::kUpdaterFileName));
            const bool present = updater.open(QIODevice::ReadOnly);
            if (present)
                updaterReady_ = true;
            // The user is told on the user-interface thread; this thread goes on at once.
            QMetaObject::invokeMethod(
                mainFrame_.get(),
                [frame = mainFrame_.get(), present] {
                    AppMessageBox(tw::LoadResourceString(present ? kRestartForUpdateString : kUpdaterMissingString)
                                      .value_or(QString()),
                                  tw::MB_OK | (present ? tw::MB_ICONINFORMATION : tw::MB_ICONERROR));
                    if (present)
                        frame->close();
                },
                Qt::QueuedConnection);
            if (present) {
                updateCheckDone_ = true;
                return;
            }
        }
    } else {
        startTip &= ~kStartTipUpdaterRan;
    }
    if (startTip & kStartTipUpdaterWaiting) {
        const QString waiting = userDir + QLatin1String(tw::kUpdateFolderName) + QLatin1Char('/') +
                                QLatin1String(tw::kUpdaterFileName);
        if (ReplaceFile(waiting, userDir + QLatin1String(tw::kUpdaterFileName)))
            QFile::remove(waiting);
        startTip &= ~kStartTipUpdaterWaiting;
    }
    updateCheckDone_ = true;
}

void CLoomworkApp::StartUpdateCheck()
{
    updateCheckCancelled_ = false;
    updateCheckDone_ = false;
    updateThread_ = std::thread(UpdateThreadProc, this);
}

void CLoomworkApp::EndUpdateCheck()
{
    if (!updateThread_.joinable())
        return;
    // A check still under way gives up; nothing is killed.
    updateCheckCancelled_ = true;
    updateThread_.join();
}
