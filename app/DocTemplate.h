#pragma once
// The one document template of the program: it makes a document with its child frame and map view
// for every new or opened map, and keeps the open documents in the order they were made.
#include <QString>

#include <memory>
#include <vector>

class CLoomworkDoc;

class CMapDocTemplate {
public:
    CMapDocTemplate();
    ~CMapDocTemplate();

    // A new map (no path) or the map of the file; null when it could not be made or read (the
    // document has reported why).
    CLoomworkDoc* OpenDocumentFile(const QString& path);
    const std::vector<CLoomworkDoc*>& Documents() const { return documents_; }
    // Deletes the document; its windows are gone already.
    void RemoveDocument(CLoomworkDoc* document);
    void DeleteAll();

private:
    std::vector<CLoomworkDoc*> documents_; // owned
};
