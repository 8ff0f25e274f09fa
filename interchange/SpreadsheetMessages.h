#pragma once
// What the spreadsheet export and import tell the user (string resources in message boxes owned by the
// main window), and the wait cursor they show while they work.
#include <QString>

#include <cstdint>

class QWidget;

inline constexpr uint32_t kSpreadsheetProductNameString = 61603;
inline constexpr uint32_t kNoCaption = 0;

// A message box with the text of that string, captioned by that string (kNoCaption: none).
void TellSpreadsheetUser(uint32_t text, uint32_t caption, uint32_t style);
