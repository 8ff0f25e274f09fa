/*
 * Holds the one shared state, built on the first call to Program().
 */
#include "model/ProgramState.h"

#include "sheet/DocFileHeader.h"

ProgramState& Program()
{
    static ProgramState state;
    return state;
}

bool ProgramState::ReadingWideTexts() const
{
    return g_loadingHeader && g_loadingHeader->formatVersion == 1;
}
