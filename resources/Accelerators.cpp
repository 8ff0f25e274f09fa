// Accelerator tables: 128 main frame and 223 container in place (shared with the program), 30997 print
// preview.
#include "resources/SharedResources.h"

#include <iterator>
#include <vector>

namespace twres {

namespace {

using namespace vk;

constexpr TwAccelerator kPrintPreview[] = {
    {None, PageDown, 58114}, {None, PageUp, 58115}, {None, Escape, 58112},
};

constexpr TwAcceleratorTable kPrintPreviewTable[] = {
    {30997, kPrintPreview, std::size(kPrintPreview)},
};

} // namespace

Table<TwAcceleratorTable> Accelerators()
{
    static const std::vector<TwAcceleratorTable> tables = Joined({FrameAccelerators(), MakeTable(kPrintPreviewTable)});
    return TableOf(tables);
}

} // namespace twres
