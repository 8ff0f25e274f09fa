#pragma once
// The document properties' first page: where and what the map file is, and the document's five
// information texts.
#include "platform/ResourceDialog.h"
#include "sheet/DocumentFileData.h"

#include <QDateTime>
#include <QPointer>

#include <array>
#include <cstdint>

class CPSFileInfo : public tw::PropertyPage {
    Q_OBJECT
public:
    explicit CPSFileInfo(QWidget* parent = nullptr);

    // The details of the document's file (none for a path of no file), its kind, version and
    // information texts.
    void Load(const QString& documentPath, const DocumentFileData& file);
    // The information texts back into the document. Always reports a change, so that OK on the sheet
    // marks the document modified.
    int32_t Save(DocumentFileData& file) const;

    // A file's size as the page shows it: "1.50 KByte ( 1,536 Bytes )", "2.00 MB ( 2,097,152 Bytes )".
    static QString SizeText(uint64_t bytes);
    // A file time as "2026-12-17 목요일, 05:12:28 PM"; empty for a time that is not known.
    static QString TimeText(const QDateTime& time);

    QString created;
    QString location;
    QString size;
    QString kind;
    QString version;
    QString accessed;
    QString written;
    QString fileName;
    // Title, keywords, author, department, description, in the document's order.
    std::array<QString, DocumentFileData::kInfoStringCount> texts;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadFileDetails(const QString& path);
    void RememberFocus(QWidget* now);

    // The control that last had the focus other than the file-name edit.
    QPointer<QWidget> lastFocus_;
};
