/*
 * Draws a font's characters as a grid of cells and inserts the chosen ones into a text editor. A
 * cell index is the common currency: a mouse point becomes an index, the index a character code,
 * and the code a text for drawing, preview and insertion. The grid paints into an image with
 * Render, and paintEvent merely copies that image, so a change of face, first row or selection
 * shows after the next Render. The dialog keeps grid, scroll bar and font list in step; after a
 * font change the character set and scroll range are worked out before the grid is drawn.
 */
#include "dialogs/CharMapDlg.h"

#include "platform/DialogBuilder.h"
#include "platform/ResourceStrings.h"
#include "platform/TextCodec.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t kCharMapDialog = 203;
constexpr uint32_t kFontCombo = 1119;
constexpr uint32_t kScrollBar = 1121;
constexpr uint32_t kGrid = 1123;
constexpr uint32_t kPreviewEdit = 1124;
constexpr uint32_t kInsertButton = 1064;
constexpr uint32_t kDefaultFaceString = 61626;
constexpr int kGridPoints = 12;
constexpr int kFrameWidth = 2;
const QColor kSelectionGrey(128, 128, 128);

// The symbol rows of KS X 1001, each range inclusive; cells count through them in order.
struct CodeRange {
    uint16_t first;
    uint16_t last;
};
// The order of the ranges fixes the cell numbers. A range stays within one lead byte, so adding an
// offset to its first code never runs into another row.
constexpr std::array<CodeRange, 26> kKsSymbolRanges = {{
    {0xA1A1, 0xA1FE}, {0xA2A1, 0xA2E7}, {0xA3A1, 0xA3FE}, {0xA4A1, 0xA4FE}, {0xA5A1, 0xA5AA}, {0xA5B0, 0xA5B9},
    {0xA5C1, 0xA5D8}, {0xA5E1, 0xA5F8}, {0xA6A1, 0xA6E4}, {0xA7A1, 0xA7EF}, {0xA8A1, 0xA8B0}, {0xA8B1, 0xA8BE},
    {0xA8BF, 0xA8CC}, {0xA8CD, 0xA8E6}, {0xA8E7, 0xA8F5}, {0xA8F6, 0xA8FE}, {0xA9A1, 0xA9B0}, {0xA9B1, 0xA9BE},
    {0xA9BF, 0xA9CC}, {0xA9CD, 0xA9E6}, {0xA9E7, 0xA9F5}, {0xA9F6, 0xA9FE}, {0xAAA1, 0xAAF3}, {0xABA1, 0xABF6},
    {0xACA1, 0xACC1}, {0xACD1, 0xACF1},
}};

constexpr int RangeSize(const CodeRange& r)
{
    // Both ends count: 0xA1A1 to 0xA1FE gives 94 cells.
    return r.last - r.first + 1;
}

// A font the map offers: a scalable face whose name holds none of the characters of special faces.
bool IsOfferedFace(const QString& family)
{
    static const QString excluded = QStringLiteral("@&%#$");
    return QFontDatabase::isScalable(family) &&
           std::none_of(family.begin(), family.end(), [](QChar c) { return excluded.contains(c); });
}

} // namespace

// The face comes from the string table until SetFace is called, and is empty if that string is
// missing.
CCharGridCtrl::CCharGridCtrl(QWidget* parent)
    : QFrame(parent), face_(tw::LoadResourceString(kDefaultFaceString).value_or(QString()))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kFrameWidth);
    setFocusPolicy(Qt::StrongFocus);
}

void CCharGridCtrl::Layout()
{
    // The frame on both sides and the closing line are taken off before dividing: a width of 420
    // gives 415 / 20 = 20 columns, and the control shrinks to 405. At least one column and row
    // remain, because columns_ is a divisor elsewhere.
    columns_ = std::max(1, (width() - 1 - 2 * kFrameWidth) / kCell);
    rows_ = std::max(1, (height() - 1 - 2 * kFrameWidth) / kCell);
    // One pixel more each way holds the closing grid lines.
    resize(columns_ * kCell + 1 + 2 * kFrameWidth, rows_ * kCell + 1 + 2 * kFrameWidth);
    // The image covers the inside of the frame. It has to be made anew with the size, and filled,
    // since a new QImage holds undefined pixels.
    buffer_ = QImage(columns_ * kCell + 1, rows_ * kCell + 1, QImage::Format_RGB32);
    buffer_.fill(Qt::white);
}

void CCharGridCtrl::UpdateCharset()
{
    doubleByte_ = QFontDatabase::writingSystems(face_).contains(QFontDatabase::Korean);
}

int CCharGridCtrl::GetCellCount() const
{
    if (!doubleByte_)
        return kSingleByteCells;
    int count = 0;
    for (const CodeRange& r : kKsSymbolRanges)
        count += RangeSize(r);
    return count;
}

uint32_t CCharGridCtrl::GetCellCode(int index) const
{
    if (index < 0)
        return 0;
    // Cell 0 is code 33, the first after the space, and cell 222 is code 255.
    if (!doubleByte_)
        return index < kSingleByteCells ? uint32_t(index + 33) : 0;
    // Each range that is passed takes its size off the index: index 94 is past the 94 cells of the
    // first range, becomes 0 and gives 0xA2A1.
    for (const CodeRange& r : kKsSymbolRanges) {
        if (index < RangeSize(r))
            return uint32_t(r.first + index);
        index -= RangeSize(r);
    }
    return 0;
}

QString CCharGridCtrl::CellText(int index) const
{
    const uint32_t code = GetCellCode(index);
    if (code == 0)
        return {};
    std::string bytes;
    // A double-byte character goes lead byte first, as the decoder expects it.
    if (code > 0xFF)
        bytes.push_back(char(code >> 8));
    bytes.push_back(char(code & 0xFF));
    // Single bytes are the Windows Latin codes of the face's own code page, shown as such.
    return code > 0xFF ? tw::FromAnsi(bytes) : QString::fromLatin1(bytes.data(), 1);
}

int CCharGridCtrl::CellFromPoint(QPoint point) const
{
    const QRect inner = contentsRect();
    // With 20 columns and firstRow 2, a point 45 right and 25 down from the inner corner is row 2
    // + 1, column 2, so cell 62. Nothing is checked here; SelectAt does that.
    return (firstRow + (point.y() - inner.top()) / kCell) * columns_ + (point.x() - inner.left()) / kCell;
}

void CCharGridCtrl::Render()
{
    // There is no image to draw on before the first Layout.
    if (buffer_.isNull())
        return;
    buffer_.fill(Qt::white);
    QPainter painter(&buffer_);
    QFont font(face_);
    font.setPointSize(kGridPoints);
    painter.setFont(font);
    const int count = GetCellCount();
    const QFontMetrics metrics(font);
    // Drawing starts at the first visible cell and stops at the first row below the control, so
    // long character sets cost no more than a page.
    for (int c = firstRow * columns_; c < count; ++c) {
        const int row = (c - columns_ * firstRow) / columns_;
        if (row >= rows_)
            break;
        const QRect cell((c % columns_) * kCell, row * kCell, kCell, kCell);
        const QString text = CellText(c);
        if (!text.isEmpty()) {
            // Centred on x + 10 with its baseline at y + 18, clipped to the cell.
            painter.save();
            painter.setClipRect(cell);
            // A character 12 pixels wide starts at 10 - 6 = 4 pixels into its cell.
            painter.drawText(QPoint(cell.left() + 10 - metrics.horizontalAdvance(text) / 2, cell.top() + 18), text);
            painter.restore();
        }
        if (c == selected) {
            // The selected cell gets a raised edge, white at the top and left and grey at the
            // bottom and right, set inside the grid lines.
            const QRect frame = cell.adjusted(2, 2, -1, -1);
            painter.setPen(Qt::white);
            painter.drawLine(frame.topLeft(), frame.topRight());
            painter.drawLine(frame.topLeft(), frame.bottomLeft());
            painter.setPen(kSelectionGrey);
            painter.drawLine(frame.bottomLeft(), frame.bottomRight());
            painter.drawLine(frame.topRight(), frame.bottomRight());
        }
    }
    painter.setPen(Qt::black);
    // One line more than there are columns closes the grid on the right; the rows below do the
    // same at the bottom.
    for (int i = 0; i <= columns_; ++i)
        painter.drawLine(i * kCell, 0, i * kCell, rows_ * kCell);
    for (int i = 0; i <= rows_; ++i)
        painter.drawLine(0, i * kCell, columns_ * kCell, i * kCell);
    update();
}

bool CCharGridCtrl::SelectAt(QPoint point)
{
    setFocus();
    const int cell = CellFromPoint(point);
    // A click in the frame or on an empty cell past the last character leaves the selection alone
    // and emits no signal, though the grid has already taken the focus.
    if (cell < 0 || cell >= GetCellCount() || !contentsRect().contains(point))
        return false;
    selected = cell;
    Render();
    return true;
}

void CCharGridCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && SelectAt(event->position().toPoint()))
        emit CellClicked();
    QFrame::mousePressEvent(event);
}

void CCharGridCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the first press of a double click as an ordinary press, so CellClicked has
    // normally gone out before this.
    if (event->button() == Qt::LeftButton && SelectAt(event->position().toPoint()))
        emit CellDoubleClicked();
    QFrame::mouseDoubleClickEvent(event);
}

void CCharGridCtrl::wheelEvent(QWheelEvent* event)
{
    // The dialog's scroll bar moves the grid: the wheel goes to it.
    event->ignore();
}

void CCharGridCtrl::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), buffer_);
}

CCharMapDlg::CCharMapDlg(QWidget* parent) : ResourceDialog(kCharMapDialog, parent)
{}

bool CCharMapDlg::OnInitDialog()
{
    grid_ = static_cast<CCharGridCtrl*>(tw::ReplaceControl(this, kGrid, new CCharGridCtrl));
    auto* faces = ControlAs<QComboBox>(kFontCombo);
    if (!grid_ || !faces)
        return false;
    faces->clear();
    QStringList offered;
    for (const QString& family : QFontDatabase::families())
        if (IsOfferedFace(family))
            offered << family;
    offered.sort(Qt::CaseInsensitive);
    faces->addItems(offered);
    // Connected after the list is filled, as adding items to an empty combo box changes its index
    // and would run OnFontChanged before the grid is laid out.
    connect(faces, &QComboBox::currentIndexChanged, this, [this] { OnFontChanged(); });
    connect(grid_, &CCharGridCtrl::CellClicked, this, &CCharMapDlg::OnCellClick);
    connect(grid_, &CCharGridCtrl::CellDoubleClicked, this, &CCharMapDlg::OnCellDblClk);
    if (auto* bar = ControlAs<QScrollBar>(kScrollBar))
        connect(bar, &QScrollBar::valueChanged, this, [this](int row) {
            grid_->firstRow = row;
            grid_->Render();
        });
    OnClicked(kInsertButton, [this] { OnInsert(); });
    SelectFirstFont();
    return true;
}

void CCharMapDlg::SelectFirstFont()
{
    auto* faces = ControlAs<QComboBox>(kFontCombo);
    // The signal is held back because the steps below set the face themselves, in the order the
    // first display needs.
    const QSignalBlocker quiet(faces);
    faces->setCurrentIndex(faces->count() > 0 ? 0 : -1);
    if (faces->count() > 0)
        grid_->SetFace(faces->currentText());
    // Layout comes first: the bar is placed against the shrunken grid, and the scroll range
    // depends on its rows and columns.
    grid_->Layout();
    if (auto* bar = ControlAs<QScrollBar>(kScrollBar))
        bar->setGeometry(grid_->geometry().right() + 1, grid_->y(), style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                         grid_->height());
    UpdateScrollRange();
    grid_->Render();
}

void CCharMapDlg::UpdateScrollRange()
{
    // The cell count depends on the character set, so this has to precede the range.
    grid_->UpdateCharset();
    // The last row can be the top one as long as a page of rows fits below it.
    const int lastRow = grid_->GetCellCount() / grid_->Columns();
    // With 223 cells, 20 columns and 8 rows the last row is 11 and the last start 11 - 8 + 1 = 4,
    // which shows rows 4 to 11. A set that fits on one page gives 0.
    const int lastStart = std::max(0, lastRow - grid_->Rows() + 1);
    // A switch to a font with fewer cells could otherwise leave the grid scrolled past its end.
    grid_->firstRow = std::min(grid_->firstRow, lastStart);
    if (auto* bar = ControlAs<QScrollBar>(kScrollBar)) {
        // Without the blocker setValue would draw the grid from here; both callers render once
        // they are done.
        const QSignalBlocker quiet(bar);
        bar->setRange(0, lastStart);
        bar->setPageStep(grid_->Rows());
        bar->setValue(grid_->firstRow);
    }
}

void CCharMapDlg::OnFontChanged()
{
    auto* faces = ControlAs<QComboBox>(kFontCombo);
    if (!faces || faces->currentIndex() < 0)
        return;
    grid_->SetFace(faces->currentText());
    UpdateScrollRange();
    // The same index can mean another character in the new font, so the selection is dropped and
    // the preview emptied below.
    grid_->selected = -1;
    grid_->Render();
    if (auto* preview = ControlAs<QLineEdit>(kPreviewEdit)) {
        QFont font = preview->font();
        font.setFamily(faces->currentText());
        preview->setFont(font);
        preview->clear();
    }
}

void CCharMapDlg::OnCellClick()
{
    // The clicked character replaces the preview's text; it is not added to it.
    if (auto* preview = ControlAs<QLineEdit>(kPreviewEdit))
        preview->setText(grid_->CellText(grid_->selected));
}

void CCharMapDlg::OnCellDblClk()
{
    OnCellClick();
    // A double click inserts its own character straight from the grid, whereas the Insert button
    // takes the whole preview text.
    InsertIntoTarget(grid_->CellText(grid_->selected));
}

void CCharMapDlg::OnInsert()
{
    if (auto* preview = ControlAs<QLineEdit>(kPreviewEdit))
        InsertIntoTarget(preview->text());
}

void CCharMapDlg::InsertIntoTarget(const QString& text)
{
    // target_ is a QPointer and turns null when the editor is destroyed; the insertion is then
    // silently skipped.
    if (!target_)
        return;
    // Replaces the editor's selection if it has one, and can be undone there like typed text.
    target_->insertPlainText(text);
    target_->ensureCursorVisible();
}

void CCharMapDlg::OnOK()
{
    // Close hides the dialog; it comes back as it was at the next opening.
    if (target_)
        target_->setFocus();
    hide();
}
