// Tool-bar layouts: the command of each button, 0 for a separator; buttons are 16 x 15 pixels.
// 154 is the image collection of every command (menus and customisation), never shown as a bar.
#include "model/CommandIds.h"
#include "resources/ResourceTables.h"

#include <iterator>

namespace twres {

namespace {

// Fourteen entries: ten buttons and four separators, the last of which closes the bar. 57607 is
// the command that Ctrl+P sends in the accelerator tables, so the key and the button stay in step
// only while both use the same number.
constexpr uint32_t kStandard[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, 57607,   57609,   0,
                                  ID_CUT,      ID_COPY,      ID_PASTE,     0, ID_UNDO, ID_REDO, 0};
constexpr uint32_t kView[] = {ID_ZOOM_IN, ID_ZOOM_OUT,       ID_FIT_TO_WINDOW,  ID_ZOOM_BOX, ID_HAND,
                              0,          ID_HIDE_ONE_LEVEL, ID_SHOW_ONE_LEVEL, 0,           ID_FREE_MOVEMENT};
// Four of these commands also have keys in the main frame's accelerator table: ID_PLACE_TEXT
// Ctrl+T, 32840 Ctrl+I, 32849 F12 and ID_HYPERLINK Ctrl+H.
constexpr uint32_t kInsert[] = {ID_INSERT_CHILD, ID_INSERT_LINKED, 32843, ID_PLACE_TEXT, 32840, 0, 32849, ID_HYPERLINK};
constexpr uint32_t kFormat[] = {33000, 33001, 0, 32880, 32881, 0, 33002, 33003, 33004, 0, 33009, 0,
                                33011, 33010, 33053, 0, 32882, 32900, 33038, 33025, 33045};
constexpr uint32_t kNode[] = {32887, 0, 32979, ID_SAME_SIZE, 0, 32787, 32903};
constexpr uint32_t kSend[] = {32776, 32777, 33108, 33109};
constexpr uint32_t kPrintPreview[] = {58116, 58117, 58118, 0, 58115, 58114, 58113, 58112};
// The zeros only part the groups; the list neither begins nor ends with one.
constexpr uint32_t kImageCollection[] = {
    57600, 0, 32842, 32843, 33047, 0, 32887, 32891, 32893, 32890, 32886, 32889, 32888, 32892, 32894, 0,
    32900, 32899, 32898, 0, 32918, 32919, 0, 32980, 32978, 32983, 0, 32977, 32982, 32979, 0, 32920,
    32921, 32922, 0, 32824, 32823, 32826, 32825, 0, 32787, 32788, 32789, 32790, 0, 32901, 32902, 32903,
    32904, 32905, 32906, 0, 32774, 32776, 32775, 32777, 33110, 33108, 33111, 33109, 33019, 32781,
    32782, 0, 33023, 33025, 33024, 33026, 33027, 0, 33037, 33038, 33039, 33040, 33041, 33051, 0, 33042,
    33043, 33044, 33045, 0, 33018, 32827, 32829, 32871, 33050, 0, 33069, 33070, 33072, 33073, 33077,
    33080, 0, 33099, 33100, 33101, 33102, 33103, 33104, 0, 57641, 57664, 33048, 32849, 32792, 32793,
    32798, 33207, 32924, 33079, 33068, 32927, 0, 32837, 32838, 32844, 33105, 0, 57650, 57651, 57652, 0,
    57666, 32868, 33066, 33064, 33065, 33063, 0, 33085, 33088, 33078, 0, 33067, 0, 33059, 33060, 0,
    32783, 0, 33052, 33053, 33054, 33055, 33087, 33113, 0, 33236, 57696, 33241, 33231, 0, 33245, 33246,
    33247, 33248, 33249, 0, 33250, 33216, 33266, 0, 33089, 33086
};

// Each count covers the separators too, so it is not the number of buttons: kNode has 7 entries
// but 5 buttons. std::size follows the arrays, so a command can be added without touching this
// table. The rows stand in ascending order of id.
constexpr TwToolBarLayout kToolBars[] = {
    {128, 16, 15, kStandard, std::size(kStandard)},
    {134, 16, 15, kFormat, std::size(kFormat)},
    {154, 16, 15, kImageCollection, std::size(kImageCollection)},
    {234, 16, 15, kView, std::size(kView)},
    {235, 16, 15, kInsert, std::size(kInsert)},
    {236, 16, 15, kPrintPreview, std::size(kPrintPreview)},
    {237, 16, 15, kNode, std::size(kNode)},
    {238, 16, 15, kSend, std::size(kSend)},
};

} // namespace

// Stands outside the unnamed namespace so that other files can link to it; the arrays above have
// internal linkage and leave this file only through this table.
Table<TwToolBarLayout> ToolBars()
{
    return MakeTable(kToolBars);
}

} // namespace twres
