/*
 * Paints and handles input for a handful of independent dialog controls, and converts between a
 * date edit and a date text. Both lists leave painting to an item delegate: the report list's
 * delegate paints its cells itself, while the picture list's calls back into the list, which looks
 * up picture and text by row. Both go through the same two helpers, so selected and disabled items
 * look alike. Pictures and the bullet record are held as plain pointers and not deleted here, so
 * their owners must keep them alive while a control may paint them.
 */
#include "ui/SmallControls.h"

#include "model/PicturePart.h"
#include "platform/DesktopServices.h"
#include "platform/DeviceContext.h"
#include "platform/ResourceStrings.h"
#include "platform/SymbolGlyphs.h"
#include "ui/LineStylePicker.h"

#include <QDateTimeEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr uint32_t kSampleFaceString = 61626;
constexpr int kSamplePoints = 12;
const QColor kLinkColor(0, 0, 255);

// An item of the owner-drawn lists: its area (the item less a pixel all round) filled with the
// selection's or the window's colour, or the button face when the list is disabled.
void FillItemArea(QPainter& painter, const QRect& area, const QPalette& palette, bool enabled, bool selected)
{
    // Disabled wins over selected: a selected item of a disabled list gets the button face, not
    // the highlight.
    const QColor background = !enabled ? palette.color(QPalette::Button)
                                       : palette.color(selected ? QPalette::Highlight : QPalette::Base);
    painter.fillRect(area, background);
}

// An item's text; a disabled list's text is embossed.
void DrawItemText(QPainter& painter, const QRect& box, int flags, const QString& text, const QPalette& palette,
                  bool enabled, bool selected)
{
    // The emboss is a light copy one pixel right and down, then the dark text over it, so the
    // light copy must be drawn first.
    if (!enabled) {
        painter.setPen(palette.color(QPalette::Light));
        painter.drawText(box.translated(1, 1), flags, text);
        painter.setPen(palette.color(QPalette::Dark));
    } else {
        painter.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    }
    painter.drawText(box, flags, text);
}

// Draws the first two columns of a report list and leaves the others empty.
class ReportItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool enabled = option.state & QStyle::State_Enabled;
        const bool selected = option.state & QStyle::State_Selected;
        const QRect area = option.rect.adjusted(1, 1, -1, -1);
        FillItemArea(*painter, area, option.palette, enabled, selected);
        // The test comes after the fill, so the columns without text still show the selection's
        // background across the row.
        if (index.column() >= CReportListCtrl::kDrawnColumns)
            return;
        // At most 259 characters of a cell are drawn; the item keeps its full text.
        const QString text = index.data().toString().left(259);
        DrawItemText(*painter, area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text, option.palette,
                     enabled, selected);
    }
};

// Every item of a picture list is as high as the list says and drawn by the list.
class PictureItemDelegate : public QStyledItemDelegate {
public:
    explicit PictureItemDelegate(CPictureListBox* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The height is read from the list on each call, so a new height takes effect once the
        // view lays its items out again.
        return {option.rect.width(), list_->ItemHeight()};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        list_->DrawItem(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    }

private:
    CPictureListBox* list_;
};

} // namespace

CHyperLinkLabel::CHyperLinkLabel(QWidget* parent) : QLabel(parent)
{
    // Without tracking, moves arrive only while a button is held, and the cursor would not change
    // on hovering.
    setMouseTracking(true);
}

// Measured in the same font without underline that paintEvent uses, from the label's top left. The
// label's alignment and margin play no part, so painting, clicks and cursor must all keep using
// this rectangle.
QRect CHyperLinkLabel::TextExtent() const
{
    QFont plain = font();
    plain.setUnderline(false);
    return QRect(QPoint(0, 0), QFontMetrics(plain).size(Qt::TextSingleLine, text()));
}

void CHyperLinkLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont plain = font();
    plain.setUnderline(false);
    painter.setFont(plain);
    painter.setPen(kLinkColor);
    painter.drawText(TextExtent(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());
}

void CHyperLinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && TextExtent().contains(event->position().toPoint())) {
        // Strict parsing rejects a malformed target instead of repairing it, and the scheme test
        // lets only web addresses reach the desktop. An empty target has no scheme and opens
        // nothing.
        const QUrl url(target_, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
            tw::OpenWithDesktop(url);
    }
    QLabel::mousePressEvent(event);
}

void CHyperLinkLabel::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(TextExtent().contains(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QLabel::mouseMoveEvent(event);
}

CReportListCtrl::CReportListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemDelegate(new ReportItemDelegate(this));
}

CPictureListBox::CPictureListBox(QWidget* parent) : QListWidget(parent)
{
    // Rows index texts_ and pictures_, so sorting the view would pair items with the wrong
    // entries.
    setSortingEnabled(false);
    setItemDelegate(new PictureItemDelegate(this));
}

// Adds one entry to the view and to both vectors, which must stay equally long. An item added
// through the base class alone would shift every later row against its text and picture.
void CPictureListBox::AddItem(const QString& text, CPicturePart* picture)
{
    addItem(text);
    texts_.push_back(text);
    pictures_.push_back(picture);
}

void CPictureListBox::ResetItems()
{
    clear();
    texts_.clear();
    pictures_.clear();
}

void CPictureListBox::SetItemHeight(int height)
{
    itemHeight_ = height;
    // The view keeps the sizes it has laid out, so it must be told to ask the delegate for the new
    // height.
    doItemsLayout();
}

CPicturePart* CPictureListBox::Picture(int index) const
{
    // The negative test must come before the cast, which would turn -1 into a huge index.
    return index >= 0 && size_t(index) < pictures_.size() ? pictures_[size_t(index)] : nullptr;
}

// The width is one and a half times the height of the area, not of the smaller box. An item 48
// high has an area of 46 and a box 42 high and 46 * 3 / 2 = 69 wide, starting 3 pixels inside the
// item.
QRect CPictureListBox::PictureBox(const QRect& item)
{
    const QRect area = item.adjusted(1, 1, -1, -1);
    QRect box = area.adjusted(2, 2, -2, -2);
    box.setWidth(area.height() * 3 / 2);
    return box;
}

// The smaller of the two ratios decides, and small images are enlarged too. A 100 x 50 image in a
// 69 x 42 box gives min(69, 84) = 69 percent, so 69 x 34, set 4 pixels down. An image over 100
// times the box in one direction comes to 0 percent and an empty rectangle, which DrawItem shows
// as a white box.
QRect CPictureListBox::ScaledPictureRect(const QRect& box, const QSize& image)
{
    if (image.width() <= 0 || image.height() <= 0)
        return {};
    const int percent = std::min(box.width() * 100 / image.width(), box.height() * 100 / image.height());
    const QSize scaled(image.width() * percent / 100, image.height() * percent / 100);
    return QRect(box.left() + (box.width() - scaled.width()) / 2, box.top() + (box.height() - scaled.height()) / 2,
                 scaled.width(), scaled.height());
}

void CPictureListBox::DrawItem(QPainter& painter, const QRect& item, int index, bool selected) const
{
    painter.save();
    const bool enabled = isEnabled();
    const QRect area = item.adjusted(1, 1, -1, -1);
    FillItemArea(painter, area, palette(), enabled, selected);
    const QRect box = PictureBox(item);
    CPicturePart* picture = Picture(index);
    const tw::RasterImage* image = picture ? picture->GetImage() : nullptr;
    const QRect scaled = image ? ScaledPictureRect(box, image->pixels.size()) : QRect();
    if (scaled.isEmpty()) {
        painter.fillRect(box, Qt::white);
    } else {
        // The picture draws itself at the scaled size, as it draws on a map.
        QImage drawn(scaled.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        // This changes the owner's picture object itself, and its former rectangle is not put back
        // here; code sharing the picture must set its own rectangle before drawing.
        picture->SetRect(0, 0, scaled.width(), scaled.height());
        {
            // The inner scope ends the device context before the image it draws on is read below.
            tw::DeviceContext dc(&drawn);
            picture->Draw(dc, 0, 0);
        }
        painter.drawImage(scaled.topLeft(), drawn);
    }
    // QRect's right() is the last pixel inside, hence the + 1. In an item at x = 0 and 48 high the
    // box covers 3 to 71, so the text starts at 77.
    const QRect textBox(QPoint(box.right() + 1 + kTextGap, box.top()), area.adjusted(2, 2, -2, -2).bottomRight());
    if (index >= 0 && size_t(index) < texts_.size() && !texts_[size_t(index)].isEmpty())
        DrawItemText(painter, textBox, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, texts_[size_t(index)],
                     palette(), enabled, selected);
    painter.restore();
}

CSymbolSampleButton::CSymbolSampleButton(QWidget* parent) : QPushButton(parent) {}

// Keeps the pointer, not a copy: the record must outlive its use here, and after changing it in
// place the caller has to ask for a repaint. Null leaves a bare button.
void CSymbolSampleButton::SetRecord(const BulletRecord* record)
{
    record_ = record;
    update();
}

void CSymbolSampleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The bevel is drawn by the style, while the label is left out because the sample takes its
    // place.
    option.text.clear();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    if (!record_)
        return;
    const QRect content = rect().adjusted(4, 4, -4, -4);
    QFont face(tw::LoadResourceString(kSampleFaceString).value_or(QString()));
    face.setPointSize(kSamplePoints);
    painter.setFont(face);
    painter.setPen(palette().color(QPalette::ButtonText));
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    if (record_->count < 0) {
        painter.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("None"));
        return;
    }
    // A quarter of the content height per row, but at least 20. Content 92 high gives rows of 23;
    // content 60 high gives 20 rather than 15, so a fourth row runs past the content.
    const int dy = std::max(kMinRowHeight, content.height() / 4);
    QRect symbolBox(content.left(), content.top(), content.width(), dy);
    const double em = QFontInfo(face).pixelSize();
    const auto drawSymbol = [&](const QRect& box, uint8_t code) {
        // The glyph is placed by its baseline. Its top lies kAscent of an em above that, so adding
        // kAscent - 0.5 ems to the centre leaves half an em on either side of the row's middle.
        const QPointF origin(box.left(), box.center().y() + em * (tw::SymbolFontMetrics::kAscent - 0.5));
        tw::DrawSymbolGlyph(painter, code, origin, em, palette().color(QPalette::ButtonText));
    };
    // The count may exceed the symbols present, so the smaller number bounds the index. A count of
    // 0 draws no rows.
    const int rows = std::min(record_->count, int(record_->symbols.size()));
    for (int i = 0; i < rows; ++i) {
        drawSymbol(symbolBox, record_->symbols[size_t(i)]);
        // The word starts half a row height plus 2 pixels right of the symbol: 13 pixels for a row
        // of 23.
        painter.drawText(symbolBox.translated(dy / 2 + 2, 0), flags, QStringLiteral("Sample"));
        // Each row moves 10 pixels right as well as down, which shows the bullets as nested
        // levels.
        symbolBox.translate(kIndentStep, dy);
    }
}

// Forwards to MakePatternBitmap, which takes the pattern first and the colour last; mind the order
// when changing either call.
int CreatePatternBitmap(QImage* bitmap, tw::ColorRef color, int32_t pattern)
{
    return MakePatternBitmap(pattern, bitmap, color);
}

// An invalid date is handed on as -1 for year, month and day alike, so no part of it passes for a
// real one.
DateText GetDateFromDateTimeCtrl(const QDateTimeEdit& control)
{
    const QDate date = control.date();
    return DateToText(date.isValid() ? date.year() : -1, date.isValid() ? date.month() : -1,
                      date.isValid() ? date.day() : -1, 1, 0, 0, 0);
}

void SetDateToDateTimeCtrl(QDateTimeEdit& control, const DateText& text)
{
    // A text that names no real date leaves the control as it was.
    if (!DateTextIsValid(text))
        return;
    const DateTimeRec date = DateFromText(text);
    control.setDateTime(QDateTime(QDate(date.year, date.month, date.day), QTime(date.hour, date.minute, date.second)));
}
