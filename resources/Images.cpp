// Pictures by id: the application icon (128) and the document icon (129), which the program shares,
// the cursors of the view's modes and the help button's picture, drawn as SVG.
#include "resources/SharedResources.h"

#include <iterator>
#include <vector>

namespace twres {

namespace {

// Cursors: 32 x 32 pictures with their hot spot. Most are the pointer with a small sign of the mode.
#define TW_CURSOR(body) "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 32 32'>" body "</svg>"
// The tip lies at (1,1), which is why the cursors built on this shape are entered in kCursors with
// hot spot 1, 1; moving the tip means changing those entries too. The shape ends at x 13 and y 21,
// leaving the lower right free for a sign.
#define TW_POINTER "<path d='M1 1 V18 L5 14 L8 21 L11 20 L8 13 H13 Z' fill='#fff' stroke='#000' stroke-linejoin='round'/>"
// The body's coordinates count from (15,15): the 12 by 12 square at (0,2) in kCopyCursor covers 15
// to 27 across and 17 to 29 down. Its elements inherit a black line and no fill unless they set
// their own, as the circles of kBindCursor do.
#define TW_SIGN(body) "<g transform='translate(15 15)' fill='none' stroke='#000' stroke-width='1.5'>" body "</g>"
// The same path is drawn twice, a thin white line over a wider black one, so the cross shows on
// dark and on light ground. The arms meet at (16,16), the hot spot of its cursors.
#define TW_CROSS "<path d='M16 3 V29 M3 16 H29' stroke='#000' stroke-width='1.5'/><path d='M16 3 V29 M3 16 H29' stroke='#fff' stroke-width='0.5'/>"
// The colour is pasted between string literals, so the argument must itself be a literal such as
// "#fff".
#define TW_FOUR_WAY(c) "<g fill='" c "' stroke='#000'><path d='M16 2 L21 8 H18 V14 H24 V11 L30 16 L24 21 V18 H18 V24 H21 L16 30 L11 24 H14 V18 H8 V21 L2 16 L8 11 V14 H14 V8 H11 Z'/></g>"
#define TW_HAND "<path d='M9 30 L4 19 C3 17 6 16 7 18 L9 21 V6 C9 4 12 4 12 6 V15 V4 C12 2 15 2 15 4 V15 V5 C15 3 18 3 18 5 V15 V8 C18 6 21 6 21 8 V21 C21 26 19 28 18 30 Z' fill='#fff' stroke='#000' stroke-linejoin='round'/>"
// The arrow is drawn pointing right around its own origin, turned there and only then moved to
// (23,23), so it spins in place. SVG angles run clockwise on the screen: "90" takes the tip from
// (7,0) to (0,7), which lands at (23,30) and points down.
#define TW_DIRECTION(rotate) "<g transform='translate(23 23) rotate(" rotate ")'><path d='M-6 -2 H1 V-6 L7 0 L1 6 V2 H-6 Z' fill='#2f6fb0' stroke='#000' stroke-width='0.7'/></g>"

constexpr char kTextCursor[] = TW_CURSOR("<path d='M12 4 H20 M16 4 V28 M12 28 H20' stroke='#000' stroke-width='2' fill='none'/><path d='M21 20 H29 M25 16 V24' stroke='#2f6fb0' stroke-width='2'/>");
constexpr char kScrollCursor[] = TW_CURSOR(TW_FOUR_WAY("#fff") "<circle cx='16' cy='16' r='2' fill='#000'/>");
constexpr char kHandCursor[] = TW_CURSOR(TW_HAND);
constexpr char kMoveCursor[] = TW_CURSOR(TW_FOUR_WAY("#fff"));
constexpr char kDragCursor[] = TW_CURSOR(TW_POINTER TW_SIGN("<rect x='0' y='2' width='12' height='9' stroke-dasharray='2 1.5'/>"));
constexpr char kDropCursor[] = TW_CURSOR(TW_POINTER TW_SIGN("<rect x='0' y='2' width='12' height='9'/><path d='M3 6.5 H9' />"));
constexpr char kCopyCursor[] = TW_CURSOR(TW_POINTER TW_SIGN("<rect x='0' y='2' width='12' height='12' fill='#fff'/><path d='M6 4.5 V11.5 M2.5 8 H9.5'/>"));
constexpr char kLineCursor[] = TW_CURSOR(TW_CROSS "<path d='M19 27 C22 18 26 22 30 12' fill='none' stroke='#c8208e' stroke-width='2'/>");
constexpr char kBindCursor[] = TW_CURSOR(TW_POINTER TW_SIGN("<circle cx='7' cy='8' r='6' stroke='#c8208e'/><circle cx='7' cy='8' r='2' fill='#c8208e' stroke='none'/>"));
// The shift makes up for the smaller scale and keeps the centre in place: 16 * 0.625 + 6 = 16, so
// the hot spot stays at 16, 16.
constexpr char kHandleCursor[] = TW_CURSOR("<g transform='translate(6 6) scale(0.625)'>" TW_FOUR_WAY("#f2a93b") "</g>");
constexpr char kTargetCursor[] = TW_CURSOR(TW_CROSS "<circle cx='16' cy='16' r='6' fill='none' stroke='#c8208e' stroke-width='1.5'/>");
// Its hot spot, 11, 3, sits by the tip of the hand's first finger, unlike kHandCursor, which uses
// the same hand with 12, 12.
constexpr char kLinkCursor[] = TW_CURSOR(TW_HAND "<path d='M21 25 H29' stroke='#2f6fb0' stroke-width='2'/>");
constexpr char kCaptureCursor[] = TW_CURSOR(TW_CROSS "<rect x='19' y='19' width='10' height='8' fill='none' stroke='#2f6fb0' stroke-width='1.5' stroke-dasharray='2 1.5'/>");
// The lens is centred on (12,12), and the hot spot is that point rather than the middle of the
// picture. kZoomOutCursor has the same lens and handle, so the two can be swapped without a jump.
constexpr char kZoomInCursor[] = TW_CURSOR("<circle cx='12' cy='12' r='8' fill='#fff' stroke='#000' stroke-width='2'/><path d='M18 18 L29 29' stroke='#000' stroke-width='3'/><path d='M8 12 H16 M12 8 V16' stroke='#000' stroke-width='2'/>");
constexpr char kZoomOutCursor[] = TW_CURSOR("<circle cx='12' cy='12' r='8' fill='#fff' stroke='#000' stroke-width='2'/><path d='M18 18 L29 29' stroke='#000' stroke-width='3'/><path d='M8 12 H16' stroke='#000' stroke-width='2'/>");
// The nib ends at (2,30), the hot spot, so strokes start at the drawn tip.
constexpr char kPenCursor[] = TW_CURSOR("<path d='M2 30 L4 23 L23 4 L28 9 L9 28 Z' fill='#f2a93b' stroke='#000'/><path d='M2 30 L4 23 L9 28 Z' fill='#c8208e'/>");
constexpr char kHighlighterCursor[] = TW_CURSOR("<path d='M2 30 H10 L8 26 L26 8 L21 3 L3 21 L6 24 Z' fill='#ffe94a' stroke='#000'/>");
constexpr char kBranchHandleCursor[] = TW_CURSOR("<circle cx='16' cy='16' r='6' fill='#7bc24a' stroke='#000'/><path d='M16 4 V28 M4 16 H28' stroke='#000'/>");
// In these eight cursors only the small arrow turns; the pointer and its hot spot stay as they
// are.
constexpr char kDropRight[] = TW_CURSOR(TW_POINTER TW_DIRECTION("0"));
constexpr char kDropLeft[] = TW_CURSOR(TW_POINTER TW_DIRECTION("180"));
constexpr char kDropUp[] = TW_CURSOR(TW_POINTER TW_DIRECTION("-90"));
constexpr char kDropDown[] = TW_CURSOR(TW_POINTER TW_DIRECTION("90"));
constexpr char kDropUpRight[] = TW_CURSOR(TW_POINTER TW_DIRECTION("-45"));
constexpr char kDropDownRight[] = TW_CURSOR(TW_POINTER TW_DIRECTION("45"));
constexpr char kDropDownLeft[] = TW_CURSOR(TW_POINTER TW_DIRECTION("135"));
constexpr char kDropUpLeft[] = TW_CURSOR(TW_POINTER TW_DIRECTION("-135"));
// The Gantt chart's cursors: a two-way arrow over a scale, and over a bar's start edge, end edge or body.
#define TW_TWO_WAY "<path d='M2 16 L8 10 V13 H24 V10 L30 16 L24 22 V19 H8 V22 Z' fill='#fff' stroke='#000' stroke-linejoin='round'/>"
constexpr char kTimeScaleCursor[] = TW_CURSOR(TW_TWO_WAY "<path d='M4 27 H28 M8 24 V27 M16 24 V27 M24 24 V27' stroke='#000' stroke-width='1.5'/>");
// SVG paints in order, so the arrow covers the middle of the edge line here, while kBarEndCursor
// draws the line last and on top. Swapping the parts changes the picture.
constexpr char kBarStartCursor[] = TW_CURSOR("<path d='M16 4 V28' stroke='#2f6fb0' stroke-width='3'/>" TW_TWO_WAY);
constexpr char kBarEndCursor[] = TW_CURSOR(TW_TWO_WAY "<path d='M16 4 V28' stroke='#c8208e' stroke-width='3'/>");
constexpr char kBarMoveCursor[] = TW_CURSOR("<rect x='6' y='12' width='20' height='8' fill='#2f6fb0' stroke='#000'/>" TW_TWO_WAY);

// The help button's picture: a question mark in a blue disc.
constexpr char kHelpBitmap[] = "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>"
    "<circle cx='8' cy='8' r='7' fill='#2f6fb0'/>"
    "<path d='M5.5 6 C5.5 3 10.5 3 10.5 6 C10.5 8 8 8 8 10' fill='none' stroke='#fff' stroke-width='1.8'/>"
    "<circle cx='8' cy='12.5' r='1.1' fill='#fff'/></svg>";

// The TrueType mark of the font lists: two overlapping T's, 15 by 12.
constexpr char kTrueTypeMark[] = "<svg xmlns='http://www.w3.org/2000/svg' width='15' height='12' viewBox='0 0 15 12'>"
    "<path d='M1 1 H8 V3 H5.5 V9 H3.5 V3 H1 Z' fill='#808080'/>"
    "<path d='M6 4 H14 V6 H11 V11 H9 V6 H6 Z' fill='#000'/></svg>";

// The presentation wizard's picture: a projection screen with a slide on it, over a blue band.
constexpr char kWizardPicture[] = "<svg xmlns='http://www.w3.org/2000/svg' width='90' height='50' viewBox='0 0 90 50'>"
    "<defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'><stop offset='0' stop-color='#dfeaf7'/>"
    "<stop offset='1' stop-color='#6f9fd6'/></linearGradient></defs>"
    "<rect width='90' height='50' fill='url(#g)'/>"
    "<path d='M45 4 V8 M38 44 L45 36 L52 44' stroke='#34495e' stroke-width='2' fill='none'/>"
    "<rect x='22' y='8' width='46' height='29' rx='1' fill='#fff' stroke='#34495e' stroke-width='1.5'/>"
    "<circle cx='35' cy='22' r='5' fill='#f39c12'/>"
    "<path d='M44 17 H61 M44 22 H58 M44 27 H61' stroke='#2f6fb0' stroke-width='2'/></svg>";

// The presentation settings' list buttons, five 16 by 16 pictures in a row: a view slide (a frame with
// a magnifier), the tree's item (a plus), delete (a cross), up and down (arrows).
constexpr char kSlideListButtons[] = "<svg xmlns='http://www.w3.org/2000/svg' width='80' height='16' viewBox='0 0 80 16'>"
    "<rect x='1.5' y='2.5' width='10' height='8' fill='#fff' stroke='#2f6fb0'/>"
    "<circle cx='10' cy='10' r='3' fill='none' stroke='#000' stroke-width='1.5'/><path d='M12 12 L15 15' stroke='#000' stroke-width='2'/>"
    "<path d='M24 3 V13 M19 8 H29' stroke='#1e8c3a' stroke-width='3'/>"
    "<path d='M36 4 L44 12 M44 4 L36 12' stroke='#c0392b' stroke-width='2.5'/>"
    "<path d='M56 3 L61 9 H58 V14 H54 V9 H51 Z' fill='#2f6fb0'/>"
    "<path d='M72 13 L77 7 H74 V2 H70 V7 H67 Z' fill='#2f6fb0'/></svg>";

// The parameter is a reference to an array, so N is deduced from the literal; a plain pointer
// would not compile. The entry keeps the address only, so the text needs static storage, as the
// arrays above have.
template <std::size_t N>
TwImage Bitmap(uint32_t id, const char (&svg)[N])
{
    // N counts the closing zero, which is not part of the picture: a literal of three characters
    // has N = 4 and size 3. The cast to unsigned char cannot stand in a constant expression, so
    // neither this function nor its table can be constexpr.
    return {TwImageBitmap, id, TwImageSvg, reinterpret_cast<const unsigned char*>(svg), uint32_t(N - 1), 0, 0};
}

// An id is unique only within its kind: 190 and 192 are bitmaps here and also cursors in kCursors,
// so a lookup has to compare both kind and id.
const TwImage kBitmaps[] = {
    Bitmap(165, kTrueTypeMark),
    Bitmap(190, kSlideListButtons),
    Bitmap(192, kHelpBitmap),
    Bitmap(227, kWizardPicture),
};

// The hot spot is in pixels of the 32 by 32 picture, which equal the drawing's units because its
// viewBox has the same size. Nothing ties it to the drawing, so both must be changed together.
template <std::size_t N>
TwImage Cursor(uint32_t id, const char (&svg)[N], int16_t hotspotX, int16_t hotspotY)
{
    return {TwImageCursor, id, TwImageSvg, reinterpret_cast<const unsigned char*>(svg), uint32_t(N - 1), hotspotX,
            hotspotY};
}

const TwImage kCursors[] = {
    Cursor(131, kTextCursor, 16, 16),
    Cursor(133, kScrollCursor, 16, 16),
    Cursor(158, kHandCursor, 12, 12),
    Cursor(164, kMoveCursor, 16, 16),
    Cursor(166, kDragCursor, 1, 1),
    Cursor(167, kDropCursor, 1, 1),
    Cursor(168, kDropRight, 1, 1),
    Cursor(171, kDropLeft, 1, 1),
    Cursor(174, kCopyCursor, 1, 1),
    Cursor(178, kLineCursor, 16, 16),
    Cursor(179, kBindCursor, 1, 1),
    Cursor(180, kDropDown, 1, 1),
    Cursor(181, kDropUp, 1, 1),
    Cursor(182, kHandleCursor, 16, 16),
    Cursor(183, kTargetCursor, 16, 16),
    Cursor(184, kLinkCursor, 11, 3),
    Cursor(187, kCaptureCursor, 16, 16),
    Cursor(188, kZoomInCursor, 12, 12),
    Cursor(189, kZoomOutCursor, 12, 12),
    Cursor(190, kDropUpLeft, 1, 1),
    Cursor(191, kDropDownLeft, 1, 1),
    Cursor(192, kDropDownRight, 1, 1),
    Cursor(193, kDropUpRight, 1, 1),
    Cursor(200, kPenCursor, 2, 30),
    Cursor(201, kHighlighterCursor, 2, 30),
    Cursor(202, kTimeScaleCursor, 16, 16),
    Cursor(203, kBarStartCursor, 16, 16),
    Cursor(204, kBarEndCursor, 16, 16),
    Cursor(205, kBarMoveCursor, 16, 16),
    Cursor(230, kBranchHandleCursor, 16, 16),
};

} // namespace

// The returned table points into the static vector, so it stays valid after the call as long as
// nothing alters the vector.
Table<TwImage> Images()
{
    // Joined runs on the first call only and copies the entries, not the SVG text they point to.
    // The counts come from the arrays, so a new row in kCursors or kBitmaps is taken up without
    // further edits.
    static const std::vector<TwImage> images = Joined({ProductIcons(), MakeTable(kCursors), MakeTable(kBitmaps), FormatBitmaps()});
    return TableOf(images);
}

} // namespace twres
