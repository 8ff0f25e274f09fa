#pragma once
// The thumbnails of one library folder in the clip-art and icon panes: a grid of 25-pixel cells at a
// 35-pixel pitch. In the clip-art pane a press on a thumbnail starts dragging it onto the map and the
// context menu adds and deletes picture files; in the icon pane a click applies the icon, icons used
// in the active map are marked and the tip shows the icon's configured name.
#include "ui/ClipartItem.h"
#include "ui/TipWnd.h"

#include "platform/CommandRouting.h"

#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;
namespace tw {
class DeviceContext;
}

class CClipartGrid : public QAbstractScrollArea, public tw::CommandTarget {
    Q_OBJECT
public:
    static constexpr int32_t kCellSize = 25;
    static constexpr int32_t kPitch = 35;
    static constexpr int32_t kMargin = 10;
    static constexpr int32_t kHitInflate = 5;
    // The used-icon counts the sheet hands over, indexed by icon number.
    static constexpr int32_t kUsageCount = 100;
    // The name of icon 1-99 as the options keep it (CP949).
    using IconNameSource = std::function<std::string(int32_t)>;

    CClipartGrid(QWidget* parent, bool iconMode);
    ~CClipartGrid() override;

    // The grid's tooltip; false when its window cannot be made.
    bool CreateTip();
    void SetIconNames(IconNameSource names) { iconNames_ = std::move(names); }

    // Shows the pictures of the folder (its files in the order the file system lists them).
    void SelectFolder(const QString& folder);
    const QString& Folder() const { return folder_; }
    // Gives every item the cell of its place in the list.
    void LayoutItems();
    // The content size and the scroll bar anew; with redraw the window shows it at once.
    void RecalcScroll(bool redraw);
    void SetColumns(int32_t columns);
    int32_t GetColumns() const { return columns_; }
    // Marks the icons with a count above 0 as used (counts indexed by icon number); null only forgets
    // the hovered item.
    void MarkUsedIcons(const int32_t* counts);
    // Deletes the item and lays the others out again; 0 for null or an item of another grid.
    int32_t RemoveItem(CClipartItem* item);
    void DeleteAllItems();

    // The cell of list index i with c columns, in content pixels.
    static tw::Rect CellRect(int32_t index, int32_t columns);
    // The item whose hit area holds the point of the window's client area; null for none.
    CClipartItem* HitTest(QPoint clientPoint) const;

    // The press that started a library drag has ended elsewhere (the item was dropped).
    void EndPress() { buttonDown_ = false; }

    // The context menu (clip-art pane): add a picture file, delete the hovered one.
    std::unique_ptr<QMenu> BuildContextMenu();
    void AddPictureFile();
    void DeleteHoveredFile();

    const std::vector<std::unique_ptr<CClipartItem>>& Items() const { return items_; }
    CClipartItem* HoveredItem() const { return hovered_; }
    CClipartItem* PressedItem() const { return pressed_; }
    bool IsButtonDown() const { return buttonDown_; }
    bool IsIconMode() const { return iconMode_; }
    int32_t ContentWidth() const { return contentWidth_; }
    int32_t ContentHeight() const { return contentHeight_; }
    int32_t VerticalPage() const { return verticalPage_; }
    CTipWnd& Tip() { return tip_; }

signals:
    // A left press on a clip-art thumbnail: the item (its rectangle the drag's start, in screen
    // pixels) and where the pointer is on the screen.
    void ItemPressed(CClipartItem* item, QPoint screenPoint);
    // A click on an icon of the icon pane.
    void IconChosen(CClipartItem* item, int32_t iconNumber);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int32_t ScrollY() const;
    void LoadFolder();
    // The pointer rests at the client point: the item under it is drawn hovered and its tip armed.
    void HoverAt(QPoint clientPoint);
    void SetHovered(CClipartItem* item);
    void ClearHover();
    void DrawCell(tw::DeviceContext& dc, CClipartItem& item);
    void RedrawCell(CClipartItem* item);
    void ArmTip(CClipartItem& item);

    CTipWnd tip_;
    bool iconMode_;
    int32_t columns_ = 1;
    int32_t verticalPage_ = 0;
    int32_t contentWidth_ = 0;
    int32_t contentHeight_ = 0;
    bool buttonDown_ = false;
    std::vector<std::unique_ptr<CClipartItem>> items_;
    CClipartItem* hovered_ = nullptr;
    CClipartItem* previousHovered_ = nullptr;
    CClipartItem* pressed_ = nullptr;
    QString folder_;
    IconNameSource iconNames_;
};
