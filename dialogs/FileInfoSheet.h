#pragma once
// The document properties: the file's details and information texts, and the document's defaults for
// new maps and topics, edited on a copy and written back only after OK.
#include "platform/ResourceDialog.h"

class CLoomworkDoc;
class CPSFileInfo;

class CPSFileInfoSheet : public tw::PropertySheet {
    Q_OBJECT
public:
    CPSFileInfoSheet(const QString& caption, QWidget* parent = nullptr, int firstPage = 0);

    // Copies the document's values into the pages.
    void LoadFromDocument(const CLoomworkDoc& document);
    // Writes every page back into the document; true when at least one page changed something, which
    // the information page always reports.
    bool SaveToDocument(CLoomworkDoc& document);

    CPSFileInfo& InfoPage() const { return *info_; }

private:
    CPSFileInfo* info_;
};
