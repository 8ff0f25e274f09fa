/*
 * Lets the user browse to a page and hands back its address as text. PickInternetAddress stores
 * the start address and runs the dialog, whose OnInitDialog wires the buttons, builds the view and
 * passes the address on to it. From then on the address box is the state that the parts share:
 * main-frame navigations, finished loads and URL changes write to it through addressChanged, and
 * Go loads what it holds. When the dialog closes, done copies the box into address_, which
 * PickInternetAddress returns after OK. The view needs its page before OnInitialUpdate, which
 * connects to that page.
 */
#include "browser/InternetAddressDlg.h"

#include "platform/DialogBuilder.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace {

constexpr uint32_t kInternetAddressDialog = 172;
constexpr uint32_t kAddressEdit = 1002;
constexpr uint32_t kGoButton = 1024;
constexpr uint32_t kBackButton = 1062;
constexpr uint32_t kForwardButton = 1063;
constexpr uint32_t kStopButton = 1064;
constexpr uint32_t kRefreshButton = 1066;
constexpr uint32_t kHomeButton = 1065;
constexpr uint32_t kTakeAddressButton = 1023;
constexpr uint32_t kBrowserArea = 1022;
constexpr int kBrowserMargin = 2;

} // namespace

CPSWebPage::CPSWebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

bool CPSWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    // Embedded frames ask here too; reporting them would put their addresses in the box in place
    // of the page's own.
    if (isMainFrame)
        emit navigating(url);
    return true;
}

QWebEnginePage* CPSWebPage::createWindow(WebWindowType)
{
    // A page that asks for another window gets none.
    return nullptr;
}

const QUrl& CPSWebExplore::HomePage()
{
    static const QUrl home(QStringLiteral("about:blank"));
    return home;
}

CPSWebExplore::CPSWebExplore(QWidget* parent) : QWebEngineView(parent)
{
    connect(this, &QWebEngineView::loadFinished, this, [this] { OnDownloadComplete(); });
    // A page taken back from the history may come without a load of its own.
    connect(this, &QWebEngineView::urlChanged, this, [this] { OnDownloadComplete(); });
}

void CPSWebExplore::OnInitialUpdate()
{
    // Hooked up here and not in the constructor because the page is set later. A second call would
    // connect the signal twice.
    if (auto* browserPage = qobject_cast<CPSWebPage*>(page()))
        connect(browserPage, &CPSWebPage::navigating, this, [this](const QUrl& url) { OnBeforeNavigate2(url); });
    if (startAddress.isEmpty())
        GoHome();
    else
        Open(startAddress);
    emit addressChanged(url().toString());
}

void CPSWebExplore::Open(const QString& address)
{
    // Blanks around the typed text are dropped, and fromUserInput supplies a scheme where none was
    // typed.
    load(QUrl::fromUserInput(address.trimmed()));
}

void CPSWebExplore::OnBeforeNavigate2(const QUrl& url)
{
    emit addressChanged(url.toString());
}

void CPSWebExplore::OnDownloadComplete()
{
    // A navigation that ended in nothing (a refused download) leaves the box as it was.
    if (!url().isEmpty())
        emit addressChanged(url().toString());
}

CInternetAddressDlg::CInternetAddressDlg(QWidget* parent) : ResourceDialog(kInternetAddressDialog, parent) {}

bool CInternetAddressDlg::OnInitDialog()
{
    edit_ = ControlAs<QLineEdit>(kAddressEdit);
    QWidget* area = Control(kBrowserArea);
    if (!edit_ || !area)
        return false;
    const struct {
        uint32_t id;
        QStyle::StandardPixmap picture;
    } pictures[] = {
        {kGoButton, QStyle::SP_ArrowRight},       {kBackButton, QStyle::SP_ArrowBack},
        {kForwardButton, QStyle::SP_ArrowForward}, {kStopButton, QStyle::SP_BrowserStop},
        {kRefreshButton, QStyle::SP_BrowserReload}, {kHomeButton, QStyle::SP_DirHomeIcon},
    };
    for (const auto& picture : pictures) {
        auto* button = ControlAs<QPushButton>(picture.id);
        if (!button)
            continue;
        // The picture speaks for the button; its text stays as the tip.
        button->setToolTip(QString(button->text()).remove(QLatin1Char('&')));
        button->setIcon(style()->standardIcon(picture.picture));
        // The tip is made from the text, so the text may be cleared only afterwards. Go keeps its
        // text beside the picture.
        if (picture.id != kGoButton)
            button->setText(QString());
        // With autoDefault a focused push button clicks itself on Enter; without it the key
        // travels up to keyPressEvent.
        button->setAutoDefault(false);
    }
    OnClicked(kGoButton, [this] { OnGo(); });
    // These handlers read view_ when clicked, so they can be wired before CreateView sets it.
    OnClicked(kBackButton, [this] { view_->back(); });
    OnClicked(kForwardButton, [this] { view_->forward(); });
    OnClicked(kStopButton, [this] { view_->stop(); });
    OnClicked(kRefreshButton, [this] { view_->reload(); });
    OnClicked(kHomeButton, [this] { view_->GoHome(); });
    OnClicked(kTakeAddressButton, [this] { OnOK(); });
    CreateView();
    // The view is the dialog's own child laid over the area, two pixels in on each side: an area
    // of 400 by 300 gives a view of 396 by 296.
    view_->setGeometry(area->geometry().adjusted(kBrowserMargin, kBrowserMargin, -kBrowserMargin, -kBrowserMargin));
    // OnInitialUpdate reads startAddress at once, so it has to be filled first.
    view_->startAddress = address_;
    view_->OnInitialUpdate();
    return true;
}

void CInternetAddressDlg::CreateView()
{
    if (view_)
        return;
    view_ = new CPSWebExplore(this);
    // A profile of its own that keeps nothing on disk; made after the view so that it goes after it.
    auto* profile = new QWebEngineProfile(this);
    connect(profile, &QWebEngineProfile::downloadRequested, this,
            [](QWebEngineDownloadRequest* download) { download->cancel(); });
    // The page is the view's child and goes with it, since a page must not outlive its profile.
    view_->setPage(new CPSWebPage(profile, view_));
    connect(view_, &CPSWebExplore::addressChanged, edit_, &QLineEdit::setText);
    view_->show();
}

void CInternetAddressDlg::OnGo()
{
    view_->startAddress = edit_->text();
    view_->Open(edit_->text());
}

void CInternetAddressDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter loads the typed address instead of closing the dialog, unless the focus is on the
        // button that takes the address.
        if (focusWidget() == Control(kTakeAddressButton))
            OnOK();
        else
            OnGo();
        return;
    case Qt::Key_F12: return;
    default: ResourceDialog::keyPressEvent(event);
    }
}

void CInternetAddressDlg::done(int result)
{
    // edit_ is still null if the controls were never set up; address_ then keeps the start
    // address. The copy is made for Cancel too, where the caller ignores it.
    if (edit_)
        address_ = edit_->text();
    ResourceDialog::done(result);
}

std::optional<QString> PickInternetAddress(QWidget* owner, const QString& location)
{
    CInternetAddressDlg dialog(owner);
    // Without SetURL the address stays empty, and the view starts at the home page.
    if (!location.contains(QLatin1Char('@')))
        dialog.SetURL(location);
    if (dialog.DoModal() != tw::IDOK)
        return std::nullopt;
    return dialog.GetURL();
}
