/*
 * Plays the storage service for tests, keeping the maps in memory. Handle receives each request
 * and picks the action from its path: downloads and uploads are dealt with first, then the account
 * check, then the requests that need a valid account. The stored maps and the index counter are
 * shared between the test and the request handler, so they are used only with mutex_ held. Replies
 * to the data and member pages tell success or failure by a tag at the start of the text, not by
 * the HTTP status.
 */
#include "support/StorageServerSupport.h"

#include <QList>

namespace {

const QByteArray kBoundary = "---------------------------7d31b1e302dc";

// Failures are sent with status 200 as well; a client has to look at the leading [ok], [error] or
// [fail].
QByteArray Tagged(const QByteArray& text)
{
    return MakeReply(text, {200, "text/html", true, false, {}});
}

// The parts of a multipart body: each part's header and content.
std::vector<std::pair<QByteArray, QByteArray>> MultipartParts(const QByteArray& body)
{
    std::vector<std::pair<QByteArray, QByteArray>> parts;
    // The line break before the boundary belongs to the delimiter, so it is not left at the end of
    // a part's content. The first boundary too is found only after a line break.
    const QByteArray delimiter = "\r\n--" + kBoundary;
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        const qsizetype start = at + delimiter.size();
        // Two dashes right after the boundary mark the end of the whole body.
        if (body.mid(start, 2) == "--")
            break;
        const qsizetype next = body.indexOf(delimiter, start);
        // Skips the line break after the boundary and stops before the next one: with start 40 and
        // next 100 it takes 58 bytes from 42. Without a next boundary it takes the rest.
        const QByteArray part = body.mid(start + 2, next < 0 ? -1 : next - start - 2);
        // The first blank line ends the header, so later blank lines stay in the content. A part
        // without one is dropped.
        const qsizetype split = part.indexOf("\r\n\r\n");
        if (split >= 0)
            parts.emplace_back(part.left(split), part.mid(split + 4));
        at = next;
    }
    return parts;
}

QByteArray FieldName(const QByteArray& header)
{
    // Takes the first name=" in the header, so name has to stand before filename, which contains
    // the same characters. The 6 is the length of the text searched for.
    const qsizetype start = header.indexOf("name=\"") + 6;
    return header.mid(start, header.indexOf('"', start) - start);
}

} // namespace

// The handler captures this, so the server object must stay at its address while http_ can call
// it.
LoopbackStorageServer::LoopbackStorageServer(std::string id, std::string password)
    : id_(std::move(id)), password_(std::move(password)),
      http_([this](const ReceivedRequest& request) { return Handle(request); })
{
}

void LoopbackStorageServer::AddMap(StoredMap map)
{
    std::lock_guard lock(mutex_);
    // Only an empty idx draws a number; a given one is kept and does not move the counter.
    if (map.idx.empty())
        map.idx = std::to_string(nextIdx_++);
    maps_.push_back(std::move(map));
}

// Returns a copy made under the lock, so a test can look through it while further requests change
// the maps.
std::vector<LoopbackStorageServer::StoredMap> LoopbackStorageServer::Maps() const
{
    std::lock_guard lock(mutex_);
    return maps_;
}

QByteArray LoopbackStorageServer::Handle(const ReceivedRequest& request)
{
    const QByteArray path = request.target.split('?').front();
    if (request.method == "GET" && path.startsWith("/files/")) {
        std::lock_guard lock(mutex_);
        // A map with storedName "m5" is served at /files/m5.cld. This comes before the account
        // check, so no id or password is needed.
        for (const StoredMap& map : maps_)
            if ("/files/" + map.storedName + ".cld" == path.toStdString())
                return MakeReply(map.map, {200, "application/octet-stream", true, false, {}});
        return MakeReply("<html>missing</html>", {404, "text/html", true, false, {}});
    }
    // An upload is multipart, so Save reads the fields and checks the account itself.
    if (path == "/data/p_mapdata_save.asp")
        return Save(request);
    const std::map<std::string, std::string> fields = request.FormFields();
    auto field = [&fields](const char* name) {
        const auto found = fields.find(name);
        return found == fields.end() ? std::string() : found->second;
    };
    // This page names its fields userid and userpwd, so it has to be answered before the check of
    // id and pwd below.
    if (path == "/member/p_checkmember.asp")
        return Tagged(field("userid") == id_ && field("userpwd") == password_ ? "[ok]" : "[error]wrong account");
    if (field("id") != id_ || field("pwd") != password_)
        return Tagged("[error]wrong account");
    if (path == "/data/p_maptab.asp")
        return Tagged("[ok]Private,P1,modify delete|Shared,S1,|||");
    // FileList takes mutex_ itself, so it is called before the lock below.
    if (path == "/data/p_mapdata_open.asp")
        return Tagged("[ok]" + FileList(field("tab")));
    std::lock_guard lock(mutex_);
    for (auto map = maps_.begin(); map != maps_.end(); ++map) {
        if (map->idx != field("idx"))
            continue;
        if (path == "/data/p_mapdata_modify.asp") {
            map->name = field("filename");
            map->share = field("share");
            map->description = field("contents");
            return Tagged("[ok]");
        }
        if (path == "/data/p_mapdata_delete.asp") {
            // Erasing invalidates the iterator, so the function returns at once and the loop does
            // not go on.
            maps_.erase(map);
            return Tagged("[ok]");
        }
    }
    // Reached for an unknown idx and also for a path that none of the branches handles.
    return Tagged("[fail]no such map");
}

QByteArray LoopbackStorageServer::FileList(const std::string& tab) const
{
    const std::string field = ":t^h#&*e$@!:";
    std::string list;
    std::lock_guard lock(mutex_);
    for (const StoredMap& map : maps_) {
        if (map.tab != tab)
            continue;
        // Eight values with seven separators between them; the end mark of the entry follows the
        // last value directly. A tab without maps gives only the closing mark in braces.
        list += map.idx + field + map.storedName + field + FolderAddress() + field + map.name + field +
                std::to_string(map.map.size()) + field + map.share + field + map.description + field +
                "2026-12-17-t^h#&*e$@!-";
    }
    return QByteArray::fromStdString(list + "{t^h#&*e$@!}");
}

QByteArray LoopbackStorageServer::Save(const ReceivedRequest& request)
{
    std::map<std::string, std::string> fields;
    std::vector<QByteArray> files;
    for (const auto& [header, content] : MultipartParts(request.body)) {
        // Files keep the order of the upload, which is how the map and the thumbnail are told
        // apart below. All other parts are fields by name.
        if (FieldName(header) == "attachfile")
            files.push_back(content);
        else
            fields[FieldName(header).toStdString()] = content.toStdString();
    }
    // A field that was not sent reads as an empty string here, because operator[] adds it.
    if (fields["id"] != id_ || fields["pwd"] != password_)
        return Tagged("[error]wrong account");
    if (fields["code"] != "twmapupload" || files.size() != 2)
        return Tagged("[fail]bad upload");
    std::lock_guard lock(mutex_);
    // A map with the same tab and name is overwritten and keeps its idx and storedName, so its
    // address stays the same.
    StoredMap* stored = nullptr;
    for (StoredMap& map : maps_)
        if (map.tab == fields["tabcode"] && map.name == fields["filename"])
            stored = &map;
    if (!stored) {
        // One number gives both names: 7 becomes idx "7" and storedName "m7".
        const std::string idx = std::to_string(nextIdx_++);
        maps_.push_back({idx, fields["tabcode"], "m" + idx, fields["filename"], {}, {}, {}, {}});
        // Taken after push_back, which may move the elements; nothing is added to maps_ while this
        // pointer is in use.
        stored = &maps_.back();
    }
    stored->share = fields["sharemap"];
    stored->description = fields["contents"];
    stored->map = files[0];
    stored->thumbnail = files[1];
    return Tagged("[ok]");
}
