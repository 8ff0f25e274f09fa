/*
 * Shows an update in progress and lets the user stop it. Once the event loop runs, a worker thread
 * executes the engine, whose log lines are passed on to the user-interface thread and whose
 * download reports arrive as events. The widgets and the log text are changed on that thread
 * alone, so they need no lock. A joinable worker_ stands for an update in progress, and that
 * decides whether Cancel asks a question or closes the window.
 */
#include "updater/UpdateDlg.h"

#include "platform/DialogBuilder.h"
#include "platform/Geometry.h"
#include "platform/ResourceModule.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "updater/UpdateResources.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QThread>

namespace {

constexpr uint32_t kProgressBar = 1000;
constexpr uint32_t kPercentText = 1001;
constexpr uint32_t kNameEdit = 1002;
constexpr uint32_t kCounterEdit = 1004;
constexpr uint32_t kLinkLabel = 1011;
constexpr uint32_t kLogView = 1010;
constexpr uint32_t kCancelButton = 2;
// These ids belong to the about box, a separate dialog, so 1000 may occur in both sets.
constexpr uint32_t kAboutVersionText = 1000;
constexpr uint32_t kAboutIcon = 128;

constexpr uint32_t kAboutMenuString = 101;
constexpr uint32_t kStopQuestionString = 103;
constexpr uint32_t kFileDoneString = 104;
constexpr uint32_t kFileFailedString = 105;
constexpr uint32_t kCloseString = 107;
constexpr uint32_t kVersionLineString = 108;
constexpr uint32_t kStatusString = 121;

constexpr double kVersion = 1.0;
constexpr int kBuild = 1;
const QString kMakerAddress = QStringLiteral("https://www.quenlark.example/");

// Tells the log methods whether they may touch widgets directly or have to queue themselves.
bool OnUserInterfaceThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

CUpdateDlg::CUpdateDlg(QWidget* parent) : ResourceDialog(updateres::kProgressDialog, parent) {}

CUpdateDlg::~CUpdateDlg()
{
    // A worker still running is stopped and waited for: the engine and this log outlive it.
    if (worker_.joinable()) {
        if (updater_)
            updater_->Cancel();
        // A std::thread destroyed while joinable terminates the program, so the join is needed
        // even when the worker's function has already returned.
        worker_.join();
    }
}

// For example, 512 of 2048 bytes gives 51200 / 2048 = 25.
int32_t CUpdateDlg::Percent(int32_t received, int32_t total)
{
    return tw::MulDiv(received, 100, total);
}

bool CUpdateDlg::OnInitDialog()
{
    if (const QString about = tw::ResourceText(kAboutMenuString); !about.isEmpty()) {
        // The window has no system menu of its own here: the about box is in the context menu.
        auto* action = new QAction(about, this);
        connect(action, &QAction::triggered, this, [this] { OpenAbout(); });
        addAction(action);
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    if (const tw::ResourceModule* resources = tw::ResourcesInUse())
        setWindowIcon(QIcon(QPixmap::fromImage(resources->Image(TwImageIcon, updateres::kProductIcon))));
    if (updater_)
        updater_->SetNotifyWindow(this);
    // Controls missing from the dialog's resource leave these pointers null, which is why later
    // uses test them first.
    name_ = ControlAs<QLineEdit>(kNameEdit);
    counter_ = ControlAs<QLineEdit>(kCounterEdit);
    for (QLineEdit* edit : {name_, counter_})
        if (edit)
            edit->setReadOnly(true);
    bar_ = static_cast<QProgressBar*>(tw::ReplaceControl(this, kProgressBar, new QProgressBar));
    if (bar_) {
        bar_->setRange(0, 100);
        bar_->setValue(0);
        bar_->setTextVisible(false);
    }
    if (auto* percent = ControlAs<QLabel>(kPercentText))
        percent->setAlignment(Qt::AlignCenter);
    logView_ = static_cast<QPlainTextEdit*>(tw::ReplaceControl(this, kLogView, new QPlainTextEdit));
    if (logView_) {
        logView_->setReadOnly(true);
        logView_->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    cancel_ = ControlAs<QPushButton>(kCancelButton);
    if (cancel_)
        connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
    // The first line carries no line break; later additions put theirs in front, so the log has no
    // empty line at its top or end.
    log_ = QStringLiteral("* ") + tw::ResourceText(kStatusString);
    ShowLog();
    if (auto* link = ControlAs<QLabel>(kLinkLabel)) {
        // The label's text becomes rich text here, so it is escaped to keep characters such as <
        // or & from being read as markup. Both arguments are filled in by one call, so a %1 inside
        // the label's text is not replaced in turn.
        link->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(kMakerAddress, link->text().toHtmlEscaped()));
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        connect(link, &QLabel::linkActivated, this, [](const QString& address) { tw::OpenWithDesktop(QUrl(address)); });
    }
    // The downloads begin once the dialog is on screen and its event loop runs.
    QMetaObject::invokeMethod(this, [this] { OnResumeWorker(); }, Qt::QueuedConnection);
    return true;
}

// Does nothing while a worker is still joinable, so two runs of the engine cannot overlap.
void CUpdateDlg::OnResumeWorker()
{
    if (!updater_ || worker_.joinable())
        return;
    worker_ = std::thread([this] {
        // The result is stored before the end is announced, so it is already valid when the button
        // changes to Close. The announcement is queued because the worker can neither join itself
        // nor touch widgets.
        result_ = updater_->RunUpdate();
        QMetaObject::invokeMethod(this, [this] { OnWorkerEnded(); }, Qt::QueuedConnection);
    });
}

// The worker has nothing left to do after queuing this call, so the join is brief. It also makes
// worker_ no longer joinable, and from then on OnCancel closes the dialog.
void CUpdateDlg::OnWorkerEnded()
{
    if (worker_.joinable())
        worker_.join();
    SetCancelCaption(tw::ResourceText(kCloseString));
}

void CUpdateDlg::SetCancelCaption(const QString& text)
{
    if (cancel_)
        cancel_->setText(text);
}

// The registered type number identifies the event's class, which makes the cast valid.
void CUpdateDlg::customEvent(QEvent* event)
{
    if (event->type() == DownloadReportEvent::kType)
        OnDownloadEvent(*static_cast<DownloadReportEvent*>(event));
}

void CUpdateDlg::OnDownloadEvent(const DownloadReportEvent& report)
{
    switch (report.code) {
    case CHttpDownloader::kReportStarted:
        if (name_)
            name_->setText(tw::FromAnsi(report.fileName));
        if (counter_)
            counter_->setText(tw::FromAnsi(report.counter));
        if (auto* percent = ControlAs<QLabel>(kPercentText))
            percent->setText(QStringLiteral("[0%]"));
        if (bar_)
            bar_->setValue(0);
        break;
    case CHttpDownloader::kReportProgress: {
        // The report's own counts are used rather than the downloader's current ones, so the
        // percentage matches the moment the event was posted.
        const int32_t percent = Percent(report.received, report.total);
        if (auto* text = ControlAs<QLabel>(kPercentText))
            text->setText(QStringLiteral("[%1%]").arg(percent));
        if (bar_)
            bar_->setValue(percent);
        break;
    }
    case CHttpDownloader::kReportDone:
        log_ += QLatin1Char('\n') + tw::FormatResourceString(kFileDoneString, tw::FromAnsi(report.fileName));
        ShowLog();
        break;
    case CHttpDownloader::kReportStopped:
        if (updater_)
            updater_->LogMessage(updatestrings::kUpdateStopped);
        break;
    }
}

// Called on another thread, it queues a call to itself with copies of both texts and returns at
// once, so the worker does not wait for the window. Lines from one thread keep their order.
void CUpdateDlg::AppendLogLine(const QString& text, const QString& prefix)
{
    if (!OnUserInterfaceThread()) {
        QMetaObject::invokeMethod(this, [this, text, prefix] { AppendLogLine(text, prefix); }, Qt::QueuedConnection);
        return;
    }
    log_ += QLatin1Char('\n') + prefix + text;
    ShowLog();
}

void CUpdateDlg::LogFailedFiles(const std::vector<std::string>& names)
{
    if (!OnUserInterfaceThread()) {
        QMetaObject::invokeMethod(this, [this, names] { LogFailedFiles(names); }, Qt::QueuedConnection);
        return;
    }
    // This extra line break sets the failed names apart: a log of "* a" and one name's line "b"
    // become "* a", an empty line, then "b".
    log_ += QLatin1Char('\n');
    for (const std::string& name : names)
        log_ += QLatin1Char('\n') + tw::FormatResourceString(kFileFailedString, tw::FromAnsi(name));
    ShowLog();
    if (updater_)
        updater_->LogMessage(updatestrings::kUpdateFailed);
}

void CUpdateDlg::ShowLog()
{
    if (!logView_)
        return;
    // The whole text is set anew each time, which puts the view back at the top; hence the
    // scrolling afterwards.
    logView_->setPlainText(log_);
    // The end of the log is always in view.
    logView_->verticalScrollBar()->setValue(logView_->verticalScrollBar()->maximum());
}

// Without a worker the press closes the dialog. During an update it asks first, and Yes only
// cancels the engine: the window stays open until the worker has ended, and a further press closes
// it.
void CUpdateDlg::OnCancel()
{
    if (!worker_.joinable() || !updater_) {
        ResourceDialog::OnCancel();
        return;
    }
    // The reader waits while the user decides.
    updater_->SuspendTransfer();
    const int32_t answer = tw::Modal().MessageBox(this, tw::ResourceText(kStopQuestionString), tw::ResourceText(updatestrings::kProductCaption),
                                                  tw::MB_YESNO | tw::MB_ICONQUESTION);
    // The transfer is released before the answer is examined, so neither answer leaves it held.
    updater_->ResumeTransfer();
    if (answer == tw::IDYES)
        updater_->Cancel();
}

void CUpdateDlg::OpenAbout()
{
    CUpdateAboutDlg about(this);
    about.DoModal();
}

CUpdateAboutDlg::CUpdateAboutDlg(QWidget* parent) : ResourceDialog(updateres::kAboutDialog, parent) {}

// The resource text is a printf format and has to take a UTF-8 string, a double and an integer, in
// that order; other conversions would misread the arguments.
QString CUpdateAboutDlg::VersionLine()
{
    const QByteArray format = tw::ResourceText(kVersionLineString).toUtf8();
    return QString::asprintf(format.constData(), tw::ResourceText(updatestrings::kProductCaption).toUtf8().constData(), kVersion,
                             kBuild);
}

bool CUpdateAboutDlg::OnInitDialog()
{
    tw::ShowIcon(Control(kAboutIcon), updateres::kProductIcon);
    if (auto* version = ControlAs<QLabel>(kAboutVersionText))
        version->setText(VersionLine());
    return ResourceDialog::OnInitDialog();
}
