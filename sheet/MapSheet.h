#pragma once
// The editing engine of one map: it owns the map's objects, their order, the selection, the undo and
// redo steps and the presentation slides.
#include "model/ObjectList.h"
#include "platform/Geometry.h"
#include "model/RelationLine.h"
#include "model/TopicBase.h"
#include "sheet/DragFeedback.h"
#include "sheet/PresentationSlide.h"
#include "sheet/TipPopup.h"
#include "sheet/UndoStep.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CBranchLine;
class CLoomworkCntrItem;
class CMapContainer;
class CMapObject;
class CNodeShape;
class CRelationLine;
class CTopic;
class LibraryItem;
class MapViewServices;
class QByteArray;
namespace layout {
class HeldSubtreeMoves;
}
class QImage;
class QScreen;
class QIODevice;
class QString;
struct CDocFileHeader;
struct CStyleRecord;
struct DocumentFileData;
struct FindOptions;
struct GroupMembersRecord;
struct GroupRecord;
struct SlideFileRecord;
struct ZOrderRecord;
namespace tw {
struct MenuNode;
class BinaryReader;
class BinaryWriter;
class DeviceContext;
}

class CMapSheet {
public:
    static constexpr int32_t kIconUsageCount = 100;
    static constexpr int32_t kDefaultCanvasWidth = 3600;
    static constexpr int32_t kDefaultCanvasHeight = 2700;
    // Objects closer than the margin to a canvas edge make the canvas grow by the growth.
    static constexpr int32_t kCanvasMargin = 80;
    static constexpr int32_t kCanvasGrowth = 300;

    // What a document file holds: the central topics only, every topic, or topics and relationship lines.
    enum SaveMode : int32_t { SAVE_ROOT_TOPICS = 0, SAVE_ALL_TOPICS = 1, SAVE_WHOLE_MAP = 2 };
    // Results of reading a document besides 0: the numbers of the strings that explain them.
    static constexpr int32_t kLoadWrongVersion = 138;
    static constexpr int32_t kLoadDamaged = 139;
    static constexpr int32_t kLoadNotADocument = 61605;

    // The drag feedback starts out as if the window had just been painted.
    CMapSheet() { dragFeedback.repainted = 1; }
    CMapSheet(const CMapSheet&) = delete;
    CMapSheet& operator=(const CMapSheet&) = delete;
    virtual ~CMapSheet();

    void DeleteContents();
    void DeleteAllLines();
    void DeleteAllTopics();
    void ClearSlides();
    // Deletes every slide that shows the object.
    void DeleteSlidesShowing(const CMapObject* object);

    // Document file. Save writes the map with the document of the sheet's view: 1, or 0 when there is no
    // document or a record or the file could not be written. SaveToFile writes a file in the same way
    // without ever leaving it half-written: the old file is replaced only once the new one is complete.
    int32_t Save(QIODevice& file, int32_t mode);
    int32_t SaveToFile(const QString& path, int32_t mode);
    // Reads a document into this (empty) sheet and binds the sheet to the window. The header and the
    // blocks go to the window's document, or to preview when the window has none. 0 on success, else
    // one of the load results above.
    int32_t Load(QIODevice& file, MapViewServices& window, DocumentFileData& preview);
    // Reads a document of the older format version 1 into the window's document or owner, as Load does.
    int32_t LoadV1(QIODevice& file, MapViewServices& window, DocumentFileData& owner);
    // Reads count style records of a version-1 file into the target, or past them without one: 1, or 0
    // when one cannot be read.
    int32_t ReadStyleRecordsV1(tw::BinaryReader& in, int32_t count, CStyleRecord* target);
    // Reads object records up to the end tag: 1 when every record was read, else 0.
    int32_t ReadObjects(tw::BinaryReader& in);
    // Reads one relationship line's record (its tag read) and puts the line at its stored positions:
    // 0, with nothing left behind, when the record is damaged.
    int32_t ReadLineRecord(tw::BinaryReader& in);
    // Binds the sheet to its map view; a new map (loaded other than 1) gets its central topic. 0 when an
    // object cannot be created.
    int32_t AttachView(MapViewServices* window, int32_t loaded, int32_t tooltip);
    // Turns the indexes the records saved into links: 0 when a damaged link had to be left out.
    int32_t ResolveObjectLinks();
    // Binds the sheet to the window a map is read for; creates nothing.
    void AttachLoadedView(MapViewServices& window);

    // Presentation slides as file records: 1, or 0 when the slide's object is not in the sheet (the
    // record then names it with index -1) or the record's index is outside its list.
    int32_t SlideToFileRecord(SlideFileRecord& record, const CPresentationSlide& slide) const;
    int32_t SlideFromFileRecord(CPresentationSlide& slide, const SlideFileRecord& record) const;
    // The whole-map slide shows the rectangle, or, given an empty one, the content with a margin of 80.
    void SetWholeMapSlide(const tw::Rect& r);

    // Painting. The device context is in the view's zoom mapping; the origin is the map point at its
    // top-left corner.
    void Draw(tw::DeviceContext& dc, int32_t& originX, int32_t& originY, const tw::Rect& clip);
    void DrawSelectionMarks(tw::DeviceContext& dc, tw::Point origin);
    void DrawSelected(tw::DeviceContext& dc, const tw::Rect& visibleRect);
    // The one-bit overview of the whole map, fitted into the overview window's device.
    void DrawOverview(tw::DeviceContext& target);
    // The visible content's bounds grown from start (all zero: from the canvas turned inside out).
    tw::Rect GetContentBounds(const tw::Rect& start) const;
    tw::Rect GetSelectionBounds() const;
    // The zoom (10 to 100) and scroll position that show r whole and centred in the view.
    void ComputeFitZoom(const tw::Rect& r, int16_t& zoom, int32_t& x, int32_t& y) const;
    void GrowCanvas(int32_t l, int32_t t, int32_t r, int32_t b, CUndoStep* step);
    void OffsetAll(int32_t dx, int32_t dy);

    // The selected object at index when it is a topic (kind 4 or 1), else null.
    CMapObject* GetSelectedTopic(int32_t index) const;
    // The n-th topic from the end of the top-level list; attached topics count.
    CMapObject* GetTopLevelTopicFromEnd(int32_t n) const;
    // The n-th topic from the start of the top-level list that is not attached to another object.
    CMapObject* GetRootTopic(int32_t n) const;
    // Shows only the topic's subtree and the lines that touch it (flag 1), or everything again (0, null).
    void SetSubtreeVisibility(int32_t flag, CMapObject* topic);

    // Undo and redo. An operation records the selection, lets every object operation it calls append
    // its records to the step, and pushes the step: 1 when it was stored.
    void RecordSelection(CUndoStep* step, int32_t restoreOnUndoOnly, const CObjectList* list, CMapObject* object);
    int32_t PushUndoStep(CUndoStep* step);
    // Pushes the step unless it holds no more than its first snapshotRecords records, which it drops:
    // true when pushed.
    bool PushIfChanged(CUndoStep* step, int32_t snapshotRecords);
    // Replays the newest undo step backward (undo 1) or redo step forward (0); 0 when there was none
    // or the step could not be replayed (the history is then dropped and the view told).
    int32_t UndoRedo(int32_t undo);
    // Apply one record whose code the replay loop does not handle itself; 0 when the code has no action
    // in that direction.
    int32_t UndoRecord(CEditRecord* record, CUndoStep* step, int32_t* index, uint16_t* code);
    int32_t RedoRecord(CEditRecord* record, CUndoStep* step, int32_t* index, uint16_t* code);
    void FreeUndoStep(CUndoStep* step);
    void ClearUndoStack();
    void ClearRedoStack();
    // Drops the pending step of a new topic and its records, deleting none of the objects they name.
    static void DiscardPendingStep();
    // Deletes a topic that is out of the map (held by a record, or a new topic dropped) with everything
    // it owns, after every list, slide, record and pointer of the sheet has forgotten them.
    void DestroyTopic(CTopic* topic);
    // Objects are about to be deleted: every list, slide, record and pointer of the sheet forgets them.
    void ForgetObjects(const ObjectSet& gone);
    // A line of the map is about to be re-routed: the route it had before the operation under way is kept
    // until the operation's step is pushed, which records it, or a replay ends.
    void NoteRouteBeforeChange(CRelationLine& line);

    // Selection, deleting and detaching.
    void ClearSelection();
    // Deletes the selected topics with their subtrees; flag 0 without a step records a step of its own,
    // the replay passes the record's code and no step. 0 when nothing is selected.
    int32_t DeleteSelection(int32_t flag, CUndoStep* step);
    // Detaches every selected topic; flag 0 records a step, the replay passes 1.
    void DetachSelection(int32_t flag);
    // Deletes a new topic that ended up without text, and drops the pending step.
    void DeleteTopic(CTopic* topic);

    // Inserting, pasting and deleting. A new child (child 1) or sibling (0) of the one selected topic,
    // or a free topic linked to the one selected object, waits in the pending step for its first text.
    // On a map without topics a new child is a new central topic in the middle of the view.
    int32_t InsertTopic(int32_t child);
    int32_t InsertLinkedTopic();
    // A new topic joined by lines of the shape to every selected topic, waiting in the pending step for
    // its first text; with fewer than two topics selected, the view waits for the topics to be clicked
    // (false).
    bool BindTopics(int32_t shape);
    // A click while topics to bind are picked: Shift or Ctrl adds the topic, a plain click binds.
    void PickBindTopic(uint32_t flags, tw::Point mapPoint);
    // Children of the one selected topic with these texts: 1 when every one was created.
    int32_t InsertMultipleTopics(const std::vector<std::string>& texts);
    // A free topic in the document's default format with that rectangle and text, laid out and added
    // at the end of the topic and top-level lists, for importers: nothing is recorded, selected or
    // repainted. 0 when the topic could not be made.
    int32_t AddRootTopic(const tw::Rect& r, std::string_view text);
    // What another program's clipboard data is, for PasteClipboardData.
    enum PasteFormat : int32_t { PASTE_TEXT = 1, PASTE_BITMAP = 2, PASTE_OLD_METAFILE = 3, PASTE_METAFILE = 14 };
    // A topic from another program's clipboard data: text in CP949 or an enhanced metafile's bits as
    // data, or the bitmap. 1 when one was inserted; 0 when the data holds nothing of its format.
    int32_t PasteClipboardData(int32_t format, std::string_view data, const QImage* bitmap = nullptr);
    // Inserts objects read from the program's own clipboard records, moved by (dx, dy); topics from
    // firstNewTopic on are the pasted ones. bounds grows by each object.
    void InsertObjects(CObjectList& pasted, int32_t firstNewTopic, int32_t dx, int32_t dy, CUndoStep* step,
                       tw::Rect& bounds);
    // The selected objects drawn into an enhanced metafile for other programs, with the screen as
    // reference device; empty when no picture could be recorded.
    QByteArray RecordSelectionPicture(const QScreen* screen);
    // The program's own clipboard records of the selection: an int32 count, then per topic that no
    // selected owner carries its kind and nested record. Empty when a record could not be written.
    QByteArray WriteClipboardRecords();
    // Pastes such records as objects under pastePoint (map units), in one undo step; 1 when anything
    // was pasted. Data from another program is read with every count and length checked.
    int32_t PasteClipboardRecords(const QByteArray& data, tw::Point pastePoint);
    // Deletes the selected topics but keeps their unselected children.
    void DeleteSelectedTopicOnly();
    // Gives the free topic that shows the embedded item its item's display size, and grows the canvas
    // around it in a step that restores the selection and the canvas only (SheetOleItems.cpp). 1.
    int32_t UpdateOleItemExtent(const CLoomworkCntrItem* item);

    // Command state. Recomputes which commands make sense and hands the answer to the view.
    void UpdateCommandState();
    // Greys the items of a context menu the state does not allow.
    void UpdateContextMenu(tw::MenuNode& menu);
    // Selects as a click at the screen point would and shows the matching context menu.
    void OnContextMenu(tw::Point screenPoint);
    // The context sub-menu (position in menu 156) the selection asks for; -1 for none.
    int32_t ChooseContextMenu() const;
    // Pointer input from the view: the flags are the button-state flags (MK_SHIFT 4, MK_CONTROL 8),
    // the map point in map units, the client point in the view's pixels. Each finished gesture that
    // changes the map is one undo step.
    static constexpr uint32_t MK_SHIFT = 4;
    static constexpr uint32_t MK_CONTROL = 8;
    void OnLButtonDown(uint32_t flags, tw::Point mapPoint, tw::Point clientPoint);
    void OnMouseMove(uint32_t flags, tw::Point mapPoint, tw::Point clientPoint);
    void OnLButtonUp(uint32_t flags, tw::Point mapPoint, tw::Point clientPoint);
    // Press, release and the double-click action; the selection count.
    int32_t OnLButtonDblClk(uint32_t flags, tw::Point mapPoint, tw::Point clientPoint);
    void OnLongPressTimer();
    void CancelMode();
    // Line drawing. Enters line drawing with the shape and the arrowheads of the line tool.
    void BeginLineDrawing(int32_t shape, int32_t style);
    // Library drags (SheetLibraryDrag.cpp): a clip-art picture or a tool-box shape follows the pointer
    // from its pane and is dropped as a new topic, onto a target, or (clicked without dragging) into
    // the selected topics. The item stays its pane's; the sheet only points at it until the drop.
    void BeginLibraryDrag(LibraryItem* item, tw::Point screenPoint);
    void MoveLibraryDrag(tw::Point mapPoint, tw::Point clientPoint);
    void DropLibraryItem(tw::Point clientPoint);
    // Ends a library drag without dropping (the item is going away, or another tool was chosen).
    void CancelLibraryDrag();
    // The dropped item as a new selected topic, dropped on the target under the pointer; one undo step.
    void DropAsNewTopic(LibraryItem& item);
    // The press that starts a new line at the target (or a free point), and the release that ends it:
    // false when the release, at the press point, drew nothing.
    bool CompleteLineDrawing(int32_t shape, CMapObject* target, tw::Point mapPoint, tw::Point clientPoint);
    // The topic under the pointer that a line end would connect to; the end being placed follows.
    void TrackLineTarget(uint32_t flags, tw::Point mapPoint);
    void SelectAtPoint(uint32_t flags, tw::Point mapPoint);
    void TrackPointer(uint32_t flags, tw::Point mapPoint, tw::Point clientPoint);
    void FinishPointerGesture(uint32_t flags, tw::Point mapPoint, tw::Point clientPoint);
    void CommitSelectionMove();
    // Dropping dragged topics. The search sets the drop target under the map point and shows its drop
    // zone in the view's mode; lines are targets only when allowed, and with excludeSelection nothing
    // the selection drags along is one.
    void FindDropTarget(tw::Point p, bool allowLines, bool excludeSelection);
    // The selected topics dropped on the drop target by the mode, recorded in the step (null: a step of
    // its own, pushed when the drop changed anything).
    void DropOnTarget(int32_t mode, CUndoStep* step);
    // Whether the object moves with the selection: a selected topic or one in a selected subtree, what
    // hangs from such a topic, and a line ending at one.
    bool IsCarriedBySelection(const CMapObject* object) const;
    // The topic (null: every selected topic outside a selected subtree) becomes the last child of the
    // drop target, on the target's side, recorded in the step; a topic never goes into its own subtree.
    void MoveUnderDropTarget(CUndoStep* step, CTopic* topic);
    // The topic (null: every selected topic outside a selected subtree) goes among the drop target's
    // siblings, right after it for side codes 1 and 5, right before it for 2 and 4.
    void InsertAsSiblings(CUndoStep* step, uint8_t sideCode, CTopic* topic);
    // Hangs the topic from the drop target, recorded in the step; with place, it is first put over a
    // topic target or on a line target's midpoint. The drop target is cleared.
    void AttachToDropTarget(CTopic* topic, CUndoStep* step, int32_t place);
    // The release of a drag with Ctrl: the selection is copied by the drag's offset, with what hangs
    // from it and the lines between the copies, in one step; the copies become the selection, and with
    // a topic as drop target they take their place by the mode.
    void DropCopyOfSelection(int32_t mode, tw::Point mapPoint);
    void SaveCaptureArea();
    bool SelectInRect(const tw::Rect& r);
    void SelectAll();
    void SelectSiblings();
    void SelectChildren(CTopic* topic);

    // Formatting, pictures and notes; each change is one undo step. A format property (TopicProperties.h
    // and the line properties) goes to every selected object.
    void SetSelectionProperty(int32_t id, const void* value);
    // Empties the notes of the selected topics.
    void DeleteNotes();
    // The note pane lets go of the topic with the text it holds: 1 when the topic's note changed.
    int32_t CommitNoteText(CTopicBase* topic, std::string_view paneText);
    // Expands every subtree, so that a search can reach and show every topic.
    void ExpandAll();
    // A picture file (a bitmap the codecs read, or a Windows or enhanced metafile) becomes the body of
    // every selected topic, or, with no topic selected, a new free topic at the map point ((-1, -1): the
    // view's paste position). 0, with nothing changed, for a file that holds no picture.
    int32_t InsertPictureFile(const QString& path, tw::Point at);
    // A library icon number 1-99 toggled on the selected topics: those wearing it lose it, the others
    // gain the item's picture as that icon.
    void ApplyLibraryItem(const LibraryItem* item, int32_t iconNumber);
    // Takes the body part of every selected topic; a step's records hold them.
    void RemovePictures(CUndoStep* step);

    // Hover. The object under the pointer; over an indicator of a topic the view goes into that
    // indicator's mode (unless Shift or Ctrl is held) and its tooltip is armed.
    CMapObject* ObjectAtPoint(uint32_t flags, tw::Point mapPoint);
    // Arms the tooltip of an indicator (kinds 8-11) once; its kind.
    int32_t ShowIndicatorTip(CMapObject* indicator);
    // Follows link commandId - ID_FOLLOW_LINK_FIRST of the topic (null: the last selected object, which
    // must be a topic): a map opens in this program, anything else through the desktop's opener. False
    // when there is no such link or nothing was opened.
    bool FollowHyperlink(uint32_t commandId, CTopicBase* topic);

    // Find and replace. FindNext selects and centres the next match after the topics the search has
    // examined (1), or, replacing, replaces in every topic in scope, recording into the step (0).
    int32_t FindNext(FindOptions& options, CUndoStep* step);
    int32_t SearchTree(FindOptions& options, int32_t& visits, CTopic& topic, CUndoStep* step);
    int32_t MatchTopic(FindOptions& options, CTopic& topic, CUndoStep* step);
    // The last match while it is still in the map; null otherwise.
    CTopic* GetLastFindMatch() const;

    // Keyboard input: moving through the tree, the next central topic, in-place editing.
    void OnKeyDown(uint32_t key, uint32_t flags);
    void SelectNextCentralTopic(uint32_t flags);
    bool EditSelectedText();
    void CommitTextEditing();

    // Arranging objects; each change is one undo step. The drawing order of the one selected object
    // in the top-level list:
    enum ZOrder : int32_t { ZORDER_TO_FRONT = 0, ZORDER_TO_BACK = 1, ZORDER_FORWARD = 2, ZORDER_BACKWARD = 3 };
    void ChangeZOrder(int32_t order);
    // kFormGroup gathers the selected free topics into a new group; any other mode dissolves the
    // selected groups.
    static constexpr int32_t kFormGroup = 1;
    void GroupSelection(int32_t mode);
    // An arrow key with Ctrl moves the selection by kNudgeStep, with Shift alone by kCoarseNudgeStep.
    static constexpr int32_t kNudgeStep = 1;
    static constexpr int32_t kCoarseNudgeStep = 10;
    void NudgeSelection(uint32_t key, uint32_t flags);
    // Moves the selected topics onto an edge or the centre line of the last selected one.
    enum AlignMode : int32_t { ALIGN_START = 0, ALIGN_CENTRE = 1, ALIGN_END = 2 };
    void AlignHorizontally(int32_t mode);
    void AlignVertically(int32_t mode);
    // The sides PlaceAttachedObjects puts attached topics on; the menu names them by anchor codes, and
    // the centre by kCentreMenuCode.
    enum AttachedSide : int32_t { SIDE_RIGHT = 0, SIDE_TOP = 1, SIDE_CENTRE = 2, SIDE_LEFT = 3, SIDE_BOTTOM = 4 };
    static constexpr int32_t kCentreMenuCode = 7;
    // Each selected topic goes to that side of what it hangs from, or what hangs from it goes around it,
    // recorded into the step (none: a step of its own). 0 when nothing was done.
    int32_t SetAttachedObjectSide(int32_t menuCode, CUndoStep* step);
    void PlaceAttachedObjects(int32_t side, CTopic& topic, CUndoStep* step);
    // The layout style for the children of every selected topic; record 1 makes it an undo step.
    void SetLayoutStyle(uint8_t style, int32_t record);
    // The same recorded into a step the caller pushes (none: no records).
    void RestyleSelectedTopics(uint8_t style, CUndoStep* step);
    // The same with the passes' subtree moves held in the run, each pass's settled before its records
    // are taken (null: every subtree moved at once).
    void RestyleSelectedTopics(uint8_t style, CUndoStep* step, layout::HeldSubtreeMoves* held);
    // The replay of the group and drawing-order records; a group record reads its member list, the
    // record after it in the step.
    void ReplayArrangeRecord(CEditRecord& record, const CUndoStep& step, int32_t index, bool undo);

    MapViewServices* view = nullptr;
    // 1 once a document of the older format was read: the document counts as changed, since saving
    // writes it in the current format.
    int32_t loadedOlderFormat = 0;
    int32_t buttonDown = 0;
    int32_t rubberBanding = 0;
    tw::Point pressPoint;
    tw::Rect overviewRect;
    CDragFeedback dragFeedback;
    CTopicBase dragProxy; // stands in for a library item or topics dragged over the map
    int32_t newLineShape = 1;
    CTopic* pickedTopic = nullptr;
    CMapObject* lineTarget = nullptr;
    CMapObject* editedObject = nullptr;
    CMapObject* previousEnd = nullptr;
    CMapObject* handleObject = nullptr;
    int32_t drawingNewLine = 0;
    int32_t newLineStyle = 0;
    int32_t iconUsage[kIconUsageCount] = {};
    LibraryItem* draggedLibraryItem = nullptr;
    CMapObject* dropTarget = nullptr;
    CTopic* lastFindMatch = nullptr;
    CMapObject* pressedObject = nullptr;

    CObjectList topics;    // every topic; a topic's index here is its identity in records
    CObjectList lines;     // every relationship line
    CObjectList topLevel;  // drawing order of the objects that belong to the map directly
    CObjectList selection; // in selection order; the last one is the primary selection
    CObjectList findScope;
    CObjectList undoSteps; // newest first
    CObjectList redoSteps; // newest first
    CObjectList slides;    // CPresentationSlide records in showing order, owned
    CPresentationSlide wholeMapSlide;
    CRubberBandRect rubberBand;
    void* tipIndicator = nullptr;
    std::unique_ptr<TipPopup> tip; // names the indicator under the pointer; made once a view asked for it

private:
    void BindToView(MapViewServices* window);
    int32_t PutPictureIntoSelection(const QString& path);
    // A new free topic at the map point whose text is typed in place; its creation is recorded when its
    // first text is committed. 0, with nothing left behind, when no editor could be opened.
    int32_t StartFreeTopic(tw::Point at);
    tw::Rect CanvasStartRect() const;
    void DrawEditedObject(tw::DeviceContext& dc, tw::Point origin);
    // The list an object of that kind is named by in records: topics, lines, or none.
    const CObjectList* ListOfKind(int32_t kind) const;
    int32_t ReadHeader(tw::BinaryReader& in, CDocFileHeader& header);
    // Reads the header from the start of the data and binds the sheet to the window; a header of
    // another format version is refused. 0, or the load result of the refusal.
    int32_t OpenHeader(tw::BinaryReader& in, MapViewServices& window, CDocFileHeader& header, int32_t formatVersion);
    int32_t ReadTrailer(tw::BinaryReader& in, DocumentFileData& owner);
    int32_t ReadTrailerV1(tw::BinaryReader& in, DocumentFileData& owner);
    // The objects, their links and, when every object was read, the trailer of the header's format:
    // the result of the whole read.
    int32_t ReadMapBody(tw::BinaryReader& in, MapViewServices& window, DocumentFileData& owner);
    void ReadSlides(tw::BinaryReader& in);
    int32_t WriteObjects(tw::BinaryWriter& out, int32_t mode);
    void RemoveNullEntries();
    void FreeStep(CUndoStep* step, bool onRedoStack);
    // The lines the step's operation re-routed, with their routes before and after it: replaying the
    // step's own records re-routes them from their ends, which does not bring back a route shaped by
    // earlier edits.
    void RecordNotedRoutes(CUndoStep& step);
    void ReplayStep(CUndoStep& step, bool undo, CObjectList& reselect);
    void ReplayInPlace(CEditRecord& record, bool undo, CObjectList& reselect);
    // The release after a handle drag: a moved point or width of a branch line, a moved adjust point of a
    // node shape, each recorded in an undo step of its own.
    void FinishBranchPointEdit(CBranchLine& line);
    // A relationship line's grabbed handle: pressed (an end enters line-end placing), and released (a
    // moved control point or end recorded in an undo step of its own).
    void GrabLineHandle(CRelationLine& line);
    void FinishLinePointEdit(CRelationLine& line);
    void GrowCanvasAround(const CRelationLine& line, CUndoStep* step);
    // The selected free lines whose moved copy differs take it, recorded in the step; bounds grows by each.
    void CommitLineMoves(CUndoStep* step, tw::Rect& bounds);
    // The line lets go of every end on the holder, which is deleted on its own (recorded in the step).
    void LetLineEndGo(CRelationLine& line, CMapContainer& holder, CUndoStep* step);
    // A new line still being drawn goes when its drawing is cancelled.
    void DiscardUnfinishedLine();
    void FinishAdjustPointEdit(CNodeShape& shape);
    void DropDamagedHistory();
    // The topic (null: every selected topic) placed by a drop mode on a topic target: as its child or
    // as its sibling, by the zone and the target's parent's style.
    void PlaceByDropMode(CTopic& target, int32_t mode, CUndoStep* step, CTopic* only);
    // What the target hangs from, or a line target's ends, let go when the selection carries them.
    void CutTargetLoose(CMapObject& target, CUndoStep* step);
    void DeleteHeldObject(CMapObject* object);
    // Arranging.
    void FormGroup();
    void UngroupSelection();
    void DissolveGroup(GroupRecord& record, const GroupMembersRecord& members);
    void ReformGroup(GroupRecord& record, const GroupMembersRecord& members);
    void ReplayZOrder(ZOrderRecord& record);
    void AlignSelection(int32_t mode, bool vertical);
    // The selected topics of the free trees and of what hangs from them, newest first.
    void CollectSelectedTopics(CObjectList& collected, uint8_t style);
    void RedrawMap();

    // Lines re-routed since the last step was pushed or replayed, with their routes before that and the
    // newest step made when they were noted: a step records only the routes its own operation changed.
    struct NotedRoute {
        CRelationLine* line;
        LineRoute route;
        uint64_t stepSerial;
    };
    std::vector<NotedRoute> routesBeforeChange;
};
