#pragma once
// The document of one map file ("*.cld") or template ("*.clt"): the map's sheet, the file's header,
// information strings, default style and blocks, and the roads that open, save and close it.
#include "app/WebStorage.h"
#include "interchange/DocumentInterchange.h"
#include "platform/CommandRouting.h"
#include "sheet/DocumentFileData.h"
#include "sheet/MapSheet.h"

#include <QString>

#include <functional>
#include <vector>

class CLoomworkView;

class CLoomworkDoc : public tw::CommandTarget {
public:
    CLoomworkDoc();
    ~CLoomworkDoc() override;

    // The roads of the document's life; each reports its failures to the user itself.
    bool OnNewDocument();
    bool OnOpenDocument(const QString& path);
    bool OnSaveDocument(const QString& path);
    // Appends the document's record to the open-documents file while the program closes, then
    // destroys its windows and the document itself.
    void OnCloseDocument();
    // Asks whether to save a changed map; false when the user cancels (or saving failed).
    bool SaveModified();

    // Saves in place (inPlace) or through the file chooser; true when saved or cancelled.
    bool SaveAsDialog(bool inPlace);
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileSaveAll();

    // The map as an image file of that ImageType. An empty area stands for the whole map, whose bounds
    // come back through it; any other is a client rectangle of the map view. Nothing is written, and
    // false comes back, for an empty path, another type, or a failure.
    bool WriteImageFile(const QString& path, int32_t type, tw::Rect& area);
    // WriteImageFile, telling the user when nothing was written.
    bool ExportImage(const QString& path, int32_t type, tw::Rect area);
    void OnSaveAsImage();
    void OnSaveAsTemplate();
    void OnSaveAsWebPage();

    // A new map read from another program's file: the interchange works on this document and reads it.
    void ImportWith(const std::function<void(CDocumentInterchange&, const QString&)>& import, const QString& path);

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified) { modified_ = modified; }
    const QString& GetPathName() const { return pathName_; }
    // Takes the path as the document's; with addToRecent it joins the recent files.
    void SetPathName(const QString& path, bool addToRecent = true);
    const QString& GetTitle() const { return title_; }
    void SetTitle(const QString& title);
    QString GetDisplayName() const { return displayName_; }

    // The identity of a map opened from or saved to the web storage.
    void SetWebFileInfo(const WebFileInfo& info) { webInfo_ = info; }
    const WebFileInfo& GetWebFileInfo() const { return webInfo_; }
    bool IsWebDocument() const { return !webInfo_.name.empty(); }

    void AddView(CLoomworkView* view) { views_.push_back(view); }
    void RemoveView(CLoomworkView* view);
    const std::vector<CLoomworkView*>& Views() const { return views_; }
    // The map view of the document, null when it has none.
    CLoomworkView* FindMapView() const { return views_.empty() ? nullptr : views_.front(); }

    CMapSheet sheet;
    DocumentFileData file;
    int32_t readOnly = 0;        // 1 when the file cannot be written
    int32_t propertiesFlags[2] = {0, 0};
    int32_t loaded = 0;          // 1 once read from or written to a file
    CDocumentInterchange interchange;

private:
    // Reads the map from the file or writes it there; false after reporting a failure.
    bool LoadMap(const QString& path);
    bool StoreMap(const QString& path);
    void AppendOpenDocumentRecord() const;
    void RegisterExportCommands();
    // The send-to commands (DocumentInterchangeCommands.cpp); each hands the map to its export.
    void RegisterInterchangeCommands();
    void OnSendTo(uint32_t id, void (CDocumentInterchange::*exportOperation)(const QString&));
    // The map's content bounds with the margin every whole-map image has.
    tw::Rect WholeMapBounds() const;
    bool WriteMetafile(const QString& path, tw::Rect& area);
    bool WriteRaster(const QString& path, tw::Rect& area);
    // A saved map starts a new undo history, so that no step undone or redone after the save changes
    // the map while the document counts as unchanged.
    void EndUndoHistory();
    // The web document's roads (LoomworkDocWeb.cpp): saving writes the local copy and uploads it again;
    // saved elsewhere, the document becomes a local file and its old copy goes; closed, its copy goes.
    void SaveWebDocument();
    void LeaveWebStorage(const QString& oldPath);
    void RemoveWebLocalCopy() const;

    QString pathName_;
    QString title_;
    QString displayName_; // the file name without its folder, shown in error boxes
    bool modified_ = false;
    std::vector<CLoomworkView*> views_;
    WebFileInfo webInfo_;
};
