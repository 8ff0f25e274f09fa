/*
 * Gives user commands compile-time numbers, grouped by subject and not by value. Numbers of one
 * subject can surround a number of another, so a range test is right only where every number
 * between its ends has been checked. Each value is distinct and fits in 16 bits. A new id must
 * avoid all of them, and also the numbers between the two ends of the follow-link range, which
 * have no names of their own. Two constants with equal values still compile, so a clash shows only
 * where both are used together, such as in one switch.
 */
#pragma once
// The command ids the menus, tool bars and accelerators send and the view, frames, application and
// sheet handle by name: one home for the numbers, shared by the resource module and the program.
#include <cstdint>

// Files.
inline constexpr uint32_t ID_FILE_SAVE_ALL = 32771;
// This id and ID_NEW_FROM_TEMPLATE are commands apart from ID_FILE_NEW (57600), so a handler bound
// to one number does not receive the others.
inline constexpr uint32_t ID_NEW_BLANK_MAP = 33240;
inline constexpr uint32_t ID_NEW_FROM_TEMPLATE = 33261;
// The five ids from here to ID_FILE_SAVE_AS run from 57600 to 57604 without a gap.
// ID_FILE_SAVE_ALL, at 32771, lies far outside that run and needs its own test.
inline constexpr uint32_t ID_FILE_NEW = 57600;
inline constexpr uint32_t ID_FILE_OPEN = 57601;
inline constexpr uint32_t ID_FILE_CLOSE = 57602;
inline constexpr uint32_t ID_FILE_SAVE = 57603;
inline constexpr uint32_t ID_FILE_SAVE_AS = 57604;
inline constexpr uint32_t ID_DOCUMENT_PROPERTIES = 32782;
inline constexpr uint32_t ID_SAVE_AS_IMAGE = 33236;
// ID_DELETE_CLIPART (33262) lies between ID_NEW_FROM_TEMPLATE (33261) and this id, so the two
// template commands cannot be handled as one range.
inline constexpr uint32_t ID_SAVE_AS_TEMPLATE = 33263;
inline constexpr uint32_t ID_SAVE_AS_WEB_PAGE = 33117;

// Editing.
inline constexpr uint32_t ID_CLOSE_IN_PLACE = 32768;
inline constexpr uint32_t ID_DELETE = 32783;
inline constexpr uint32_t ID_SELECT_CHILDREN = 32784;
inline constexpr uint32_t ID_SELECT_SIBLINGS = 32786;
inline constexpr uint32_t ID_EDIT_TEXT = 32796;
inline constexpr uint32_t ID_DETACH = 32798;
inline constexpr uint32_t ID_DELETE_TOPIC_ONLY = 33013;
inline constexpr uint32_t ID_SET_AS_DEFAULT = 33207;
inline constexpr uint32_t ID_SELECT_CENTRAL = 33233;
inline constexpr uint32_t ID_COPY = 57634;
inline constexpr uint32_t ID_CUT = 57635;
// Paste does not follow cut directly: 57636 has no name here, so a test from 57634 to 57637 would
// also accept a number that is none of these commands.
inline constexpr uint32_t ID_PASTE = 57637;
inline constexpr uint32_t ID_SELECT_ALL = 57642;
inline constexpr uint32_t ID_FIND_REPLACE = 57641;
inline constexpr uint32_t ID_UNDO = 57643;
inline constexpr uint32_t ID_REDO = 57644;

// Inserting.
inline constexpr uint32_t ID_MULTI_NODE_INPUT = 32838;
inline constexpr uint32_t ID_INSERT_PICTURE = 32840;
// Binding the selected topics with a new topic joined to each by a curved, straight or elbow line.
inline constexpr uint32_t ID_BIND_CURVE = 32842;
inline constexpr uint32_t ID_BIND_STRAIGHT = 32843;
// The line kind cannot be computed as an offset from ID_BIND_CURVE: straight is 1 above it,
// ID_PLACE_TEXT is 2 above it, and elbow is 205 above it. Compare the three ids by name.
inline constexpr uint32_t ID_BIND_ELBOW = 33047;
inline constexpr uint32_t ID_PLACE_TEXT = 32844;
inline constexpr uint32_t ID_HYPERLINK = 32850;
inline constexpr uint32_t ID_SYMBOL = 33105;
inline constexpr uint32_t ID_INSERT_SIBLING = 33237;
inline constexpr uint32_t ID_INSERT_LINKED = 33238;
inline constexpr uint32_t ID_INSERT_CHILD = 33256;
inline constexpr uint32_t ID_INSERT_OLE_OBJECT = 57856;
inline constexpr uint32_t ID_INSERT_FORMATTED_TEXT = 33106;
// The links of a topic: the first of the commands that follow link 0, 1, ...
inline constexpr uint32_t ID_FOLLOW_LINK_FIRST = 33217;
// The range includes this end, which makes 11 ids. The link index is the id less
// ID_FOLLOW_LINK_FIRST: 33220 gives link 3 and 33227 gives link 10. ID_SPELL_CHECK is 33216, just
// below the range, so the lower bound has to be exact.
inline constexpr uint32_t ID_FOLLOW_LINK_LAST = 33227;
// This single command lies below the range of indexed links. Subtracting ID_FOLLOW_LINK_FIRST from
// it would wrap round to a huge unsigned value, so test both bounds before computing an index.
inline constexpr uint32_t ID_FOLLOW_FIRST_LINK = 32794;

// Format.
inline constexpr uint32_t ID_FONT_LARGER = 32880;
inline constexpr uint32_t ID_FONT_SMALLER = 32881;
inline constexpr uint32_t ID_FONT_FACE = 33000;
inline constexpr uint32_t ID_FONT_SIZE = 33001;
inline constexpr uint32_t ID_BOLD = 33002;
inline constexpr uint32_t ID_ITALIC = 33003;
inline constexpr uint32_t ID_UNDERLINE = 33004;
inline constexpr uint32_t ID_STRIKE_OUT = 33005;
// The three alignments are consecutive, so the offset from this id is 0 for left, 1 for centre and
// 2 for right. Reordering the values would change that mapping.
inline constexpr uint32_t ID_ALIGN_LEFT = 33006;
inline constexpr uint32_t ID_ALIGN_CENTRE = 33007;
inline constexpr uint32_t ID_ALIGN_RIGHT = 33008;
inline constexpr uint32_t ID_TEXT_COLOR = 33009;
inline constexpr uint32_t ID_FILL_COLOR = 33010;
inline constexpr uint32_t ID_OUTLINE_COLOR = 33011;
// The line colour follows the font size steps in number, away from the text, fill and outline
// colours at 33009 to 33011, so a range over those three leaves it out.
inline constexpr uint32_t ID_LINE_COLOR = 32882;
inline constexpr uint32_t ID_LINE_COLOR_NONE = 33201;
// The outline widths: thinnest, 1, 2, 4, 8 and 16 pixels.
inline constexpr uint32_t ID_OUTLINE_THINNEST = 33052;
inline constexpr uint32_t ID_OUTLINE_1 = 33053;
inline constexpr uint32_t ID_OUTLINE_2 = 33054;
inline constexpr uint32_t ID_OUTLINE_4 = 33055;
// The run of widths breaks here: 33056, the number after ID_OUTLINE_4, is ID_APPLY_PAPER. A width
// therefore has to be looked up by id and not computed from an offset.
inline constexpr uint32_t ID_OUTLINE_8 = 33087;
inline constexpr uint32_t ID_OUTLINE_16 = 33113;
inline constexpr uint32_t ID_DELETE_NOTES = 33232;
// The rotations and flips fill 33245 to 33249. The next number, 33250, is ID_OBJECT_UNDERLINE, so
// a range over this run must end at ID_FLIP_VERTICAL.
inline constexpr uint32_t ID_NO_ROTATION = 33245;
inline constexpr uint32_t ID_ROTATE_LEFT = 33246;
inline constexpr uint32_t ID_ROTATE_RIGHT = 33247;
inline constexpr uint32_t ID_FLIP_HORIZONTAL = 33248;
inline constexpr uint32_t ID_FLIP_VERTICAL = 33249;
inline constexpr uint32_t ID_DELETE_BACKGROUND_PICTURE = 32981;
inline constexpr uint32_t ID_SAME_HEIGHT = 32920;
inline constexpr uint32_t ID_SAME_WIDTH = 32921;
inline constexpr uint32_t ID_SAME_SIZE = 32922;
inline constexpr uint32_t ID_OBJECT_UNDERLINE = 33250;
inline constexpr uint32_t ID_BULLET_FORMAT = 33107;
inline constexpr uint32_t ID_FONT_DIALOG = 57696;
inline constexpr uint32_t ID_LINE_COLOR_DIALOG = 33241;
inline constexpr uint32_t ID_FORMAT_PROPERTIES = 32857;

// View.
inline constexpr uint32_t ID_ZOOM_IN = 32795;
// ID_EDIT_TEXT (32796) lies between zooming in and zooming out, so a range over these two zoom
// steps would also catch text editing.
inline constexpr uint32_t ID_ZOOM_OUT = 32797;
inline constexpr uint32_t ID_ZOOM_CUSTOM = 32805;
inline constexpr uint32_t ID_FIT_TO_WINDOW = 32807;
inline constexpr uint32_t ID_CENTRE = 32809;
inline constexpr uint32_t ID_HAND = 32822;
// In the four level commands from here, showing and hiding alternate: 32823 and 32825 show, 32824
// and 32826 hide. The first pair is for all levels, the second for one.
inline constexpr uint32_t ID_SHOW_ALL_LEVELS = 32823;
inline constexpr uint32_t ID_HIDE_ALL_LEVELS = 32824;
inline constexpr uint32_t ID_SHOW_ONE_LEVEL = 32825;
inline constexpr uint32_t ID_HIDE_ONE_LEVEL = 32826;
inline constexpr uint32_t ID_SHOW_NOTE = 32871;
inline constexpr uint32_t ID_ZOOM_BOX = 32878;
inline constexpr uint32_t ID_FULL_SCREEN = 32927;
inline constexpr uint32_t ID_FREE_MOVEMENT = 33020;
inline constexpr uint32_t ID_SCHEDULE_PANE = 33050;

// Schedules.
inline constexpr uint32_t ID_INSERT_SCHEDULE = 33048;
inline constexpr uint32_t ID_DELETE_SCHEDULE = 33049;
inline constexpr uint32_t ID_EDIT_SCHEDULE = 33071;
// The schedule panes' own commands.
inline constexpr uint32_t ID_SCHEDULE_EDIT_BUTTON = 32937; // asks the map view to edit (33071)
// The pane commands share their stretch of numbers with the presentation ones: this id lies
// between ID_PRESENTATION_END (33075) and ID_PRESENTATION_ERASE (33077).
inline constexpr uint32_t ID_SCHEDULE_FORMAT = 33076;
inline constexpr uint32_t ID_SCHEDULE_COPY_IMAGE = 33081;
inline constexpr uint32_t ID_SCHEDULE_REPORT = 33078; // the schedule report editor
inline constexpr uint32_t ID_SCHEDULE_VIEW_ACTUAL = 33082;
inline constexpr uint32_t ID_SCHEDULE_VIEW_PLAN = 33083;
inline constexpr uint32_t ID_SCHEDULE_VIEW_PLAN_ACTUAL = 33084;
inline constexpr uint32_t ID_SCHEDULE_GO_TO_TODAY = 33085;
// ID_OUTLINE_8 (33087) lies between going to today (33085) and this id, so the two jumps do not
// form a range.
inline constexpr uint32_t ID_SCHEDULE_GO_TO_START = 33088;
inline constexpr uint32_t ID_SCHEDULE_SHOW_NAMES = 33211;

// Windows and tab groups.
inline constexpr uint32_t ID_NEW_VERTICAL_GROUP = 32992;
inline constexpr uint32_t ID_NEW_HORIZONTAL_GROUP = 32993;
inline constexpr uint32_t ID_MOVE_TO_NEXT_GROUP = 32994;
inline constexpr uint32_t ID_MOVE_TO_PREVIOUS_GROUP = 32995;
inline constexpr uint32_t ID_RENAME_TAB = 33253;
// This is a second number beside ID_NEW_HORIZONTAL_GROUP (32993). The two are unequal, so code
// that must react to both has to name both.
inline constexpr uint32_t ID_NEW_HORIZONTAL_GROUP_2 = 57651;
inline constexpr uint32_t ID_TILE_SIDE_BY_SIDE = 57652;

// Application and help.
inline constexpr uint32_t ID_OPTIONS = 32866;
inline constexpr uint32_t ID_TUTORIAL = 32868;
inline constexpr uint32_t ID_OVERVIEW_PROGRAM = 33012;
inline constexpr uint32_t ID_APP_ABOUT = 57664;
inline constexpr uint32_t ID_APP_EXIT = 57665;
inline constexpr uint32_t ID_HELP_INDEX = 57666;
inline constexpr uint32_t ID_HELP_FINDER = 57670;

// Arranging: drawing order, groups, alignment, attached sides and layout directions.
inline constexpr uint32_t ID_BRING_TO_FRONT = 32787;
inline constexpr uint32_t ID_SEND_TO_BACK = 32788;
inline constexpr uint32_t ID_BRING_FORWARD = 32789;
inline constexpr uint32_t ID_SEND_BACKWARD = 32790;
inline constexpr uint32_t ID_GROUP = 32792;
inline constexpr uint32_t ID_UNGROUP = 32793;
inline constexpr uint32_t ID_ALIGN_OBJECTS_TOP = 32977;
inline constexpr uint32_t ID_ALIGN_OBJECTS_CENTRE = 32978;
inline constexpr uint32_t ID_ALIGN_OBJECTS_BOTTOM = 32979;
inline constexpr uint32_t ID_ALIGN_OBJECTS_LEFT = 32980;
// The alignments skip 32981, which is ID_DELETE_BACKGROUND_PICTURE. A test from
// ID_ALIGN_OBJECTS_TOP to ID_ALIGN_OBJECTS_RIGHT would take that deletion for an alignment.
inline constexpr uint32_t ID_ALIGN_OBJECTS_MIDDLE = 32982;
inline constexpr uint32_t ID_ALIGN_OBJECTS_RIGHT = 32983;
inline constexpr uint32_t ID_ATTACHED_RIGHT = 32901;
inline constexpr uint32_t ID_ATTACHED_LEFT = 32902;
inline constexpr uint32_t ID_ATTACHED_TOP = 32903;
inline constexpr uint32_t ID_ATTACHED_BOTTOM = 32904;
inline constexpr uint32_t ID_ATTACHED_CENTRE = 32905;
// The nine layout ids are consecutive, from 32886 to 32894, so an offset of 0 to 8 identifies the
// direction as long as this order is kept.
inline constexpr uint32_t ID_LAYOUT_RADIAL = 32886;
inline constexpr uint32_t ID_LAYOUT_RIGHT = 32887;
inline constexpr uint32_t ID_LAYOUT_LEFT = 32888;
inline constexpr uint32_t ID_LAYOUT_UP = 32889;
inline constexpr uint32_t ID_LAYOUT_DOWN = 32890;
inline constexpr uint32_t ID_LAYOUT_RIGHT_TREE = 32891;
inline constexpr uint32_t ID_LAYOUT_LEFT_TREE = 32892;
inline constexpr uint32_t ID_LAYOUT_RIGHT_HIERARCHY = 32893;
inline constexpr uint32_t ID_LAYOUT_LEFT_HIERARCHY = 32894;

// Printing, page set-up and the print area.
inline constexpr uint32_t ID_FILE_PRINT_SETUP = 57606;
inline constexpr uint32_t ID_FILE_PRINT = 57607;
inline constexpr uint32_t ID_FILE_PRINT_DIRECT = 57608;
inline constexpr uint32_t ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr uint32_t ID_APPLY_PAPER = 33056;
inline constexpr uint32_t ID_VIEW_RULER = 32861;

// The web storage.
inline constexpr uint32_t ID_WEB_SERVER_SETTINGS = 33272;
inline constexpr uint32_t ID_WEB_FILE_SAVE = 33274;
inline constexpr uint32_t ID_WEB_FILE_OPEN = 33275;
inline constexpr uint32_t ID_WEB_FILE_MODIFY = 33277;
inline constexpr uint32_t ID_WEB_FILE_DELETE = 33278;

// Presentations: the settings and the wizard, starting and ending the slide show, stepping, and the
// presenter's pen, highlighter, drag and ink colours.
inline constexpr uint32_t ID_PRESENTATION_SETTINGS = 33067;
inline constexpr uint32_t ID_PRESENTATION_START = 33068;
inline constexpr uint32_t ID_PRESENTATION_NEXT = 33069;
inline constexpr uint32_t ID_PRESENTATION_PREVIOUS = 33070;
// Drawing and stepping are not one run: ID_EDIT_SCHEDULE (33071) separates this id from
// ID_PRESENTATION_PREVIOUS (33070).
inline constexpr uint32_t ID_PRESENTATION_PEN = 33072;
inline constexpr uint32_t ID_PRESENTATION_HIGHLIGHTER = 33073;
inline constexpr uint32_t ID_PRESENTATION_END = 33075;
inline constexpr uint32_t ID_PRESENTATION_ERASE = 33077;
inline constexpr uint32_t ID_PRESENTATION_WIZARD = 33079;
inline constexpr uint32_t ID_PRESENTATION_DRAG = 33080;
// Six ink colours run from 33099 to 33104, the first three for the pen and the last three for the
// highlighter. ID_SYMBOL follows at 33105.
inline constexpr uint32_t ID_PEN_RED = 33099;
inline constexpr uint32_t ID_PEN_BLUE = 33100;
inline constexpr uint32_t ID_PEN_BLACK = 33101;
inline constexpr uint32_t ID_HIGHLIGHTER_YELLOW = 33102;
inline constexpr uint32_t ID_HIGHLIGHTER_CYAN = 33103;
inline constexpr uint32_t ID_HIGHLIGHTER_GREEN = 33104;
// The docking panes: the tool box's tool click, the note pane opened for typing, the clip-art grid's
// picture files and the library folder tree's folders.
inline constexpr uint32_t ID_TOOLBOX_TOOL = 59425;
inline constexpr uint32_t ID_EDIT_NOTE = 32849;
inline constexpr uint32_t ID_ADD_CLIPART = 32939;
inline constexpr uint32_t ID_DELETE_CLIPART = 33262;
inline constexpr uint32_t ID_NEW_FOLDER_BESIDE = 33059;
inline constexpr uint32_t ID_NEW_FOLDER_INSIDE = 33060;
inline constexpr uint32_t ID_RENAME_FOLDER = 33061;
inline constexpr uint32_t ID_DELETE_FOLDER = 33062;
// Spelling.
inline constexpr uint32_t ID_SPELL_CHECK = 33216;
// Office interchange: sending the map to another program's file, and new maps read from one.
inline constexpr uint32_t ID_IMPORT_WORD = 32774;
inline constexpr uint32_t ID_IMPORT_POWERPOINT = 32775;
// The distance between sending and importing has no fixed sign: here the import id is 2 lower
// (32774), while for ID_SEND_TO_EXCEL (33108) it is 2 higher (33110). Pair them by name.
inline constexpr uint32_t ID_SEND_TO_WORD = 32776;
inline constexpr uint32_t ID_SEND_TO_POWERPOINT = 32777;
inline constexpr uint32_t ID_SEND_TO_TEXT = 32781;
inline constexpr uint32_t ID_IMPORT_TEXT = 33019;
inline constexpr uint32_t ID_SEND_TO_EXCEL = 33108;
inline constexpr uint32_t ID_SEND_TO_HWP = 33109;
inline constexpr uint32_t ID_IMPORT_EXCEL = 33110;
inline constexpr uint32_t ID_IMPORT_HWP = 33111;
