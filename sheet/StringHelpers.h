#pragma once
// Splitting delimited texts into fixed arrays of fields, and the program-wide width buffer.
#include <cstdint>
#include <string>

// Splits text at the delimiter into fields[0..n-1]; 0 when the text has more than n fields (the first
// n are filled), else 1. Fields past the last one reached keep their values.
int32_t SplitString(const std::string& text, std::string* fields, int32_t n, char delimiter);
// The same with the resource string of that id; 0 and no change when the module has no such string.
int32_t SplitResourceString(uint32_t id, std::string* fields, int32_t n, char delimiter);
// Makes the program's width buffer hold at least n entries; 0 when it cannot be allocated.
int32_t EnsurePointBuffer(int32_t n);
