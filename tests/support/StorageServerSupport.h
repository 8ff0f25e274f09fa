#pragma once
// A small web storage on the loopback interface: one account, a private and a shared tab, and the
// pages of the storage protocol (tabs, file list, modify, delete, save, login test) with the stored
// maps served for download.
#include "support/LoopbackHttpServer.h"

#include <QByteArray>

#include <mutex>
#include <string>
#include <vector>

class LoopbackStorageServer {
public:
    struct StoredMap {
        std::string idx;
        std::string tab;
        std::string storedName;
        std::string name;
        std::string share;
        std::string description;
        QByteArray map;
        QByteArray thumbnail;
    };

    LoopbackStorageServer(std::string id, std::string password);

    // The bases of the pages: the file server ("URL_Map") and the member pages ("URL_Login").
    std::string FileServerAddress() const { return http_.Address("/data"); }
    std::string LoginAddress() const { return http_.Address("/member"); }
    // Where the stored maps are served from.
    std::string FolderAddress() const { return http_.Address("/files"); }

    void AddMap(StoredMap map);
    std::vector<StoredMap> Maps() const;
    const LoopbackHttpServer& Http() const { return http_; }
    LoopbackHttpServer& Http() { return http_; }

private:
    QByteArray Handle(const ReceivedRequest& request);
    QByteArray FileList(const std::string& tab) const;
    QByteArray Save(const ReceivedRequest& request);

    std::string id_;
    std::string password_;
    mutable std::mutex mutex_;
    std::vector<StoredMap> maps_;
    int nextIdx_ = 1;
    LoopbackHttpServer http_; // last: it answers from the members above
};
