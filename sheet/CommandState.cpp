// Which commands the selection allows, the context menu chosen by what is selected, and the greying
// of its items.
#include "sheet/CommandState.h"

#include "model/CommandIds.h"
#include "model/IndicatorIcon.h"
#include "model/LabelFormat.h"
#include "model/MapViewServices.h"
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/Clipboard.h"
#include "platform/ResourceModule.h"
#include "platform/TextCodec.h"
#include "sheet/MapSheet.h"
#include "sheet/ObjectKinds.h"


#include <algorithm>

namespace {

// Turns the sheet's selection into a CommandState, then picks and greys the context menu that
// suits it. ComputeCommandState walks the selection once, tallying objects and merging font
// states, and derives the bits from those tallies. UpdateCommandState hands the result to the view
// and keeps the note pane in step. OnContextMenu must select at the click first, since the menu
// choice, the link items and the greying all read the selection afterwards. GreyItems works from
// the bits, while the schedule items are decided by a separate pass over the selected topics.
constexpr uint32_t kContextMenus = 156;

// A tri-state takes the first value it sees and turns mixed on a different one.
void MergeState(int32_t& state, int32_t value, int32_t mixed)
{
    // -1 means nothing seen yet. The mixed value has to differ from the values passed in, so that
    // it sticks once reached: with mixed 2, the inputs 1, 0, 1 leave the state at 1, 2, 2.
    if (state == -1)
        state = value;
    else if (state != value)
        state = mixed;
}

bool IsGroup(const CTopic& topic)
{
    // Only the first part decides; an empty parts list or a null first entry means no group.
    const auto* first = topic.parts.IsEmpty() ? nullptr : topic.parts.ItemAt<CMapObject>(0);
    return first && first->kind == KIND_TOPIC;
}

// A selected topic counts at index 0, and at each number of the icons it wears.
void CountIcons(const CTopic& topic, std::array<int32_t, CommandState::kIconCount>& usage)
{
    ++usage[0];
    for (void* entry : topic.parts) {
        const auto* part = static_cast<const CMapObject*>(entry);
        if (!part || part->kind != KIND_ICON_INDICATOR)
            continue;
        const int32_t number = static_cast<const CIndicatorIcon*>(part)->value;
        // Number 0 is refused because that slot holds the topic total, and 100 or more would index
        // past the array.
        if (number >= 1 && number < CommandState::kIconCount)
            ++usage[size_t(number)];
    }
}

// How a selected topic counts for the context menu: hanging from an object, in a tree, or free.
ContextMenuKind TopicMenuKind(const CTopic& topic)
{
    // The connector is tested first, so a topic with both a connector and children counts as
    // linking.
    if (topic.connector)
        return MENU_LINKING;
    if (topic.parent || !topic.children.IsEmpty())
        return MENU_SUBORDINATION;
    return MENU_FLOATING;
}

// The command ids greyed when the bit is clear.
struct GreyRule {
    // Both ends are inclusive; a rule for a single command repeats its id as first and last.
    uint32_t first;
    uint32_t last;
    uint32_t bit;
};
constexpr GreyRule kGreyRules[] = {
    {32837, 32838, CommandStateBits::kOneTopic}, {57634, 57635, CommandStateBits::kCopy},
    {32850, 32850, CommandStateBits::kOneTopic}, {32796, 32796, CommandStateBits::kOneTopic},
    {32981, 32981, CommandStateBits::kBackground}, {32792, 32792, CommandStateBits::kGroup},
    {32793, 32793, CommandStateBits::kUngroup}, {32787, 32790, CommandStateBits::kZOrder},
    {32918, 32919, CommandStateBits::kAlign}, {32798, 32798, CommandStateBits::kDetach},
    {32824, 32824, CommandStateBits::kCollapse}, {32826, 32826, CommandStateBits::kCollapse},
    {32823, 32823, CommandStateBits::kExpand}, {32825, 32825, CommandStateBits::kExpand},
    {32843, 32843, CommandStateBits::kBind},
};

// Only ever sets grayed, so an item that arrives greyed stays greyed even when its bit is set.
void GreyItems(std::vector<tw::MenuNode>& items, uint32_t bits, bool pasteAllowed)
{
    for (tw::MenuNode& item : items) {
        // A popup is not greyed itself; the rules reach only the commands inside it.
        if (item.popup) {
            GreyItems(item.children, bits, pasteAllowed);
            continue;
        }
        if (item.command == ID_PASTE && !pasteAllowed)
            item.grayed = true;
        for (const GreyRule& rule : kGreyRules)
            if (item.command >= rule.first && item.command <= rule.last && !(bits & rule.bit))
                item.grayed = true;
    }
}

// Unlike GreyItems, this assigns grayed both ways and so overrides what an earlier pass left on
// the command.
void EnableItems(std::vector<tw::MenuNode>& items, uint32_t command, bool enabled)
{
    for (tw::MenuNode& item : items) {
        if (item.popup)
            EnableItems(item.children, command, enabled);
        else if (item.command == command)
            item.grayed = !enabled;
    }
}

// The state of the sheet's selection; everything clear during a presentation.
CommandState ComputeCommandState(const CMapSheet& sheet)
{
    using namespace CommandStateBits;
    // The early return hands back the defaults: no bits, no icon counts and -1 in the format
    // states.
    CommandState state;
    if (Program().g_presentationMode)
        return state;
    state.bits = kDocument;
    const CObjectList& selection = sheet.selection;

    // T counts topics, B branch lines and L relation lines. Among the topics, R have no parent, C
    // have neither parent nor children, F are leaves without a connector, A are leaves with one, G
    // are groups and N carry a schedule. A topic can add to several of these, and the bits below
    // come from comparing the totals.
    int32_t T = 0, R = 0, C = 0, F = 0, A = 0, G = 0, B = 0, L = 0, N = 0;
    bool anyParent = false, anyExpandedWithChildren = false, anyNotFullyExpanded = false, anyNote = false;
    bool anyBackground = false, anyRotatable = false, anyShape = false, soleTopicHasParent = false;
    for (void* entry : selection) {
        auto* object = static_cast<CMapObject*>(entry);
        if (!object)
            continue;
        // Lines are counted and left, so the topic casts and the font merging below never see
        // them.
        if (object->kind == KIND_RELATION_LINE) {
            ++L;
            continue;
        }
        if (object->kind == KIND_BRANCH_LINE) {
            ++B;
            continue;
        }
        if (object->kind != KIND_TOPIC)
            continue;
        const auto& topic = *static_cast<const CTopic*>(object);
        ++T;
        // A leaf needs both lists empty, whereas C looks at children alone; a parentless topic
        // with attached entries therefore raises C but not F.
        const bool leaf = topic.attached.IsEmpty() && topic.children.IsEmpty();
        R += topic.parent ? 0 : 1;
        C += !topic.parent && topic.children.IsEmpty() ? 1 : 0;
        F += leaf && !topic.connector ? 1 : 0;
        A += leaf && topic.connector ? 1 : 0;
        G += IsGroup(topic) ? 1 : 0;
        N += topic.FindPart(KIND_SCHEDULE) ? 1 : 0;
        anyParent = anyParent || topic.parent;
        // Overwritten by each topic, so it means something only when T is 1; its uses below are
        // all tied to oneTopicAlone.
        soleTopicHasParent = topic.parent != nullptr;
        anyExpandedWithChildren = anyExpandedWithChildren || (!topic.children.IsEmpty() && topic.expanded);
        // Asks about the whole subtree, so a topic that is open itself can still allow expanding.
        // Together with the line above, collapse and expand may both be on.
        anyNotFullyExpanded = anyNotFullyExpanded || !topic.IsSubtreeExpanded();
        anyNote = anyNote || !topic.note.empty();
        const bool picture = topic.FindPart(KIND_METAFILE) || topic.FindPart(KIND_PICTURE);
        const bool shape = topic.FindPart(KIND_NODE_SHAPE) != nullptr;
        anyBackground = anyBackground || picture || shape || topic.FindPart(KIND_OLE_ITEM);
        anyRotatable = anyRotatable || picture || shape;
        anyShape = anyShape || shape;
        CountIcons(topic, state.iconUsage);
        if (const CTextLabel* label = topic.GetLabel()) {
            const tw::LogFont& font = label->format.font;
            state.fontFace = tw::FieldText(font.faceName, sizeof font.faceName);
            state.pointSize = label->editor.pointSize;
            MergeState(state.bold, (font.weight & 700) == 700 ? 1 : 0, 2);
            MergeState(state.italic, font.italic ? 1 : 0, 2);
            MergeState(state.underline, font.underline ? 1 : 0, 2);
            MergeState(state.strikeOut, font.strikeOut ? 1 : 0, 2);
            // With the two vertical flags masked off, 0 to 2 remain as alignments. Any other
            // remainder is not merged and leaves the state as it was; 1 followed by 2 gives 3,
            // mixed.
            const int32_t alignment =
                label->format.flags & ~(CLabelFormat::FLAG_BASELINE | CLabelFormat::FLAG_BOTTOM);
            if (alignment >= 0 && alignment <= 2)
                MergeState(state.alignment, alignment, 3);
        }
    }

    // Counts what a full selection would hold, for comparison with the selection's size. A visible
    // root with two visible children and one visible relation line gives 1 + 2 + 2 + 1 = 6, so
    // kSelectAll goes clear at six selected entries.
    int32_t selectable = 0;
    for (void* entry : sheet.topics)
        if (auto* topic = static_cast<CTopic*>(entry); topic && topic->visible)
            selectable += topic->parent ? 2 : 1; // a topic with a parent also has its branch line
    for (void* entry : sheet.lines)
        if (auto* line = static_cast<CMapObject*>(entry); line && line->visible)
            ++selectable;

    // Stricter than T == 1, which still holds when lines are selected along with the topic;
    // kInsertLinked accepts that looser case.
    const bool oneTopicAlone = T == 1 && B == 0 && L == 0;
    uint32_t& bits = state.bits;
    // Only adds bits, so the order of the calls does not matter. Grouping needs T, R and F equal:
    // one selected child among three topics makes R 2 against T 3 and blocks it. One free leaf
    // gives C = F = 1 and no kDetach, but with a connector F drops to 0 and the bit is set. With T
    // 3, R 1 and N 1, two topics have parents and one schedule is counted, so kInsertSchedule and
    // kEditSchedule are both set.
    auto set = [&bits](bool condition, uint32_t bit) {
        if (condition)
            bits |= bit;
    };
    set(T > 0, kTopics);
    set(B > 0, kBranchLines);
    set(L > 0, kLines);
    set(oneTopicAlone, kOneTopic);
    set(T >= 2 && T == R && R == F && B == 0 && L == 0, kGroup);
    set(G > 0 && C == G, kUngroup);
    set((oneTopicAlone && !soleTopicHasParent) || (T == 0 && L == 1 && B == 0), kZOrder);
    set(T >= 2 && !IsLine(selection.ItemAt<CMapObject>(selection.GetUpperBound())), kAlign);
    set((T > 0 || A > 0) && (C == 0 || C != F), kDetach);
    set(anyExpandedWithChildren, kCollapse);
    set(anyNotFullyExpanded, kExpand);
    set(anyBackground, kBackground);
    set(!selection.IsEmpty(), kCopy);
    set(T + B + L > 0, kLineColour);
    set(oneTopicAlone && soleTopicHasParent, kInsertSibling);
    set(T == 1 || L == 1 || (T == 0 && L == 0 && B == 1), kInsertLinked);
    set(T >= 2, kBind);
    set(anyParent, kObjectUnderline);
    set(anyNote, kDeleteNotes);
    set(T > R && N != T - R, kInsertSchedule);
    set(T > R && N > 0, kEditSchedule);
    set(anyRotatable, kRotate);
    set(!sheet.undoSteps.IsEmpty(), kUndo);
    set(!sheet.redoSteps.IsEmpty(), kRedo);
    set(tw::ClipboardCanPaste(), kPaste);
    set(selection.GetSize() != selectable, kSelectAll);
    set(anyParent, kSelectSiblings);
    set(anyShape, kShapeColours);

    return state;
}

} // namespace

void CMapSheet::UpdateCommandState()
{
    // Without a view nothing is refreshed, the sheet's own iconUsage included.
    if (!view)
        return;
    const CommandState state = ComputeCommandState(*this);
    std::copy(state.iconUsage.begin(), state.iconUsage.end(), std::begin(iconUsage));
    // The note pane shows the one selected topic that is not a group, and nothing else.
    auto* only = selection.GetSize() == 1 ? selection.ItemAt<CMapObject>(0) : nullptr;
    // An empty selection detaches the pane even during a presentation; with something selected, a
    // presentation leaves the pane as it is.
    if (selection.IsEmpty())
        view->AttachNotePane(nullptr);
    else if (!Program().g_presentationMode)
        view->AttachNotePane(only && only->kind == KIND_TOPIC && !IsGroup(*static_cast<CTopic*>(only))
                                 ? static_cast<CTopic*>(only)
                                 : nullptr);
    view->SetCommandState(state);
}

void CMapSheet::UpdateContextMenu(tw::MenuNode& menu)
{
    UpdateCommandState();
    const uint32_t bits = ComputeCommandState(*this).bits;
    const CMapObject* only = selection.GetSize() == 1 ? selection.ItemAt<CMapObject>(0) : nullptr;
    // Narrower than the kPaste bit, which asks only the clipboard: the menu also refuses several
    // selected objects or a lone relation line.
    const bool pasteAllowed = tw::ClipboardCanPaste() && selection.GetSize() <= 1 &&
                              !(only && only->kind == KIND_RELATION_LINE);
    // The schedule pass comes second so that its assignment is the last word on its three
    // commands.
    GreyItems(menu.children, bits, pasteAllowed);
    UpdateScheduleMenuItems(menu.children, selection);
}

void UpdateScheduleMenuItems(std::vector<tw::MenuNode>& items, const CObjectList& selection)
{
    // Both flags can end up true, which enables all three items; an empty selection leaves both
    // false and greys them all.
    bool anyWithSchedule = false;
    bool anyWithout = false;
    for (void* entry : selection) {
        const auto* object = static_cast<const CMapObject*>(entry);
        if (!object || object->kind != KIND_TOPIC)
            continue;
        const auto* topic = static_cast<const CTopic*>(object);
        if (topic->depth == 0)
            continue; // central topics carry no schedule
        (topic->FindPart(KIND_SCHEDULE) ? anyWithSchedule : anyWithout) = true;
    }
    EnableItems(items, ID_INSERT_SCHEDULE, anyWithout);
    EnableItems(items, ID_EDIT_SCHEDULE, anyWithSchedule);
    EnableItems(items, ID_DELETE_SCHEDULE, anyWithSchedule);
}

int32_t CMapSheet::ChooseContextMenu() const
{
    if (selection.IsEmpty())
        return MENU_DOCUMENT;
    if (selection.GetSize() == 1) {
        const auto* only = selection.ItemAt<CMapObject>(0);
        if (only && only->kind == KIND_TOPIC)
            return TopicMenuKind(*static_cast<const CTopic*>(only));
        // -1 tells OnContextMenu to show no menu.
        return IsLine(only) ? MENU_LINE : -1;
    }
    int32_t common = -1;
    for (void* entry : selection) {
        const auto* object = static_cast<CMapObject*>(entry);
        // In a selection of several, a single line or null entry is enough for the complex menu.
        if (!object || object->kind != KIND_TOPIC)
            return MENU_COMPLEX;
        const int32_t kind = TopicMenuKind(*static_cast<const CTopic*>(object));
        // Topics must all agree in kind; the first one only sets the value to compare with.
        if (common != -1 && kind != common)
            return MENU_COMPLEX;
        common = kind;
    }
    switch (common) {
    case MENU_FLOATING:
        return MENU_MULTI_FLOATING;
    case MENU_LINKING:
        return MENU_MULTI_LINKING;
    // At least two topics have passed the loop by now, so common cannot be -1 and only
    // subordination is left here.
    default:
        return MENU_MULTI_SUBORDINATION;
    }
}

void CMapSheet::OnContextMenu(tw::Point screenPoint)
{
    if (!view)
        return;
    // Three forms of the point are needed: map units for selecting, client pixels for finishing
    // the gesture, and the untouched screen point for placing the menu.
    tw::Point client = screenPoint;
    view->ScreenPointToClient(client);
    tw::Point p = client;
    view->ClientPointToMap(p);
    pressPoint = p;
    // The menu is for what a click there selects.
    SelectAtPoint(0, p);
    FinishPointerGesture(0, p, client);

    if (selection.GetSize() > 0)
        view->ShowSelectionInSchedule();
    const int32_t chosen = ChooseContextMenu();
    const tw::ResourceModule* module = tw::CurrentResourceModule();
    // A negative choice has to leave here, before the cast to size_t would turn it into a huge
    // index.
    if (chosen < 0 || !module)
        return;
    std::vector<tw::MenuNode> menus = module->Menu(kContextMenus);
    if (size_t(chosen) >= menus.size())
        return;
    tw::MenuNode menu = std::move(menus[size_t(chosen)]);

    const CMapObject* only = selection.GetSize() == 1 ? selection.ItemAt<CMapObject>(0) : nullptr;
    if (only && only->kind == KIND_TOPIC) {
        auto& items = menu.children;
        const auto hyperlink = std::find_if(items.begin(), items.end(),
                                            [](const tw::MenuNode& item) { return item.command == ID_HYPERLINK; });
        // Drops whatever stands before the hyperlink item, making room for the topic's own links;
        // without such an item nothing is removed.
        if (hyperlink != items.end())
            items.erase(items.begin(), hyperlink);
        const auto& links = static_cast<const CTopic*>(only)->links;
        if (!links.empty()) {
            std::vector<tw::MenuNode> inserted;
            for (size_t n = 0; n < links.size(); ++n) {
                tw::MenuNode item;
                // The command id carries the link's index: the third link gets
                // ID_FOLLOW_LINK_FIRST + 2.
                item.command = ID_FOLLOW_LINK_FIRST + uint32_t(n);
                item.caption = tw::FromAnsi(links[n].Description());
                inserted.push_back(std::move(item));
            }
            tw::MenuNode separator;
            separator.separator = true;
            inserted.push_back(separator);
            items.insert(items.begin(), inserted.begin(), inserted.end());
        }
    }
    // Greying waits until the items are final, and the menu is shown only after it.
    UpdateContextMenu(menu);
    view->ShowContextMenu(menu, screenPoint);
}
