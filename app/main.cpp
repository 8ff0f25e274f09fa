#include "app/LoomworkApp.h"
#include "browser/InternetAddressDlg.h"
#include "dialogs/HyperlinkDlg.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv)
{
    // Fontconfig reads its configuration once, before the first font is used.
    tw::UseFontConfiguration(tw::FontConfigurationIn(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath()));
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Thoughtweaver"));
    CHyperlinkDlg::SetInternetAddressPicker(PickInternetAddress);
    CLoomworkApp app;
    if (!app.InitInstance(QApplication::arguments().mid(1))) {
        app.ExitInstance();
        // A start handed over to the running copy is a success; any other stop is not.
        return app.HandedOver() ? 0 : 1;
    }
    const int code = QApplication::exec();
    app.ExitInstance();
    return code;
}
