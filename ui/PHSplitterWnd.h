#pragma once
// The splitter of a map's window: a static grid of panes with narrow bars that the user drags, one of
// whose rows can be taken out of the window and brought back at the same place with its former height.
// Panes are found by their pane id, 59648 + 16 x row + column.
#include <QWidget>

#include <vector>

class CPHSplitterWnd : public QWidget {
public:
    static constexpr int kFirstPaneId = 59648;
    static int IdFromRowCol(int row, int column) { return kFirstPaneId + 16 * row + column; }

    explicit CPHSplitterWnd(QWidget* parent = nullptr);

    void CreateStatic(int rows, int columns);
    // Places a window at a place of the grid with its initial size (the ideal size of its row and
    // column); it becomes the pane with that place's id.
    void SetPane(int row, int column, QWidget* pane, QSize initial);
    QWidget* GetPane(int row, int column) const;
    QWidget* PaneWithId(int id) const;
    static int PaneId(const QWidget* pane);

    int GetRowCount() const { return rowCount_; }
    int GetColumnCount() const { return columnCount_; }
    void SetRowInfo(int row, int ideal, int minimum);
    void SetColumnInfo(int column, int ideal, int minimum);
    // The current height of a row (width of a column) as last laid out, and its ideal size.
    int RowHeight(int row) const { return rows_.at(size_t(row)).current; }
    int RowIdeal(int row) const { return rows_.at(size_t(row)).ideal; }
    int ColumnWidth(int column) const { return columns_.at(size_t(column)).current; }
    void RecalcLayout();

    // Takes a row out; at most one row is out at a time.
    void HideRow(int row);
    // Brings the row that is out back to its place with its former height.
    void ShowRow();
    int HiddenRow() const { return hiddenRow_; }

    // The gaps between panes, in pixels; the gap is the bar the user drags.
    static constexpr int kGapX = 3, kGapY = 4;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Extent {
        int ideal = 0;
        int minimum = 0;
        int current = 0;
    };
    static void Distribute(std::vector<Extent>& extents, int count, int available, int gap);
    static void SetPaneId(QWidget* pane, int id);
    // The bar under a point: the row (or column) above (left of) it, or -1.
    int RowBarAt(int y) const;
    int ColumnBarAt(int x) const;

    std::vector<Extent> rows_;
    std::vector<Extent> columns_;
    int rowCount_ = 0;
    int columnCount_ = 0;
    int hiddenRow_ = -1;
    int dragRow_ = -1;
    int dragColumn_ = -1;
};
