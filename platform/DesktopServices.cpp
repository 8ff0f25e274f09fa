#include "platform/DesktopServices.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QSet>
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

void ConfigureFileDialog(QFileDialog& dialog, const FileChoice& choice)
{
    dialog.setAcceptMode(choice.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(choice.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(choice.filter));
    dialog.setDefaultSuffix(choice.defaultExtension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !choice.overwritePrompt);
    // A name without a folder is proposed in the starting folder.
    dialog.setDirectory(choice.folder.isEmpty() ? ChooserStartFolder() : choice.folder);
    if (!choice.fileName.isEmpty())
        dialog.selectFile(choice.fileName);
}

std::optional<QString> ModalServices::RunFileChooser(QWidget*, FileChooserDialog& chooser, const FileChoice&)
{
    if (RunDialog(chooser.ChooserDialog()) != IDOK)
        return std::nullopt;
    return chooser.ChosenPath();
}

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
        ConfigureFileDialog(dialog, choice);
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

// The kinds of files handed to the desktop without asking: documents and pictures, whose programs
// show them rather than run them.
bool IsDocumentType(const QMimeType& type)
{
    static const QSet<QString> documents = {
        QStringLiteral("text/plain"),
        QStringLiteral("text/csv"),
        QStringLiteral("text/html"),
        QStringLiteral("application/pdf"),
        QStringLiteral("application/rtf"),
        QStringLiteral("application/msword"),
        QStringLiteral("application/vnd.ms-excel"),
        QStringLiteral("application/vnd.ms-powerpoint"),
        QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
        QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
        QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation"),
        QStringLiteral("application/vnd.oasis.opendocument.text"),
        QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"),
        QStringLiteral("application/vnd.oasis.opendocument.presentation"),
        QStringLiteral("application/x-hwp"),
        QStringLiteral("application/vnd.ms-htmlhelp"),
        QStringLiteral("image/png"),
        QStringLiteral("image/jpeg"),
        QStringLiteral("image/gif"),
        QStringLiteral("image/bmp"),
        QStringLiteral("image/tiff"),
        QStringLiteral("image/webp"),
    };
    return documents.contains(type.name());
}

// A document by its name whose contents say the same or nothing more: a script or a program saved
// under a document's name is not one. An empty file, or contents of no known kind, leave the name to
// decide; a document's contents may be of a kind the document's own kind builds on (a zip package).
bool IsDocumentFile(const QString& path)
{
    const QMimeDatabase types;
    const QMimeType byName = types.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    if (!IsDocumentType(byName))
        return false;
    const QMimeType byContents = types.mimeTypeForFile(path, QMimeDatabase::MatchContent);
    return byContents.isDefault() || byContents.name() == QLatin1String("application/x-zerosize") ||
           IsDocumentType(byContents) || byName.inherits(byContents.name());
}

bool AskToOpen(const QString& path)
{
    const QString text =
        QStringLiteral("\"%1\" is not a document or a web page, and opening it may start a program.\n\n"
                       "Open it anyway?")
            .arg(path);
    return Modal().MessageBox(nullptr, text, QStringLiteral("Thoughtweaver"), MB_YESNO | MB_ICONWARNING) == IDYES;
}

// What is handed to the desktop: the address itself for the web and mail, and for a local file the
// decoded path of the file itself, links followed, so that the desktop opens exactly what was
// checked. Nothing when the address may not be opened at all.
std::optional<QUrl> OpenableUrl(const QUrl& url)
{
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.host().isEmpty() ? std::nullopt : std::optional(url);
    if (scheme == QLatin1String("mailto"))
        return url.path().isEmpty() ? std::nullopt : std::optional(url);
    // A file of another computer is not this program's to hand over.
    if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == QLatin1String("localhost")))
        return std::nullopt;
    const QFileInfo file(QFileInfo(url.toLocalFile()).canonicalFilePath());
    if (!file.isFile() || file.isExecutable())
        return std::nullopt;
    if (!IsDocumentFile(file.filePath()) && !AskToOpen(file.filePath()))
        return std::nullopt;
    // A web page keeps the place in it (a help topic's anchor); any other file goes bare, since the
    // program that opens it may take the whole address for its name.
    QUrl local = QUrl::fromLocalFile(file.filePath());
    if (QMimeDatabase().mimeTypeForFile(file.filePath(), QMimeDatabase::MatchExtension).inherits(QStringLiteral("text/html")))
        local.setFragment(url.fragment());
    return local;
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
    const std::optional<QUrl> openable = OpenableUrl(url);
    if (!openable)
        return false;
    const DesktopOpener& opener = InstalledOpener();
    return opener ? opener(*openable) : QDesktopServices::openUrl(*openable);
}

void SetDesktopOpener(DesktopOpener opener)
{
    InstalledOpener() = std::move(opener);
}

} // namespace tw
