/*
 * Ends a step by deleting its records through their virtual destructor.
 */
#include "sheet/UndoStep.h"

CUndoStep::~CUndoStep()
{
    for (int32_t i = 0; i < GetSize(); ++i)
        delete RecordAt(i);
}
