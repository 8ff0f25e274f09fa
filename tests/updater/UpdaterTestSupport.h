#pragma once
// What the update program's tests share: a notify object that collects the downloader's reports.
#include "updater/HttpDownloader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <algorithm>
#include <string>
#include <vector>

namespace updatetest {

class ReportCollector : public QObject {
public:
    std::vector<int32_t> codes;

    struct Seen {
        int32_t code;
        int32_t received;
        int32_t total;
        std::string fileName;
    };
    std::vector<Seen> seen;

    // Handles events until a report of that code came; false when none did in time.
    bool WaitFor(int32_t code, int milliseconds = 10000)
    {
        QElapsedTimer waited;
        waited.start();
        while (std::find(codes.begin(), codes.end(), code) == codes.end() && waited.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }
    // Handles what is posted already.
    void Flush()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() != DownloadReportEvent::kType)
            return;
        const auto* report = static_cast<DownloadReportEvent*>(event);
        codes.push_back(report->code);
        seen.push_back({report->code, report->received, report->total, report->fileName});
    }
};

} // namespace updatetest
