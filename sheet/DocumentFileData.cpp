/*
 * Takes the pane's state from the little-endian 32-bit value at byte 4.
 */
#include "sheet/DocumentFileData.h"

#include <QtEndian>

bool DocumentFileData::IsSchedulePaneShown() const
{
    return qFromLittleEndian<int32_t>(scheduleBlock.data() + 4) != 0;
}
