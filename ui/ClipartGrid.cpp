/*
 * Shows the pictures of one folder as a scrolling grid of thumbnails, with hover marks, tips, and
 * commands to add and delete files. items_ owns the pictures, and their rectangles are in content
 * coordinates: painting subtracts the scroll position and hit testing adds it. The hovered picture
 * is shared state: the mouse sets it, and the mark and the delete command use it. Pointers to
 * single items are raw, so they are cleared before the item is destroyed. In picture mode a left
 * press announces the item at once; in icon mode the choice waits for the release.
 */
#include "ui/ClipartGrid.h"

#include "model/CommandIds.h"
#include "platform/DesktopServices.h"
#include "platform/DeviceContext.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"
#include "ui/PaneMenus.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr uint32_t kPictureFilterString = 61609;
constexpr int32_t kMarkInflate = 4;
const QColor kMarkFill(179, 186, 208);
const QColor kMarkOutline(10, 36, 106);

// The file's title: its name without the extension.
QString FileTitle(const QString& path)
{
    // completeBaseName() cuts only the last extension: "a.b.png" gives "a.b".
    return QFileInfo(path).completeBaseName();
}

// Where a picture copied into the folder goes: its own name, or "name (n).ext" while that is taken.
QString CopyTarget(const QString& folder, const QString& source)
{
    const QFileInfo info(source);
    const QDir dir(folder);
    QString name = info.fileName();
    // A copy of "cat.png" becomes "cat (2).png" when the name is taken, then "cat (3).png"; a name
    // without extension becomes "cat (2)" with no stray dot.
    for (int n = 2; dir.exists(name); ++n)
        name = info.suffix().isEmpty() ? QStringLiteral("%1 (%2)").arg(info.completeBaseName()).arg(n)
                                       : QStringLiteral("%1 (%2).%3").arg(info.completeBaseName()).arg(n).arg(info.suffix());
    return dir.filePath(name);
}

} // namespace

CClipartGrid::CClipartGrid(QWidget* parent, bool iconMode) : QAbstractScrollArea(parent), iconMode_(iconMode)
{
    setFrameShape(QFrame::Box);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(kPitch);
    OnCommand(ID_ADD_CLIPART, [this] { AddPictureFile(); });
    OnCommand(ID_DELETE_CLIPART, [this] { DeleteHoveredFile(); });
    // The context menu's items are offered over a picture only.
    for (uint32_t id : {ID_ADD_CLIPART, ID_DELETE_CLIPART})
        OnUpdate(id, [this](tw::CommandUpdate& update) { update.Enable(hovered_ != nullptr); });
}

CClipartGrid::~CClipartGrid() = default;

bool CClipartGrid::CreateTip()
{
    return tip_.CreatePopup(viewport()) != 0;
}

tw::Rect CClipartGrid::CellRect(int32_t index, int32_t columns)
{
    // With 3 columns, index 4 falls in column 4 % 3 = 1 and row 4 / 3 = 1. A count below 1 is
    // raised to 1, as 0 would divide by zero.
    const int32_t c = std::max(columns, 1);
    const int32_t left = kMargin + kPitch * (index % c);
    const int32_t top = kMargin + kPitch * (index / c);
    return {left, top, left + kCellSize, top + kCellSize};
}

int32_t CClipartGrid::ScrollY() const
{
    return verticalScrollBar()->value();
}

// Only the number is stored; the items move at the next LoadFolder() or LayoutItems().
void CClipartGrid::SetColumns(int32_t columns)
{
    columns_ = std::max(columns, 1);
}

void CClipartGrid::SelectFolder(const QString& folder)
{
    folder_ = folder;
    LoadFolder();
}

void CClipartGrid::DeleteAllItems()
{
    // These point into items_ and would dangle once it is cleared.
    hovered_ = previousHovered_ = pressed_ = nullptr;
    items_.clear();
}

void CClipartGrid::LoadFolder()
{
    buttonDown_ = false;
    DeleteAllItems();
    RecalcScroll(false);
    tip_.HideTip();
    if (!folder_.isEmpty()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const QFileInfoList files = QDir(folder_).entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
        for (const QFileInfo& file : files) {
            auto item = std::make_unique<CClipartItem>(file.filePath());
            // A file that is no picture, or a damaged one, is left out.
            if (!item->Load())
                continue;
            // The index is the number of pictures kept so far, so a skipped file leaves no gap in
            // the grid.
            const tw::Rect cell = CellRect(int32_t(items_.size()), columns_);
            item->SetThumbnailRect(cell.left, cell.top, cell.right, cell.bottom);
            items_.push_back(std::move(item));
        }
        QGuiApplication::restoreOverrideCursor();
    }
    RecalcScroll(true);
}

void CClipartGrid::LayoutItems()
{
    for (size_t i = 0; i < items_.size(); ++i) {
        const tw::Rect cell = CellRect(int32_t(i), columns_);
        items_[i]->SetThumbnailRect(cell.left, cell.top, cell.right, cell.bottom);
    }
}

void CClipartGrid::RecalcScroll(bool redraw)
{
    const int32_t count = int32_t(items_.size());
    contentWidth_ = kPitch * std::min(count, columns_) + 50;
    contentHeight_ = kPitch * (count / columns_) + 55;
    const int32_t clientHeight = viewport()->height();
    // With a viewport of 300 pixels and content of 500 the page is 300 and the bar runs from 0 to
    // 200. Content that fits gives page 0 and an empty range.
    verticalPage_ = clientHeight < contentHeight_ ? clientHeight : 0;
    QScrollBar* bar = verticalScrollBar();
    // Blocked signals keep the changes below from reaching scrollContentsBy(), so the redraw
    // argument alone decides about repainting the viewport.
    const QSignalBlocker quiet(bar);
    bar->setPageStep(std::max(verticalPage_, 1));
    bar->setRange(0, verticalPage_ > 0 ? contentHeight_ - verticalPage_ : 0);
    bar->setValue(0);
    tip_.HideTip();
    if (redraw)
        viewport()->update();
}

void CClipartGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    RecalcScroll(true);
}

// The distances are ignored: paintEvent() draws everything from ScrollY(), so the whole viewport
// is repainted. The tip goes because its area was set in viewport coordinates, which no longer
// match the picture.
void CClipartGrid::scrollContentsBy(int, int)
{
    tip_.HideTip();
    viewport()->update();
}

CClipartItem* CClipartGrid::HitTest(QPoint clientPoint) const
{
    // With the bar at 200, a pointer at y = 30 is tested at 230. Where inflated cells overlap, the
    // earlier item wins.
    const tw::Point p{clientPoint.x(), clientPoint.y() + ScrollY()};
    for (const auto& item : items_) {
        tw::Rect hit = item->GetThumbnailRect();
        hit.Inflate(kHitInflate, kHitInflate);
        if (hit.Contains(p))
            return item.get();
    }
    return nullptr;
}

void CClipartGrid::paintEvent(QPaintEvent*)
{
    const QSize client = viewport()->size();
    QImage memory(client, QImage::Format_RGB32);
    memory.fill(Qt::white);
    {
        tw::DeviceContext dc(&memory);
        const tw::Rect visible{0, ScrollY(), client.width(), ScrollY() + client.height()};
        for (const auto& item : items_) {
            tw::Rect cell = item->GetThumbnailRect();
            // The mark reaches kMarkInflate beyond the thumbnail, so a cell whose mark alone is in
            // view must still be drawn.
            cell.Inflate(kMarkInflate, kMarkInflate);
            tw::Rect meet;
            if (meet.Intersect(cell, visible))
                DrawCell(dc, *item);
        }
    }
    QPainter(viewport()).drawImage(0, 0, memory);
}

void CClipartGrid::DrawCell(tw::DeviceContext& dc, CClipartItem& item)
{
    QPainter& painter = dc.Painter();
    tw::Rect r = item.GetThumbnailRect();
    const int32_t scrollY = ScrollY();
    r.Offset(0, -scrollY);
    if (r.bottom < 0 || r.right < 0 || r.top > viewport()->height())
        return;
    const bool marked = (item.state & (CClipartItem::STATE_HOVERED | CClipartItem::STATE_USED)) != 0;
    if (marked) {
        r.Inflate(kMarkInflate, kMarkInflate);
        painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), kMarkFill);
        painter.setPen(kMarkOutline);
        painter.setBrush(Qt::NoBrush);
        // drawRect() with a one-pixel pen covers one pixel more than the width and height given,
        // so 1 is taken off to keep the outline on the edge of the fill.
        painter.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    }
    if (item.displayObject)
        item.displayObject->Draw(dc, 0, scrollY);
}

void CClipartGrid::RedrawCell(CClipartItem* item)
{
    if (!item)
        return;
    tw::Rect r = item->GetThumbnailRect();
    r.Offset(0, -ScrollY());
    r.Inflate(kHitInflate, kHitInflate);
    viewport()->update(QRect(r.left, r.top, r.Width(), r.Height()));
}

void CClipartGrid::SetHovered(CClipartItem* item)
{
    if (item == hovered_)
        return;
    previousHovered_ = hovered_;
    if (hovered_) {
        hovered_->state &= ~CClipartItem::STATE_HOVERED;
        RedrawCell(hovered_);
    }
    hovered_ = item;
    if (hovered_) {
        hovered_->state |= CClipartItem::STATE_HOVERED;
        RedrawCell(hovered_);
    }
}

void CClipartGrid::ClearHover()
{
    if (hovered_) {
        hovered_->state &= ~CClipartItem::STATE_HOVERED;
        RedrawCell(hovered_);
    }
    hovered_ = previousHovered_ = nullptr;
    tip_.HideTip();
}

void CClipartGrid::ArmTip(CClipartItem& item)
{
    tw::Rect hot = item.GetThumbnailRect();
    hot.Inflate(kHitInflate, kHitInflate);
    hot.Offset(0, -ScrollY());
    const QString title = FileTitle(item.path);
    if (iconMode_) {
        const int32_t number = CClipartItem::IconNumberOf(title);
        if (number == CClipartItem::kNoIcon || !iconNames_)
            return;
        tip_.SetText(iconNames_(number));
    } else {
        tip_.SetText(tw::ToAnsi(title));
    }
    tip_.ArmForRect(hot);
}

void CClipartGrid::HoverAt(QPoint clientPoint)
{
    if (CClipartItem* item = HitTest(clientPoint)) {
        SetHovered(item);
        ArmTip(*item);
    } else {
        ClearHover();
    }
}

void CClipartGrid::mouseMoveEvent(QMouseEvent* event)
{
    // While the button is held, or DeleteHoveredFile() is asking its question, the hover is
    // frozen, so hovered_ stays on the picture in question.
    if (buttonDown_)
        return;
    if (viewport()->cursor().shape() != Qt::ArrowCursor)
        viewport()->setCursor(Qt::ArrowCursor);
    HoverAt(event->position().toPoint());
}

void CClipartGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // The context menu that follows a right press acts on hovered_, so the press brings it up to
    // date first; off a picture it becomes null and both commands are disabled.
    if (event->button() == Qt::RightButton) {
        CClipartItem* item = HitTest(at);
        if (item)
            SetHovered(item);
        else
            ClearHover();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    buttonDown_ = true;
    CClipartItem* item = HitTest(at);
    if (!item)
        return;
    SetHovered(item);
    pressed_ = item;
    // For the moment the item's rectangle is what the map shows while it is dragged, centred on the
    // pointer in screen pixels.
    const tw::Size drag = CClipartItem::DragSize(item->width, item->height);
    const QPoint screen = event->globalPosition().toPoint();
    // A 60 by 40 drag size at screen point (500, 300) gives the rectangle from (470, 280) to (530,
    // 320).
    const int32_t left = screen.x() - drag.cx / 2;
    const int32_t top = screen.y() - drag.cy / 2;
    item->SetThumbnailRect(left, top, left + drag.cx, top + drag.cy);
    if (!iconMode_)
        emit ItemPressed(item, screen);
    // The press may have ended in a reload (nothing to give back then).
    const auto kept = std::find_if(items_.begin(), items_.end(), [item](const auto& own) { return own.get() == item; });
    // The search compares addresses only and never looks into the item, which a reload would have
    // destroyed. If it is still there, its index gives back its place in the grid.
    if (kept != items_.end()) {
        const tw::Rect cell = CellRect(int32_t(kept - items_.begin()), columns_);
        item->SetThumbnailRect(cell.left, cell.top, cell.right, cell.bottom);
    }
}

void CClipartGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    buttonDown_ = false;
    if (!iconMode_)
        return;
    const QPoint at = event->position().toPoint();
    HoverAt(at);
    CClipartItem* item = HitTest(at);
    // A release over another picture than the pressed one chooses nothing.
    if (item && item == pressed_ && item->iconNumber != CClipartItem::kNoIcon)
        emit IconChosen(item, item->iconNumber);
}

void CClipartGrid::leaveEvent(QEvent* event)
{
    // In picture mode the hover stays, so a command from the context menu still finds its picture
    // after the pointer has left for the menu.
    if (iconMode_) {
        buttonDown_ = false;
        ClearHover();
        pressed_ = nullptr;
    }
    tip_.HideTip();
    QAbstractScrollArea::leaveEvent(event);
}

// counts is indexed by icon number and must reach up to kLastIcon. An icon going from count 0 to 2
// gains the mark, from 2 to 0 loses it, and from 2 to 3 causes no repaint.
void CClipartGrid::MarkUsedIcons(const int32_t* counts)
{
    if (!counts) {
        hovered_ = nullptr;
        return;
    }
    bool changed = false;
    for (const auto& item : items_) {
        const int32_t n = item->iconNumber;
        if (n < CClipartItem::kFirstIcon || n > CClipartItem::kLastIcon)
            continue;
        const bool used = (item->state & CClipartItem::STATE_USED) != 0;
        if (counts[n] > 0 && !used) {
            item->state |= CClipartItem::STATE_USED;
            changed = true;
        } else if (counts[n] <= 0 && used) {
            item->state &= ~CClipartItem::STATE_USED;
            changed = true;
        } else {
            item->state &= ~CClipartItem::STATE_HOVERED;
        }
    }
    hovered_ = nullptr;
    if (changed && isVisible())
        viewport()->update();
}

// Destroys the item but leaves its file alone; returns 1 when it was found and 0 otherwise. The
// caller's pointer is invalid after a 1. The items behind it move up one cell through
// LayoutItems().
int32_t CClipartGrid::RemoveItem(CClipartItem* item)
{
    const auto found = std::find_if(items_.begin(), items_.end(), [item](const auto& own) { return own.get() == item; });
    if (!item || found == items_.end())
        return 0;
    for (CClipartItem** pointer : {&hovered_, &previousHovered_, &pressed_})
        if (*pointer == item)
            *pointer = nullptr;
    items_.erase(found);
    LayoutItems();
    return 1;
}

std::unique_ptr<QMenu> CClipartGrid::BuildContextMenu()
{
    return BuildPaneMenu(kClipartMenu, this, *this);
}

void CClipartGrid::contextMenuEvent(QContextMenuEvent* event)
{
    if (iconMode_)
        return;
    tip_.HideTip();
    PopupPaneMenu(BuildContextMenu(), event->globalPos());
}

void CClipartGrid::AddPictureFile()
{
    tw::FileChoice choice;
    choice.open = true;
    choice.filter = tw::LoadResourceString(kPictureFilterString).value_or(QString());
    const std::optional<QString> chosen = tw::Modal().ChooseFile(this, choice);
    if (!chosen)
        return;
    // Only a picture goes into the library.
    CClipartItem probe(*chosen);
    if (!probe.Load())
        return;
    // QFile::copy() does not overwrite, so CopyTarget() has to supply a free name. A failed copy
    // is only logged, and the folder is reloaded all the same.
    if (!QFile::copy(*chosen, CopyTarget(folder_, *chosen)))
        qWarning("Thoughtweaver: the picture could not be copied into the library folder");
    LoadFolder();
}

void CClipartGrid::DeleteHoveredFile()
{
    CClipartItem* item = hovered_;
    if (!item)
        return;
    buttonDown_ = true;
    const QString question = QStringLiteral("\"%1\"을(를) 휴지통으로 옮기시겠습니까?").arg(QFileInfo(item->path).fileName());
    if (tw::Modal().MessageBox(this, question, windowTitle(), tw::MB_YESNO | tw::MB_ICONQUESTION) == tw::IDYES) {
        QString trashed;
        if (QFile::moveToTrash(item->path, &trashed)) {
            QFile::remove(item->path);
            RemoveItem(item);
            hovered_ = nullptr;
            // RemoveItem() leaves the scroll range as it was, so it is adapted to the shorter
            // content here.
            RecalcScroll(true);
        } else {
            tw::Modal().MessageBox(this, QStringLiteral("\"%1\"을(를) 휴지통으로 옮기지 못했습니다.")
                                             .arg(QFileInfo(item->path).fileName()),
                                   windowTitle(), tw::MB_ICONERROR);
        }
    }
    // Reached after a yes, a no and a failed move alike; a flag left set would keep the hover
    // frozen.
    buttonDown_ = false;
}
