#pragma once
// The update program's one window: it runs the update on a worker thread, shows the current file, the
// counter and the percentage from the downloader's reports, keeps a running log, lets the user stop
// the update, and turns its Cancel button into Close once the worker has ended. Its context menu
// opens the about box.
#include "platform/ResourceDialog.h"
#include "updater/Updater.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <thread>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class CUpdateDlg : public tw::ResourceDialog, public UpdateLog {
    Q_OBJECT
public:
    // The log's shown lines: a longer log scrolls so that its last lines show.
    static constexpr int kShownLogLines = 7;

    explicit CUpdateDlg(QWidget* parent = nullptr);
    ~CUpdateDlg() override;

    // The engine the worker runs; set before the dialog is run.
    void SetUpdater(CUpdater* updater) { updater_ = updater; }
    // What the engine's run answered: 1 when it succeeded.
    int32_t Result() const { return result_.load(); }
    bool WorkerRunning() const { return worker_.joinable(); }
    QString LogText() const { return log_; }

    // From any thread: the line goes to the log on the user-interface thread.
    void AppendLogLine(const QString& text, const QString& prefix) override;
    void LogFailedFiles(const std::vector<std::string>& names) override;
    void SetCancelCaption(const QString& text);

    // The percentage shown for that many of total bytes; -1 when there is no total.
    static int32_t Percent(int32_t received, int32_t total);

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void customEvent(QEvent* event) override;

private:
    void OnResumeWorker();
    void OnWorkerEnded();
    void OnDownloadEvent(const class DownloadReportEvent& report);
    void ShowLog();
    void OpenAbout();

    CUpdater* updater_ = nullptr;
    std::thread worker_;
    std::atomic<int32_t> result_{0};
    QString log_;
    QLineEdit* name_ = nullptr;
    QLineEdit* counter_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPlainTextEdit* logView_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// The about box: the product and its version.
class CUpdateAboutDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    explicit CUpdateAboutDlg(QWidget* parent = nullptr);
    // "Thoughtweaver Update Ver1.0 Build 1"
    static QString VersionLine();

protected:
    bool OnInitDialog() override;
};
