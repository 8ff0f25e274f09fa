#pragma once
// Everything that asks the user a modal question or hands something to the desktop goes through here,
// so that tests answer in place of the user and nothing blocks or escapes the test.
#include "platform/FileChoice.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

class QDialog;
class QFileDialog;
class QWidget;

namespace tw {

// Message box buttons and icons, numbered as the Windows message box numbers them.
enum MessageBoxStyle : uint32_t {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};

// The answers of message boxes and dialogs.
enum DialogAnswer : int32_t { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// The folder a file chooser starts in: that of the file last chosen (lastPath) while it exists, else
// the user's documents folder, else the home folder; never the working folder.
QString ChooserStartFolder(const QString& lastPath = {});

// A file chooser of the program's own: a dialog that shows more than the desktop's chooser does (a
// preview, a help button) and answers the file chosen once it was accepted.
class FileChooserDialog {
public:
    virtual ~FileChooserDialog() = default;
    virtual QDialog& ChooserDialog() = 0;
    virtual QString ChosenPath() const = 0;
};
// Sets a chooser up for the question: open or save, the filters, the proposed name, where it starts.
void ConfigureFileDialog(QFileDialog& dialog, const FileChoice& choice);

class ModalServices {
public:
    virtual ~ModalServices() = default;
    // The answer of the pressed button (IDOK, IDCANCEL, IDYES, IDNO).
    virtual int32_t MessageBox(QWidget* owner, const QString& text, const QString& caption, uint32_t style) = 0;
    // The chosen file, nothing when the user cancels.
    virtual std::optional<QString> ChooseFile(QWidget* owner, const FileChoice& choice) = 0;
    // Runs a dialog modally; the answer is IDOK when it was accepted, else IDCANCEL.
    virtual int32_t RunDialog(QDialog& dialog) = 0;
    // Runs the program's own chooser asking the question: the chosen file, nothing when cancelled.
    virtual std::optional<QString> RunFileChooser(QWidget* owner, FileChooserDialog& chooser,
                                                  const FileChoice& choice);
};

// The services in use: the desktop's own, unless a test installed others.
ModalServices& Modal();
// Installs services (null goes back to the desktop's); the caller keeps them alive while installed.
void SetModalServices(ModalServices* services);

// Hands a web address or a document to the desktop to open. A program is never started: a folder, a
// local file that is executable, an address of no host, and any address other than a local file,
// http, https or mailto are refused. A file link is decoded and its links followed before anything
// is decided. A document or picture (judged by its name and its contents) is handed over; any other
// file only when the user says yes to a question. False when refused or the desktop could not open it.
bool OpenWithDesktop(const QUrl& url);
// Replaces the desktop's opener behind the checks above (tests); an empty one restores it.
using DesktopOpener = std::function<bool(const QUrl&)>;
void SetDesktopOpener(DesktopOpener opener);

} // namespace tw
