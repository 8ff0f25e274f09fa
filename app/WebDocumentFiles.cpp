/*
 * Moves maps between this computer and the web storage: it checks names, picks unused paths in the
 * Temp folder, runs the transfer and turns the result into a path or a message for the user.
 * Opening goes through FetchStoredMap and then OpenWebDocument; SaveMapToWeb writes the sheet to a
 * new local file and uploads it, while ResaveToWeb uploads a local file that already exists. The
 * transfers are passed in as runners, and DownloadAndWait and UploadAndWait are blocking ones
 * without a progress display.
 */
#include "app/WebDocumentFiles.h"

#include "app/LoomworkDoc.h"
#include "app/MainFrame.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "platform/WebTransfer.h"
#include "sheet/MapSheet.h"

#include <QDir>
#include <QFile>

namespace {

constexpr uint32_t kServerProblemString = 122;
constexpr uint32_t kDownloadFailedString = 124;
constexpr uint32_t kRefusedNameString = 141;
constexpr uint32_t kReadOnlyTitleSuffix = 61631;
constexpr uint32_t kCantSaveString = 61604;
// The longest a transfer without a progress display may take in all.
constexpr int kUnattendedTransferMs = 10 * 60 * 1000;

std::string Text(uint32_t id)
{
    return tw::LoadAnsiResourceString(id).value_or(std::string());
}

// The path's bytes as the transfers and the server take them.
std::string AnsiPath(const QString& path)
{
    return tw::ToAnsi(path);
}

} // namespace

bool DownloadAndWait(const WebDownloadRequest& request)
{
    tw::CWebTransfer transfer;
    if (!transfer.StartDownload(request.address, AnsiPath(request.localPath)))
        return false;
    // Completion within the time limit is not enough: the transfer must also have finished, and
    // not by being stopped.
    return transfer.WaitForCompletion(kUnattendedTransferMs) && transfer.Finished() && !transfer.Stopped();
}

// Gives an empty string when the upload cannot start, otherwise the server's reply. The wait's
// result is not used here; Upload judges success from the reply through ReadTaggedReply.
std::string UploadAndWait(const WebUploadRequest& request)
{
    tw::CWebTransfer transfer;
    if (!transfer.StartUpload(request.address, request.userId, request.password, request.info.name,
                              request.info.isPublic, request.info.description, AnsiPath(request.mapPath),
                              AnsiPath(request.thumbnailPath), request.info.tabCode))
        return std::string();
    transfer.WaitForCompletion(kUnattendedTransferMs);
    transfer.Stop();
    return transfer.ReplyText();
}

QString WebTempFolder(const QString& userDataDir)
{
    const QString folder = userDataDir + QStringLiteral("/Temp");
    // mkpath also succeeds when the folder already exists, so an empty result means that it could
    // not be created.
    return QDir().mkpath(folder) ? folder : QString();
}

WebOutcome CheckWebFileName(const std::string& name)
{
    // Checked as characters: a CP949 trail byte may be the byte of '\'.
    const QString text = tw::FromAnsi(name);
    // The name becomes part of a local path, so blank names, separators, NUL and ".." are refused.
    // The test for ".." looks anywhere in the name, so "a..b" is refused too.
    const bool plain = !text.trimmed().isEmpty() && !text.contains(QLatin1Char('/')) &&
                       !text.contains(QLatin1Char('\\')) && !text.contains(QLatin1String("..")) &&
                       !text.contains(QChar(0));
    if (plain)
        return {true, {}};
    std::string message = Text(kRefusedNameString);
    const size_t slot = message.find("%s");
    // Filled in by replacement, not by a format call, so a percent sign in the name is inserted as
    // it stands.
    if (slot != std::string::npos)
        message.replace(slot, 2, name);
    return {false, message};
}

// Appends "_1" until no such file exists: with Plan.cld and Plan_1.cld present, "Plan" gives
// Plan_1_1.cld. With alwaysSuffix the search begins at Plan_1. The file itself is not created.
QString FreeWebPath(const QString& folder, const std::string& name, const char* extension, bool alwaysSuffix)
{
    QString stem = tw::FromAnsi(name);
    if (alwaysSuffix)
        stem += QStringLiteral("_1");
    auto pathOf = [&] { return folder + QLatin1Char('/') + stem + QLatin1Char('.') + QLatin1String(extension); };
    while (QFile::exists(pathOf()))
        stem += QStringLiteral("_1");
    return pathOf();
}

WebResult<QString> FetchStoredMap(const WebFileRecord& record, const std::string& typedName, const QString& userDataDir,
                                  const WebDownloadRunner& download)
{
    WebResult<QString> result;
    // Both names are checked because they may differ: the typed one names the local file, the
    // stored one goes into the download request.
    for (const std::string* name : {&typedName, &record.name}) {
        const WebOutcome checked = CheckWebFileName(*name);
        if (!checked.ok) {
            result.message = checked.message;
            return result;
        }
    }
    const QString folder = WebTempFolder(userDataDir);
    if (folder.isEmpty()) {
        result.message = Text(kDownloadFailedString);
        return result;
    }
    const QString localPath = FreeWebPath(folder, typedName, "cld", false);
    if (!download({WebStorage::DownloadAddress(record), localPath, record.name})) {
        // A failed transfer may leave part of the file behind, which would also push the next
        // attempt on to a "_1" name.
        QFile::remove(localPath);
        result.message = Text(kDownloadFailedString);
        return result;
    }
    result.ok = true;
    result.value = localPath;
    return result;
}

CLoomworkDoc* OpenWebDocument(CMainFrame& frame, const QString& localPath, const WebFileRecord& record,
                              const WebTabRecord& tab)
{
    CLoomworkDoc* document = frame.OpenMap(localPath);
    if (!document)
        return nullptr;
    document->SetWebFileInfo({record.name, record.IsPublic() ? 1 : 0, record.description, tab.code});
    if (!tab.AllowsModify()) {
        document->readOnly = 1;
        // If the suffix string cannot be loaded, the title stays as it was; the document is
        // read-only either way.
        document->SetTitle(document->GetTitle() + tw::LoadResourceString(kReadOnlyTitleSuffix).value_or(QString()));
    }
    return document;
}

namespace {

// Runs the upload and reads the server's tagged answer.
WebOutcome Upload(const WebStorage& storage, const WebFileInfo& info, const QString& mapPath,
                  const QString& thumbnailPath, const WebUploadRunner& upload)
{
    const WebUploadRequest request{storage.SavePageAddress(), storage.Settings().userId, storage.Settings().password,
                                   info, mapPath, thumbnailPath};
    return ReadTaggedReply(upload(request));
}

} // namespace

WebResult<QString> SaveMapToWeb(CMapSheet& sheet, const ThumbnailWriter& thumbnail, const WebStorage& storage,
                                const WebFileInfo& info, const QString& userDataDir, const WebUploadRunner& upload)
{
    WebResult<QString> result;
    const WebOutcome checked = CheckWebFileName(info.name);
    if (!checked.ok) {
        result.message = checked.message;
        return result;
    }
    const QString folder = WebTempFolder(userDataDir);
    if (folder.isEmpty()) {
        result.message = Text(kCantSaveString);
        return result;
    }
    const QString mapPath = FreeWebPath(folder, info.name, "cld", false);
    const QString thumbnailPath = FreeWebPath(folder, info.name, "jpg", false);
    // Starts as a failure, so a sheet that cannot be written falls through to the common clean-up
    // with this message. A failed thumbnail reports the server problem instead.
    WebOutcome outcome{false, Text(kCantSaveString)};
    if (sheet.SaveToFile(mapPath, CMapSheet::SAVE_WHOLE_MAP)) {
        outcome = thumbnail(thumbnailPath) ? Upload(storage, info, mapPath, thumbnailPath, upload)
                                           : WebOutcome{false, Text(kServerProblemString)};
    }
    // The thumbnail serves only the upload and goes in either case. The map copy is removed only
    // on failure; on success it stays and its path is returned.
    QFile::remove(thumbnailPath);
    if (!outcome.ok) {
        QFile::remove(mapPath);
        result.message = outcome.message;
        return result;
    }
    result.ok = true;
    result.value = mapPath;
    return result;
}

// Sends localPath as it is on disk, so the caller must have written the current map there first.
// That file is not removed here, whatever the outcome; only the temporary thumbnail is.
WebOutcome ResaveToWeb(const ThumbnailWriter& thumbnail, const WebStorage& storage, const WebFileInfo& info,
                       const QString& localPath, const QString& userDataDir, const WebUploadRunner& upload)
{
    const WebOutcome checked = CheckWebFileName(info.name);
    if (!checked.ok)
        return checked;
    const QString folder = WebTempFolder(userDataDir);
    if (storage.FileServerAddress().empty() || folder.isEmpty())
        return {false, Text(kServerProblemString)};
    const QString thumbnailPath = FreeWebPath(folder, info.name, "jpg", true);
    const WebOutcome outcome = thumbnail(thumbnailPath) ? Upload(storage, info, localPath, thumbnailPath, upload)
                                                        : WebOutcome{false, Text(kServerProblemString)};
    QFile::remove(thumbnailPath);
    return outcome;
}
