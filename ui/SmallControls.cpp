#include "ui/SmallControls.h"

#include "platform/DesktopServices.h"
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

// Draws the first two columns of a report list and leaves the others empty; text of a disabled list
// is embossed.
class ReportItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool enabled = option.state & QStyle::State_Enabled;
        const bool selected = option.state & QStyle::State_Selected;
        const QRect area = option.rect.adjusted(1, 1, -1, -1);
        QColor background = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
        if (!enabled)
            background = option.palette.color(QPalette::Button);
        painter->fillRect(area, background);
        if (index.column() >= CReportListCtrl::kDrawnColumns)
            return;
        const QString text = index.data().toString().left(259);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        if (!enabled) {
            painter->setPen(option.palette.color(QPalette::Light));
            painter->drawText(area.translated(1, 1), flags, text);
            painter->setPen(option.palette.color(QPalette::Dark));
        } else {
            painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        }
        painter->drawText(area, flags, text);
    }
};

} // namespace

CHyperLinkLabel::CHyperLinkLabel(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
}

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

CSymbolSampleButton::CSymbolSampleButton(QWidget* parent) : QPushButton(parent) {}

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
    const int dy = std::max(kMinRowHeight, content.height() / 4);
    QRect symbolBox(content.left(), content.top(), content.width(), dy);
    const double em = QFontInfo(face).pixelSize();
    const auto drawSymbol = [&](const QRect& box, uint8_t code) {
        const QPointF origin(box.left(), box.center().y() + em * (tw::SymbolFontMetrics::kAscent - 0.5));
        tw::DrawSymbolGlyph(painter, code, origin, em, palette().color(QPalette::ButtonText));
    };
    const int rows = std::min(record_->count, int(record_->symbols.size()));
    for (int i = 0; i < rows; ++i) {
        drawSymbol(symbolBox, record_->symbols[size_t(i)]);
        painter.drawText(symbolBox.translated(dy / 2 + 2, 0), flags, QStringLiteral("Sample"));
        symbolBox.translate(kIndentStep, dy);
    }
}

int CreatePatternBitmap(QImage* bitmap, tw::ColorRef color, int32_t pattern)
{
    return MakePatternBitmap(pattern, bitmap, color);
}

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
