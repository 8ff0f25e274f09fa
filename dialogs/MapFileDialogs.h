#pragma once
// The program's file dialogs for maps: the desktop's chooser inside a dialog of the program's own, with
// a help button. Opening shows a live miniature of the map file under the selection, read into a sheet
// that belongs to the dialog; saving adds only the help button.
#include "app/StillMapWindow.h"
#include "platform/DesktopServices.h"
#include "platform/ResourceDialog.h"
#include "sheet/DocumentFileData.h"
#include "sheet/MapSheet.h"

#include <QImage>

class CPSOpenFile;
class QFileDialog;

// The miniature of the open dialog: the whole map scaled so that its larger side fits the control's
// height, on the map's own background colour; white while there is nothing to show.
class CDocPreviewCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CDocPreviewCtrl(QWidget* parent = nullptr);
    void SetOwner(const CPSOpenFile* owner) { owner_ = owner; }
    // What the control shows at that size.
    QImage Render(QSize size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CPSOpenFile* owner_ = nullptr;
};

// What both dialogs share: the chooser in frame 1119, whose choice ends the dialog.
class MapFileDialog : public tw::ResourceDialog, public tw::FileChooserDialog {
    Q_OBJECT
public:
    MapFileDialog(uint32_t layoutId, const tw::FileChoice& choice, QWidget* parent);

    QDialog& ChooserDialog() override { return *this; }
    QString ChosenPath() const override { return chosen_; }
    QString GetPathName() const { return chosen_; }
    QFileDialog* Chooser() const { return chooser_; }

protected:
    bool OnInitDialog() override;

private:
    tw::FileChoice choice_;
    QFileDialog* chooser_ = nullptr;
    QString chosen_;
};

class CPSOpenFile : public MapFileDialog {
    Q_OBJECT
public:
    explicit CPSOpenFile(const tw::FileChoice& choice, QWidget* parent = nullptr);
    ~CPSOpenFile() override;

    // The selection moved to that file: unless it is the file shown already, the preview is emptied and,
    // with the preview on, the file read into it.
    void OnFileNameChange(const QString& path);

    int32_t previewOn = 1;
    int32_t loaded = 0;
    // The file read for the preview: its header, texts and style (its background colour is shown).
    DocumentFileData previewFile;

    const CMapSheet& PreviewSheet() const { return previewSheet_; }
    CDocPreviewCtrl* Preview() const { return preview_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tw::DataExchange& dx) override;

private:
    void EmptyPreview();

    // The window the preview sheet is read through; it holds the sheet's objects' view, so it goes last.
    StillMapWindow window_{previewFile};
    CMapSheet previewSheet_;
    QString lastPath_;
    CDocPreviewCtrl* preview_ = nullptr;
};

class CPSSaveAs : public MapFileDialog {
    Q_OBJECT
public:
    explicit CPSSaveAs(const tw::FileChoice& choice, QWidget* parent = nullptr);
};
