#pragma once
// The document properties: the file's details and information texts, and the document's defaults for
// new maps and topics, edited on a copy and written back only after OK.
#include "platform/ResourceDialog.h"

class CLoomworkDoc;
class CPSFileInfo;
class CPSFileInfoMap;
class CPSFileInfoNode;
class CPSFileInfoLine;
class CPSFileInfoPrint;

class CPSFileInfoSheet : public tw::PropertySheet {
    Q_OBJECT
public:
    // The pages in their order.
    enum Page { INFO_PAGE, MAP_PAGE, NODE_PAGE, LINE_PAGE, PRINT_PAGE };

    CPSFileInfoSheet(const QString& caption, QWidget* parent = nullptr, int firstPage = 0);

    // Copies the document's values into the pages.
    void LoadFromDocument(const CLoomworkDoc& document);
    // Writes every page back into the document; true when at least one page changed something, which
    // the information page always reports.
    bool SaveToDocument(CLoomworkDoc& document);

    // OK is refused while the topic page asks for a clip-art background without a picture.
    void accept() override;

    CPSFileInfo& InfoPage() const { return *info_; }
    CPSFileInfoMap& MapPage() const { return *map_; }
    CPSFileInfoNode& NodePage() const { return *node_; }
    CPSFileInfoLine& LinePage() const { return *line_; }
    CPSFileInfoPrint& PrintPage() const { return *print_; }

private:
    CPSFileInfo* info_;
    CPSFileInfoMap* map_;
    CPSFileInfoNode* node_;
    CPSFileInfoLine* line_;
    CPSFileInfoPrint* print_;
};
