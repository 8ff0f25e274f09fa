#pragma once
// Small drawing functions the schedule chart, the schedule list and their panes share: grey level,
// clipping of bar rectangles, one-colour and pattern fills, raised cell frames, text cut to a width and
// text drawn with measured per-character advances.
#include "platform/DeviceContext.h"

#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>

// RGB(g, g, g) with g = 0.30 R + 0.59 G + 0.11 B, truncated.
uint32_t ColorToGray(uint32_t colour);

// Keeps the part of r inside clip. A rectangle none of whose corners lies inside clip survives only when it
// spans clip horizontally with its top or bottom inside clip's rows; anything else is emptied.
void ClipRectTo(const tw::Rect& clip, tw::Rect& r);

// The rectangle with border and inside in one colour.
void FillRectWithColor(tw::DeviceContext& dc, const tw::Rect& r, uint32_t colour);
// Light left and top edges, dark right and bottom edges.
void DrawRaisedFrame(tw::DeviceContext& dc, const tw::Rect& r, uint32_t light, uint32_t dark);

// The bar fill patterns: 0 solid, 1 columns, 2 rows, 3 rows and dotted rows, 4 and 5 diagonal bands,
// 6 a diamond lattice, 7 a checkerboard.
inline constexpr int32_t kBarPatternCount = 8;
// The 8 x 8 tile of a pattern: colour where the pattern is set, white elsewhere; a null image for a pattern
// number outside the table.
QImage SchedulePatternTile(int32_t pattern, uint32_t colour);

// 1 when byte n is the second byte of a double-byte character.
int32_t IsInsideDoubleByteChar(std::string_view text, int32_t n);
// The text cut from its end, double-byte characters whole, until it fits the rectangle's width. No ellipsis.
std::string FitTextToWidth(std::string_view text, tw::DeviceContext& dc, const tw::Rect& r);

// Alignment flags of DrawSpacedText.
namespace SpacedText {
inline constexpr uint32_t kCentre = 0x1;
inline constexpr uint32_t kRight = 0x2;
inline constexpr uint32_t kMiddle = 0x4;
inline constexpr uint32_t kBottom = 0x8;
inline constexpr uint32_t kLeftMiddle = kMiddle;             // 36 in cell formats
inline constexpr uint32_t kCentreMiddle = kCentre | kMiddle; // 37
inline constexpr uint32_t kRightMiddle = kRight | kMiddle;   // 38
} // namespace SpacedText
// One line of text (CP949) in the rectangle with each character's own measured advance.
void DrawSpacedText(tw::DeviceContext& dc, std::string_view text, const tw::Rect& r, uint32_t flags);

// Item n (from 1) of a comma-separated resource string of count items; empty when it has none.
std::string ResourceListItem(uint32_t id, int32_t item, int32_t count);

// The subsystem's font face (string 61626) at a point size in tenths for the device.
tw::LogFont SchedulePointFont(tw::DeviceContext& dc, int32_t tenthsOfPoint);
// Selects a pen of width 0 and returns the one it replaced.
tw::LogPen SelectThinPen(tw::DeviceContext& dc, int32_t style, uint32_t colour);
