#pragma once
// Canvases for the schedule renderers: a white image with a device context over it, the staged resource
// module for the labels and the face, the clock fixed at Thursday 3 May 2007, and colour probes.
#include "ScheduleTestSupport.h"
#include "platform/DeviceContext.h"
#include "support/TestImages.h"

#include <QImage>

#include <memory>

namespace schedule_test {

struct RenderFixture : ScheduleFixture {
    StagedResources resources;
    QImage image = WhiteImage(480, 160);
    std::unique_ptr<tw::DeviceContext> dc = std::make_unique<tw::DeviceContext>(&image);

    // Ends the painting so the image can be read.
    const QImage& Finished()
    {
        dc.reset();
        return image;
    }
    // The Windows colour of a pixel.
    uint32_t ColourAt(int x, int y) { return tw::FromQColor(QColor(Finished().pixel(x, y))); }
};

} // namespace schedule_test
