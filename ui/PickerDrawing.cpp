/*
 * Paints two pieces of a picker button with the caller's painter: the raised arrow box, and a
 * gradient sample that goes through an image first.
 */
#include "ui/PickerDrawing.h"

#include "platform/DeviceContext.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

void DrawDropDownArrow(QPainter& painter, const QRect& part, bool enabled)
{
    const QRect box = part.adjusted(2, 2, -2, -2);
    const QPalette palette;
    painter.fillRect(box, palette.color(QPalette::Button));
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    // The dark lines come after the light ones, so the top right and bottom left corners, which
    // both share, end up dark.
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
    const QPoint middle = box.center();
    // The triangle points down: around a middle of (12, 10) its corners are (9, 9), (15, 9) and
    // (12, 12).
    const QPolygon arrow({middle + QPoint(-3, -1), middle + QPoint(3, -1), middle + QPoint(0, 2)});
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? palette.color(QPalette::ButtonText)
                             : palette.color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawPolygon(arrow);
    painter.restore();
}

void DrawGradientPreview(QPainter& painter, const QRect& r, const GradientBlock& block)
{
    if (r.isEmpty())
        return;
    CFillStyle fill;
    fill.CopyFrom(block);
    // The fill style draws through a device context of its own, so it draws into a picture first.
    QImage picture(r.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The picture has its own origin, so the target starts at 0, 0. The inner scope ends the
        // device context before the picture is drawn on the button.
        tw::DeviceContext dc(&picture);
        const tw::Rect target{0, 0, r.width(), r.height()};
        switch (fill.style) {
        case CFillStyle::STYLE_HORIZONTAL:
            fill.DrawPreviewHorizontal(dc, target);
            break;
        case CFillStyle::STYLE_VERTICAL:
            fill.DrawPreviewVertical(dc, target);
            break;
        case CFillStyle::STYLE_CENTRE:
            fill.DrawPreviewCentre(dc, target, CFillStyle::OUTLINE_RECTANGLE, 0, 0);
            break;
        default:
            // Leaving here skips drawImage, so another style leaves the button as it was instead
            // of covering it with white.
            return;
        }
    }
    painter.drawImage(r.topLeft(), picture);
}
