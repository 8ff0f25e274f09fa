#pragma once
// The local files of a web document: the copy a stored map is opened from or saved through, in the
// per-user folder's "Temp", and the transfers that move it to and from the web storage. These are the
// steps the web open and save dialogs run; the dialogs supply the transfer runners (their progress
// dialogs) and the thumbnail writer.
#include "app/WebStorage.h"

#include <QString>

#include <functional>
#include <string>

class CLoomworkDoc;
class CMainFrame;
class CMapSheet;

// A download of a stored map into a local file; the runner answers whether it completed.
struct WebDownloadRequest {
    std::string address;
    QString localPath;
    std::string shownName;
};
using WebDownloadRunner = std::function<bool(const WebDownloadRequest&)>;

// An upload of a map and its thumbnail; the runner answers the server's reply text (empty when none).
struct WebUploadRequest {
    std::string address;
    std::string userId;
    std::string password;
    WebFileInfo info;
    QString mapPath;
    QString thumbnailPath;
};
using WebUploadRunner = std::function<std::string(const WebUploadRequest&)>;

// Writes the whole map as a JPEG picture at the path; false when it could not.
using ThumbnailWriter = std::function<bool(const QString& path)>;

// The runners without a progress display: the transfer runs to its end while the caller waits.
bool DownloadAndWait(const WebDownloadRequest& request);
std::string UploadAndWait(const WebUploadRequest& request);

// "Temp" of the per-user folder, made when missing; empty when it cannot be made.
QString WebTempFolder(const QString& userDataDir);
// A name that comes from the server or is typed for it must stay a plain name inside the folder:
// "/", "\", ".." and empty names are refused with string 141.
WebOutcome CheckWebFileName(const std::string& name);
// The first free path in the folder for the name and extension, "_1" appended while one is taken
// (at least once with alwaysSuffix).
QString FreeWebPath(const QString& folder, const std::string& name, const char* extension, bool alwaysSuffix);

// Fetches the stored map into a new local copy named after the typed name. On success the value is
// the local path; on failure nothing is left behind and the message is string 124 or the refusal.
WebResult<QString> FetchStoredMap(const WebFileRecord& record, const std::string& typedName, const QString& userDataDir,
                                  const WebDownloadRunner& download);

// Opens the fetched copy as a web document with the record's identity in the tab; a tab without the
// right to change its maps opens them read-only. The document, or null when none was opened.
CLoomworkDoc* OpenWebDocument(CMainFrame& frame, const QString& localPath, const WebFileRecord& record,
                              const WebTabRecord& tab);

// Saves the sheet's map under the name as a local copy with a thumbnail, uploads both and reads the
// server's answer. On success the value is the local copy's path (the thumbnail is gone); on failure
// neither file is left and the message says why.
WebResult<QString> SaveMapToWeb(CMapSheet& sheet, const ThumbnailWriter& thumbnail, const WebStorage& storage,
                                const WebFileInfo& info, const QString& userDataDir, const WebUploadRunner& upload);

// Uploads a web document's local copy again, with a new thumbnail.
WebOutcome ResaveToWeb(const ThumbnailWriter& thumbnail, const WebStorage& storage, const WebFileInfo& info,
                       const QString& localPath, const QString& userDataDir, const WebUploadRunner& upload);
