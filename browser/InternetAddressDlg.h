#pragma once
// A small web browser in a dialog: the user browses to a page and takes its address as a hyperlink's
// location. The address box follows every page the browser opens; the address in it when the dialog
// closes with OK is the result. The browser starts no download and opens no other window.
#include "platform/ResourceDialog.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

class QLineEdit;

// The browser's page: it tells the view of every navigation of the main frame before it happens, and
// refuses new windows.
class CPSWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit CPSWebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

signals:
    void navigating(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
};

class CPSWebExplore : public QWebEngineView {
    Q_OBJECT
public:
    // Where the home button and a start without an address lead.
    static const QUrl& HomePage();

    explicit CPSWebExplore(QWidget* parent = nullptr);

    QString startAddress;
    // Opens the start address, or the home page without one.
    void OnInitialUpdate();
    void Open(const QString& address);
    void GoHome() { load(HomePage()); }

signals:
    // An address the browser opens (before it loads) or has opened (after it loaded).
    void addressChanged(const QString& address);

private:
    void OnBeforeNavigate2(const QUrl& url);
    void OnDownloadComplete();
};

class CInternetAddressDlg : public tw::ResourceDialog {
    Q_OBJECT
public:
    explicit CInternetAddressDlg(QWidget* parent = nullptr);

    void SetURL(const QString& address) { address_ = address; }
    QString GetURL() const { return address_; }
    CPSWebExplore* View() const { return view_; }

    void OnGo();
    void done(int result) override;

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateView();

    QString address_;
    CPSWebExplore* view_ = nullptr;
    QLineEdit* edit_ = nullptr;
};

// Shows the dialog at the start address (none when the location holds "@"); the chosen address, or
// nothing on Cancel.
std::optional<QString> PickInternetAddress(QWidget* owner, const QString& location);
