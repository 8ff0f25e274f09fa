#include "platform/DesktopServices.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace tw {

namespace {

// "description|patterns|description|patterns||" as name filters "description (patterns)".
QStringList NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The description often names its patterns already.
        filters << (parts[i].contains(patterns) ? parts[i] : QStringLiteral("%1 (%2)").arg(parts[i], patterns));
    }
    return filters;
}

} // namespace

QString ChooserStartFolder(const QString& lastPath)
{
    if (!lastPath.isEmpty()) {
        const QFileInfo last(lastPath);
        if (last.isAbsolute() && last.absoluteDir().exists())
            return last.absolutePath();
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

namespace {

class DesktopModalServices : public ModalServices {
public:
    int32_t MessageBox(QWidget* owner, const QString& text, const QString& caption, uint32_t style) override
    {
        QMessageBox box(owner);
        box.setWindowTitle(caption);
        box.setText(text);
        switch (style & 0xF0) {
        case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        struct Button {
            QMessageBox::StandardButton button;
            int32_t answer;
        };
        std::vector<Button> buttons;
        switch (style & 0x0F) {
        case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
        case MB_YESNOCANCEL:
            buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
        default: buttons = {{QMessageBox::Ok, IDOK}}; break;
        }
        QMessageBox::StandardButtons standard;
        for (const Button& b : buttons)
            standard |= b.button;
        box.setStandardButtons(standard);
        const auto pressed = QMessageBox::StandardButton(box.exec());
        for (const Button& b : buttons)
            if (b.button == pressed)
                return b.answer;
        // Closing the box counts as its cancel button, or as OK for a box that has none.
        return (style & 0x0F) == MB_OK ? IDOK : ((style & 0x0F) == MB_YESNO ? IDNO : IDCANCEL);
    }

    std::optional<QString> ChooseFile(QWidget* owner, const FileChoice& choice) override
    {
        QFileDialog dialog(owner);
        dialog.setAcceptMode(choice.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(choice.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setNameFilters(NameFilters(choice.filter));
        dialog.setDefaultSuffix(choice.defaultExtension);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !choice.overwritePrompt);
        // A name without a folder is proposed in the starting folder.
        dialog.setDirectory(choice.folder.isEmpty() ? ChooserStartFolder() : choice.folder);
        if (!choice.fileName.isEmpty())
            dialog.selectFile(choice.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }

    int32_t RunDialog(QDialog& dialog) override { return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL; }
};

ModalServices*& InstalledServices()
{
    static ModalServices* services = nullptr;
    return services;
}

DesktopOpener& InstalledOpener()
{
    static DesktopOpener opener;
    return opener;
}

bool MayOpen(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        return url.isValid();
    if (!url.isLocalFile())
        return false;
    const QFileInfo file(url.toLocalFile());
    return file.isFile() && !file.isExecutable();
}

} // namespace

ModalServices& Modal()
{
    static DesktopModalServices desktop;
    ModalServices* installed = InstalledServices();
    return installed ? *installed : desktop;
}

void SetModalServices(ModalServices* services)
{
    InstalledServices() = services;
}

bool OpenWithDesktop(const QUrl& url)
{
    if (!MayOpen(url))
        return false;
    const DesktopOpener& opener = InstalledOpener();
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

void SetDesktopOpener(DesktopOpener opener)
{
    InstalledOpener() = std::move(opener);
}

} // namespace tw
