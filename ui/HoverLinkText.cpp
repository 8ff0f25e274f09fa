/*
 * Paints the widget's window title as wrapped text, building the font anew at each paint from the
 * stored height and weight. The setters change one value and call update(), so the result appears
 * with the next paint event.
 */
#include "ui/HoverLinkText.h"

#include "platform/Fonts.h"
#include "platform/ResourceStrings.h"

#include <QPainter>

namespace {

constexpr uint32_t kInterfaceFace = 61626;

} // namespace

CHoverLinkText::CHoverLinkText(QWidget* parent) : QWidget(parent)
{
    // Nothing is erased: the text lies on the window beneath.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void CHoverLinkText::SetBold(int32_t flag)
{
    // Only exactly 1 means bold; 0, 2 or -1 gives the normal weight.
    weight_ = flag == 1 ? tw::FW_BOLD : tw::FW_NORMAL;
    update();
}

void CHoverLinkText::SetTextHeight(int32_t pixels)
{
    height_ = pixels;
    update();
}

void CHoverLinkText::SetText(const QString& text)
{
    // The window's own text, as a label window keeps it.
    setWindowTitle(text);
    update();
}

void CHoverLinkText::paintEvent(QPaintEvent*)
{
    tw::LogFont font;
    font.height = height_;
    font.weight = weight_;
    tw::SetFace(font, tw::LoadResourceString(kInterfaceFace).value_or(QString()));
    QPainter painter(this);
    painter.setFont(tw::FontFromLogFont(font, 1.0));
    painter.setPen(tw::ToQColor(color_));
    // Carriage returns are dropped, so a CR LF pair leaves just the LF to break the line.
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString(Text()).remove(u'\r'));
}
