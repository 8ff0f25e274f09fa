#pragma once
// The map as one web page: "<name>.html" with the map's picture "<name>.png" beside it and the outline
// of every root topic (texts and notes, escaped) below the picture.
//
//   CWebPageExport page(&document);
//   page.Export(templateFolder, targetFolder);   // false: nothing usable was written, the user was told
#include <QString>

class CLoomworkDoc;
class CObjectList;

class CWebPageExport {
public:
    explicit CWebPageExport(CLoomworkDoc* document);
    virtual ~CWebPageExport();

    // Writes the page and its picture into the target folder; the template folder holds nothing the
    // page needs (it is self-contained). False, after telling the user, when a file could not be written.
    bool Export(QString templateFolder, QString targetFolder);
    // The page's HTML for a picture file name (relative to the page).
    QString PageHtml(const QString& pictureName) const;

private:
    void AppendOutline(QString& html, const CObjectList& topics, int depth) const;

    CLoomworkDoc* document_;
};
