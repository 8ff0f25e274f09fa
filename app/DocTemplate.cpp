/*
 * Makes, lists and deletes the documents of the program. Opening creates the document and its
 * frame first, then loads, and undoes both if loading fails. The list owns its documents, so they
 * are to be deleted through RemoveDocument and not directly.
 */
#include "app/DocTemplate.h"

#include "app/ChildFrame.h"
#include "app/LoomworkApp.h"
#include "app/LoomworkDoc.h"
#include "app/MainFrame.h"

#include <QGuiApplication>

#include <algorithm>

CMapDocTemplate::CMapDocTemplate() = default;

CMapDocTemplate::~CMapDocTemplate()
{
    DeleteAll();
}

CLoomworkDoc* CMapDocTemplate::OpenDocumentFile(const QString& path)
{
    CMainFrame* main = TheApp()->MainFrame();
    if (!main)
        return nullptr;
    auto* document = new CLoomworkDoc;
    // The document is listed before it is loaded, because RemoveDocument deletes nothing that is
    // not in the list.
    documents_.push_back(document);
    CChildFrame* frame = main->CreateChildFrame(document);
    bool opened = false;
    if (path.isEmpty()) {
        opened = document->OnNewDocument();
    } else {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        opened = document->OnOpenDocument(path);
        QGuiApplication::restoreOverrideCursor();
        if (opened)
            document->SetPathName(path, true);
    }
    if (!opened) {
        // The frame goes first: it and its panes were built with a pointer to the document.
        main->DestroyChildFrame(frame);
        RemoveDocument(document);
        return nullptr;
    }
    frame->InitialUpdateFrame();
    return document;
}

void CMapDocTemplate::RemoveDocument(CLoomworkDoc* document)
{
    const auto found = std::find(documents_.begin(), documents_.end(), document);
    if (found == documents_.end())
        return;
    // The entry leaves the list before the delete, so the list holds no pointer to a document
    // being destroyed.
    documents_.erase(found);
    delete document;
}

void CMapDocTemplate::DeleteAll()
{
    // Each round removes the last entry, so the newest document goes first and the loop ends when
    // the list is empty.
    while (!documents_.empty())
        RemoveDocument(documents_.back());
}
