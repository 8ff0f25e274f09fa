#pragma once
// Older binary office files (.doc, .ppt, .xls, .hwp) are read by having LibreOffice convert them to a
// format the back ends read, into a private temporary folder; exports always write the modern format.
//
//   OfficeConversion conversion;
//   if (IsOldOfficeFormat(path)) {
//       switch (conversion.Convert(path, QStringLiteral("docx"))) {
//       case OfficeConversion::kNotAvailable: show the format's "cannot start" message; return;
//       case OfficeConversion::kFailed: show the format's "cannot read" message; return;
//       case OfficeConversion::kConverted: path = conversion.ConvertedPath(); break;
//       }
//   }
//   ... read path; the converted copy goes with the conversion object.
//
//   QString target = ModernExportPath(chosen);   // "a.doc" -> "a.docx", "a.hwp" -> "a.hwpx"
#include <QString>

#include <memory>

class QTemporaryDir;

// Whether the name ends in one of the old binary extensions (any case).
bool IsOldOfficeFormat(const QString& path);
// The name with an old binary extension turned into the modern one; any other name as it is.
QString ModernExportPath(const QString& path);

class OfficeConversion {
public:
    enum Result { kConverted, kNotAvailable, kFailed };
    static constexpr int kTimeoutMs = 120000;

    OfficeConversion();
    ~OfficeConversion();
    OfficeConversion(const OfficeConversion&) = delete;
    OfficeConversion& operator=(const OfficeConversion&) = delete;

    // Whether LibreOffice ("soffice") is installed.
    static bool IsAvailable();
    // Converts the file to the format of that extension ("docx", "pptx", "xlsx", "odt", ...) with
    // LibreOffice in headless mode, a profile of its own and a time-out. Runs no shell.
    Result Convert(const QString& path, const QString& targetExtension);
    // The converted file, inside a folder that goes with this object.
    const QString& ConvertedPath() const { return convertedPath_; }
    // What went wrong, for the log of a failed conversion.
    const QString& ErrorText() const { return error_; }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString convertedPath_;
    QString error_;
};
