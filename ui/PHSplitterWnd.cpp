/*
 * Lays out a grid of child widgets and lets the user drag the gaps between them. No table of panes
 * is kept: each pane carries its place as an id in a widget property, and taking a row out or
 * bringing it back renumbers those ids. Dragging changes ideal sizes, from which RecalcLayout
 * derives the current sizes and the pane geometry. CreateStatic must come first, since it sizes
 * the lists that the other methods index.
 */
#include "ui/PHSplitterWnd.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr const char* kPaneIdProperty = "twPaneId";

} // namespace

CPHSplitterWnd::CPHSplitterWnd(QWidget* parent) : QWidget(parent)
{
    // Moves without a pressed button must arrive too, for the cursor over the bars.
    setMouseTracking(true);
}

void CPHSplitterWnd::CreateStatic(int rows, int columns)
{
    rowCount_ = rows;
    columnCount_ = columns;
    // One spare row: a row taken out keeps its height there.
    rows_.assign(size_t(rows + 1), Extent{});
    columns_.assign(size_t(columns), Extent{});
}

void CPHSplitterWnd::SetPane(int row, int column, QWidget* pane, QSize initial)
{
    pane->setParent(this);
    SetPaneId(pane, IdFromRowCol(row, column));
    // The last pane placed in a row or column decides its ideal size. Nothing is laid out until
    // the next RecalcLayout or resize.
    rows_.at(size_t(row)).ideal = initial.height();
    columns_.at(size_t(column)).ideal = initial.width();
    pane->show();
}

void CPHSplitterWnd::SetPaneId(QWidget* pane, int id)
{
    pane->setProperty(kPaneIdProperty, id);
}

int CPHSplitterWnd::PaneId(const QWidget* pane)
{
    const QVariant id = pane->property(kPaneIdProperty);
    return id.isValid() ? id.toInt() : 0;
}

QWidget* CPHSplitterWnd::PaneWithId(int id) const
{
    // Direct children only, so that a splitter nested in a pane keeps its equal ids to itself.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (PaneId(child) == id)
            return child;
    return nullptr;
}

QWidget* CPHSplitterWnd::GetPane(int row, int column) const
{
    return PaneWithId(IdFromRowCol(row, column));
}

void CPHSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    rows_.at(size_t(row)).ideal = ideal;
    rows_.at(size_t(row)).minimum = minimum;
}

void CPHSplitterWnd::SetColumnInfo(int column, int ideal, int minimum)
{
    columns_.at(size_t(column)).ideal = ideal;
    columns_.at(size_t(column)).minimum = minimum;
}

void CPHSplitterWnd::Distribute(std::vector<Extent>& extents, int count, int available, int gap)
{
    // Every row but the last takes its ideal size while there is room; the last takes the rest.
    for (int i = 0; i < count; ++i) {
        Extent& e = extents[size_t(i)];
        if (i == count - 1) {
            e.current = std::max(available, 0);
            break;
        }
        // With 100 pixels, a gap of 4 and ideals of 60 and 50 before the last row, the first gets
        // 60 and leaves 36, the second gets 32 and leaves 0. Had the second a minimum of 40, it
        // would get 0 and the last row 32.
        e.current = std::clamp(e.ideal, 0, std::max(available - gap, 0));
        if (e.current < e.minimum)
            e.current = 0; // too small to show
        available -= e.current + gap;
    }
}

void CPHSplitterWnd::RecalcLayout()
{
    Distribute(rows_, rowCount_, height(), kGapY);
    Distribute(columns_, columnCount_, width(), kGapX);
    int y = 0;
    for (int r = 0; r < rowCount_; ++r) {
        int x = 0;
        const int h = rows_[size_t(r)].current;
        for (int c = 0; c < columnCount_; ++c) {
            const int w = columns_[size_t(c)].current;
            if (QWidget* pane = GetPane(r, c))
                pane->setGeometry(x, y, w, h);
            x += w + kGapX;
        }
        // A row collapsed to 0 still takes its gap, so its bar can be dragged open again.
        y += h + kGapY;
    }
    update();
}

void CPHSplitterWnd::HideRow(int row)
{
    if (hiddenRow_ >= 0 || row < 0 || row >= rowCount_ || rowCount_ < 2)
        return;
    hiddenRow_ = row;
    const int n = rowCount_;
    for (int c = 0; c < columnCount_; ++c) {
        if (QWidget* pane = GetPane(row, c)) {
            pane->hide();
            // With three rows and row 1 hidden, its panes take the ids of row 3, outside the
            // counted rows, before row 2 moves up to row 1; otherwise two panes would share an id.
            SetPaneId(pane, IdFromRowCol(n, c));
        }
        for (int r = row + 1; r < n; ++r)
            if (QWidget* pane = GetPane(r, c))
                SetPaneId(pane, IdFromRowCol(r - 1, c));
    }
    rowCount_ = n - 1;
    // The slot just past the new count holds the hidden row's height; RecalcLayout no longer
    // touches it.
    rows_[size_t(n - 1)].current = rows_[size_t(row)].current;
    RecalcLayout();
}

void CPHSplitterWnd::ShowRow()
{
    if (hiddenRow_ < 0)
        return;
    const int row = hiddenRow_;
    hiddenRow_ = -1;
    const int savedHeight = rows_[size_t(rowCount_)].current;
    const int n = rowCount_ + 1;
    rowCount_ = n;
    for (int c = 0; c < columnCount_; ++c) {
        QWidget* hidden = GetPane(n, c);
        // From the bottom up, so that each id is free before a pane takes it.
        for (int r = n - 2; r >= row; --r)
            if (QWidget* pane = GetPane(r, c))
                SetPaneId(pane, IdFromRowCol(r + 1, c));
        if (hidden) {
            SetPaneId(hidden, IdFromRowCol(row, c));
            hidden->show();
        }
    }
    // Rows below the returning one keep the height they had one place higher. With heights 300 and
    // 96 in 400 pixels, hiding row 0 gives the other 400; on return the ideals are 300 and 400,
    // and the last row gets the remaining 96.
    for (int r = row + 1; r < n; ++r)
        rows_[size_t(r)].ideal = rows_[size_t(r - 1)].current;
    rows_[size_t(row)].ideal = savedHeight;
    RecalcLayout();
}

void CPHSplitterWnd::resizeEvent(QResizeEvent*)
{
    RecalcLayout();
}

void CPHSplitterWnd::paintEvent(QPaintEvent*)
{
    // The gaps between panes are the bars.
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
}

int CPHSplitterWnd::RowBarAt(int y) const
{
    int bottom = 0;
    for (int r = 0; r + 1 < rowCount_; ++r) {
        bottom += rows_[size_t(r)].current;
        if (y >= bottom && y < bottom + kGapY)
            return r;
        bottom += kGapY;
    }
    return -1;
}

int CPHSplitterWnd::ColumnBarAt(int x) const
{
    int right = 0;
    for (int c = 0; c + 1 < columnCount_; ++c) {
        right += columns_[size_t(c)].current;
        if (x >= right && x < right + kGapX)
            return c;
        right += kGapX;
    }
    return -1;
}

void CPHSplitterWnd::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    dragRow_ = RowBarAt(at.y());
    dragColumn_ = dragRow_ < 0 ? ColumnBarAt(at.x()) : -1;
    if (dragRow_ >= 0 || dragColumn_ >= 0)
        grabMouse();
}

void CPHSplitterWnd::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (dragRow_ >= 0) {
        int top = 0;
        for (int r = 0; r < dragRow_; ++r)
            top += rows_[size_t(r)].current + kGapY;
        // The ideal may exceed the room or fall below the minimum; Distribute then limits it or
        // collapses the row.
        rows_[size_t(dragRow_)].ideal = std::max(at.y() - top, 0);
        RecalcLayout();
    } else if (dragColumn_ >= 0) {
        int left = 0;
        for (int c = 0; c < dragColumn_; ++c)
            left += columns_[size_t(c)].current + kGapX;
        columns_[size_t(dragColumn_)].ideal = std::max(at.x() - left, 0);
        RecalcLayout();
    } else if (RowBarAt(at.y()) >= 0) {
        setCursor(Qt::SplitVCursor);
    } else if (ColumnBarAt(at.x()) >= 0) {
        setCursor(Qt::SplitHCursor);
    } else {
        unsetCursor();
    }
}

void CPHSplitterWnd::mouseReleaseEvent(QMouseEvent*)
{
    if (dragRow_ >= 0 || dragColumn_ >= 0)
        releaseMouse();
    dragRow_ = dragColumn_ = -1;
}
