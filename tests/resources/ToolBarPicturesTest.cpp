// Every button of the main frame's tool bars and of the print preview's bar shows a picture of its
// own, never the plain square the module gives a command without one.
#include "ResourceModuleSupport.h"

#include <QImage>

namespace {

using resourcetest::ResourceModuleTest;

constexpr uint32_t kNoSuchCommand = 0;

bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

TEST_F(ResourceModuleTest, EveryToolBarButtonHasAPictureOfItsOwn)
{
    const QImage plain = module_->CommandImage(kNoSuchCommand);
    // Standard, view, insert, format, node, send and print preview.
    for (const uint32_t id : {128u, 234u, 235u, 134u, 237u, 238u, 236u}) {
        const std::optional<tw::ToolBarLayout> bar = module_->ToolBar(id);
        ASSERT_TRUE(bar) << id;
        for (const uint32_t command : bar->commands) {
            if (command == 0)
                continue;
            const QImage picture = module_->CommandImage(command);
            EXPECT_NE(picture, plain) << "bar " << id << ", command " << command;
            EXPECT_TRUE(HasInk(picture)) << "bar " << id << ", command " << command;
        }
    }
}

} // namespace
