/*
 * Cuts delimited texts, given directly or loaded from the module's resources, into a caller's
 * fixed array of strings, and grows the width buffer kept in the program state.
 */
#include "sheet/StringHelpers.h"

#include "model/ProgramState.h"
#include "platform/ResourceStrings.h"

#include <new>

int32_t SplitString(const std::string& text, std::string* fields, int32_t n, char delimiter)
{
    if (n <= 0)
        return 0;
    int32_t field = 0;
    fields[0].clear();
    for (char c : text) {
        if (c == delimiter) {
            // With n = 2, "a,b,c" fills "a" and "b" and stops at the second comma.
            if (++field == n)
                return 0;
            fields[field].clear();
        } else {
            fields[field].push_back(c);
        }
    }
    return 1;
}

int32_t SplitResourceString(uint32_t id, std::string* fields, int32_t n, char delimiter)
{
    const std::optional<std::string> text = tw::LoadAnsiResourceString(id);
    if (!text)
        return 0;
    return SplitString(*text, fields, n, delimiter);
}

int32_t EnsurePointBuffer(int32_t n)
{
    ProgramState& state = Program();
    if (state.g_widthBufferSize >= n)
        return 1;
    state.g_widthBufferSize = n;
    // The old block goes before the new one is requested, so growing loses its contents.
    state.g_widthBuffer.reset();
    state.g_widthBuffer.reset(new (std::nothrow) int32_t[size_t(n)]);
    if (!state.g_widthBuffer) {
        state.g_widthBufferSize = 0;
        return 0;
    }
    return 1;
}
