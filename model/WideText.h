#pragma once
// Version-1 documents store their texts as UTF-16 code units; the map holds CP949. These read the wide
// fields of such files into the forms the current records use.
#include "model/LabelFormat.h"
#include "platform/DrawingTypes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tw {
class BinaryReader;
}

// UTF-16 text up to its first zero code unit, as CP949 ("?" for what CP949 cannot hold).
std::string Utf16UntilNul(std::string_view raw);
// Reads units code units into CP949 text; false on a short read.
bool ReadWideText(tw::BinaryReader& in, size_t units, std::string& out);
// Reads a wide text of width code units into a CP949 field of width bytes, cut so that it keeps its
// terminating zero and never splits a double-byte character; false on a short read.
bool ReadWideString(tw::BinaryReader& in, char* field, size_t width);
// The 82-byte text-format block of version 1 as the 50-byte block of the current records.
bool ReadTextFormatBlockW(tw::BinaryReader& in, CLabelFormat::FileBlock& block);
// The 92-byte logical font of version 1 (its face name wide) as a logical font.
bool ReadLogFontW(tw::BinaryReader& in, tw::LogFont& font);
