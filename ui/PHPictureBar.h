#pragma once
// The clip-art and icon panes: a folder picker over a grid of the chosen library folder's pictures.
// The clip-art library lives in the installation's "Images" folder, the icons in "Icons"; each
// sub-folder is a category.
#include <QDockWidget>

class CClipartFolderCombo;
class CClipartGrid;

class CPHPictureBar : public QDockWidget {
public:
    static constexpr int32_t kComboId = 1;
    static constexpr int32_t kTreePopupHeight = 300;

    CPHPictureBar(const QString& caption, QWidget* parent);
    ~CPHPictureBar() override;

    // Makes the folder picker and the grid for the installation folder (ending with a separator) and
    // shows the first library folder; false when a part cannot be made.
    bool Create(const QString& installDir);
    // The grid shows the folder the picker has chosen.
    void OnFolderChanged();

    // The grid's column count for a client width: (width - 20) / 35, at least 1.
    static int32_t ColumnsForWidth(int32_t clientWidth);

    CClipartGrid* Grid() const { return grid_; }
    CClipartFolderCombo* FolderCombo() const { return combo_; }
    const QString& CurrentFolder() const { return currentFolder_; }
    bool IsIconPane() const { return iconPane_; }

protected:
    CPHPictureBar(const QString& caption, QWidget* parent, bool iconPane);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutChildren();

    bool iconPane_;
    QWidget* client_ = nullptr;
    CClipartFolderCombo* combo_ = nullptr;
    CClipartGrid* grid_ = nullptr;
    QString currentFolder_;
};

// The icon pane: the same pane over the icon library, its grid in icon mode.
class CPHIconBar : public CPHPictureBar {
public:
    CPHIconBar(const QString& caption, QWidget* parent) : CPHPictureBar(caption, parent, true) {}
};
