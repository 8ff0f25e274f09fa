// The start-up update check: on a thread of its own it fetches the update information, compares its
// version with the installed copy's, tells the user when a newer release waits and closes the program,
// whose exit then starts the update program from the per-user folder. It gives that folder its first
// copy of the update program, from the installation, and puts a newer one that an earlier update left
// behind in place.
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

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTemporaryFile>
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
constexpr qint64 kCopyBlockBytes = 64 * 1024;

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

// The SHA-256 digest of the whole file; empty when it cannot be read.
QByteArray FileDigest(QFile& file)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.seek(0) || !hash.addData(&file))
        return {};
    return hash.result();
}

// Replaces the program file by a copy of the source through a temporary file beside it, renamed over
// it only once the copy reads back as the source's very bytes: the old copy stays whole and usable
// until the new one is complete, and a half or damaged copy is never started.
bool ReplaceProgramFile(const QString& source, const QString& target)
{
    QFile from(source);
    QTemporaryFile copy(target + QStringLiteral(".XXXXXX"));
    if (!from.open(QIODevice::ReadOnly) || !copy.open())
        return false;
    while (!from.atEnd()) {
        const QByteArray block = from.read(kCopyBlockBytes);
        if (block.isEmpty() || copy.write(block) != block.size())
            return false;
    }
    const QByteArray digest = FileDigest(from);
    if (!copy.flush() || digest.isEmpty() || FileDigest(copy) != digest ||
        !copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
        std::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    copy.setAutoRemove(false); // it has the target's name now
    return true;
}

// The exit starts the update program from the per-user folder, where an update can replace it without
// writing the installation. Where there is none yet, the installation's own copy is put there; a copy
// already there is kept, since an update may have left a newer one. Nothing downloaded is used here.
// What cannot be provided leaves the update program missing, which the check tells the user.
void ProvideUserUpdater(const QString& installDir, const QString& userDir)
{
    const QString target = userDir + QLatin1String(tw::kUpdaterFileName);
    if (QFileInfo::exists(target))
        return;
    const QFileInfo installed(installDir + QLatin1String(tw::kUpdaterFileName));
    if (installed.isFile() && installed.isExecutable() && !ReplaceProgramFile(installed.filePath(), target))
        qWarning("Thoughtweaver: the update program could not be copied into %s", qUtf8Printable(userDir));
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
            ProvideUserUpdater(shell.g_installDir, userDir);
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
        if (ReplaceProgramFile(waiting, userDir + QLatin1String(tw::kUpdaterFileName)))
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
