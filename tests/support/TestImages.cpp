/*
 * Makes white canvases and finds the bounding box of whatever was drawn on them.
 */
#include "support/TestImages.h"

QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QRect InkBounds(const QImage& image, QRect area)
{
    // Clipping to the image keeps the pixel reads below in range.
    area = area.isNull() ? image.rect() : area.intersected(image.rect());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                ink |= QRect(x, y, 1, 1);
    return ink;
}
