/*
 * Fills a dock pane with pages of tool buttons whose captions come from string resources and whose
 * pictures are drawn in code. Create makes the pages in order and then puts an event filter on the
 * whole tree. A click stores its page and tool before onToolClicked runs, so that they are current
 * in the handler. A tool's index is its label's place in the page's string, and the picture is
 * chosen from that index.
 */
#include "ui/PHToolBoxBarEx.h"

#include "app/LoomworkView.h"
#include "platform/DeviceContext.h"
#include "platform/ResourceStrings.h"
#include "shapes/NodeShape.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr uint32_t kPageCaptionsString = 62023;
constexpr uint32_t kFirstLabelsString = 62024;
constexpr int32_t kConnectorPage = 1;
// Blue is the high byte, so 0x6E4A1F is red 31, green 74, blue 110, the same colour as the
// connector pen.
constexpr uint32_t kToolLineColor = 0x6E4A1F;  // 0x00BBGGRR
constexpr uint32_t kToolFillColor = 0xF5DCB4;

// A shape tool's picture: the shape itself, drawn small.
QImage ShapeToolImage(int32_t kind)
{
    QImage image(CPHToolBoxBarEx::kImageSize, CPHToolBoxBarEx::kImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    std::unique_ptr<CNodeShape> shape(CreateNodeShape(kind, nullptr, nullptr));
    // A kind without a shape leaves the picture blank.
    if (!shape)
        return image;
    const tw::Rect r{1, 2, CPHToolBoxBarEx::kImageSize - 1, CPHToolBoxBarEx::kImageSize - 2};
    shape->SetRect(r.left, r.top, r.right, r.bottom);
    shape->ResetAdjustPoint(r);
    shape->lineColor = kToolLineColor;
    shape->fillColor = kToolFillColor;
    tw::DeviceContext dc(&image);
    shape->Draw(dc, 0, 0);
    return image;
}

// A connector tool's picture: its line (straight, curved or elbowed) with its arrowheads.
QImage ConnectorToolImage(int32_t tool)
{
    QImage image(CPHToolBoxBarEx::kImageSize, CPHToolBoxBarEx::kImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(31, 74, 110), 1.3));
    const QPointF from(2, 13), to(14, 3);
    QPainterPath path(from);
    // Tools run in threes: the quotient picks the line, the remainder the arrowheads. Tool 4 has 4
    // / 3 = 1, curved, and 4 % 3 = 1, an arrowhead at the end only.
    switch (tool / 3) {
    case 0: path.lineTo(to); break;
    case 1: path.cubicTo(QPointF(2, 3), QPointF(14, 13), to); break;
    default: path.lineTo(2, 3); path.lineTo(to); break;
    }
    painter.drawPath(path);
    // The tip and the point behind it must differ, or the division is by zero. For the elbow's
    // end, tip (14, 3) and back (2, 3) give the direction (1, 0) and a triangle through (14, 3),
    // (10, 5) and (10, 1).
    auto head = [&](QPointF tip, QPointF back) {
        const QPointF d = (tip - back) / std::hypot(tip.x() - back.x(), tip.y() - back.y());
        const QPointF n(-d.y(), d.x());
        painter.setBrush(painter.pen().color());
        painter.drawPolygon(QPolygonF({tip, tip - d * 4 + n * 2, tip - d * 4 - n * 2}));
    };
    const int arrows = tool % 3;
    const QPointF beforeEnd = tool / 3 == 0 ? from : QPointF(tool / 3 == 1 ? 10 : 2, 3);
    if (arrows >= 1)
        head(to, beforeEnd);
    if (arrows == 2)
        head(from, tool / 3 == 0 ? to : QPointF(2, tool / 3 == 1 ? 7 : 3));
    return image;
}

} // namespace

CPHToolBoxBarEx::CPHToolBoxBarEx(const QString& caption, QWidget* parent) : QDockWidget(caption, parent) {}

bool CPHToolBoxBarEx::Create()
{
    const std::optional<QString> captions = tw::LoadResourceString(kPageCaptionsString);
    if (!captions)
        return false;
    // Four pages; further captions make none.
    const QStringList pages = captions->split(QLatin1Char(',')).mid(0, kPageCount);
    toolBox_ = new QToolBox(this);
    toolBox_->setObjectName(QStringLiteral("Shape"));
    setWidget(toolBox_);
    for (int32_t page = 0; page < pages.size(); ++page) {
        // Each page has its own string, in page order: page 2 reads 62026.
        const std::optional<QString> labels = tw::LoadResourceString(kFirstLabelsString + uint32_t(page));
        if (!labels)
            return false;
        AddPage(page, pages[page], labels->split(QLatin1Char('\n')));
    }
    // Last, because only widgets that exist by now get the filter.
    WatchInput(toolBox_);
    return true;
}

void CPHToolBoxBarEx::AddPage(int32_t page, const QString& caption, const QStringList& labels)
{
    auto* content = new QWidget(toolBox_);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    std::vector<QToolButton*> buttons;
    for (int32_t tool = 0; tool < labels.size(); ++tool) {
        auto* button = new QToolButton(content);
        button->setText(labels[tool]);
        button->setToolTip(labels[tool]);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // On the connector page the kind is not used; the picture follows the tool index.
        const int32_t kind = CLoomworkView::ToolShapeKind(page, tool);
        button->setIcon(QPixmap::fromImage(page == kConnectorPage ? ConnectorToolImage(tool) : ShapeToolImage(kind)));
        connect(button, &QToolButton::clicked, this, [this, page, tool] {
            lastPage_ = page;
            lastTool_ = tool;
            if (onToolClicked)
                onToolClicked();
        });
        layout->addWidget(button);
        buttons.push_back(button);
    }
    // Takes up the spare height, so the buttons stay together at the top.
    layout->addStretch();
    // A page longer than the pane scrolls, so that the tools never make the main window taller.
    auto* scroller = new QScrollArea(toolBox_);
    scroller->setWidget(content);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toolBox_->addItem(scroller, caption);
    // Pushed once per page, so that an index here and in the tool box mean the same page.
    tools_.push_back(std::move(buttons));
}

int32_t CPHToolBoxBarEx::PageCount() const
{
    return toolBox_ ? toolBox_->count() : 0;
}

int32_t CPHToolBoxBarEx::ToolCount(int32_t page) const
{
    return page >= 0 && size_t(page) < tools_.size() ? int32_t(tools_[size_t(page)].size()) : 0;
}

QToolButton* CPHToolBoxBarEx::Tool(int32_t page, int32_t tool) const
{
    // ToolCount gives 0 for a page out of range, so the lists are not indexed with a bad page.
    return tool >= 0 && tool < ToolCount(page) ? tools_[size_t(page)][size_t(tool)] : nullptr;
}

void CPHToolBoxBarEx::WatchInput(QWidget* widget)
{
    // An event filter sees only the events of the object it is set on, so each descendant needs it
    // too.
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool CPHToolBoxBarEx::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Esc and Enter do nothing in the tool box.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
        break;
    }
    case QEvent::MouseButtonRelease:
        // The filter runs before the button handles the release, so for a mouse click
        // onButtonReleased comes before onToolClicked, while the stored tool is still the earlier
        // one.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && onButtonReleased)
            onButtonReleased();
        break;
    default:
        break;
    }
    return QDockWidget::eventFilter(watched, event);
}
