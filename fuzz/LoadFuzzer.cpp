// libFuzzer entry: every input is read as a document; the reader must end with one of its results and
// never crash or read out of bounds. A map that opens is then drawn and edited as a user would edit it,
// each of the input's last bytes choosing one edit, and the whole history is undone and redone: what
// was read must survive everything the program does with it.
#include "model/Topic.h"
#include "model/ProgramState.h"
#include "platform/DeviceContext.h"
#include "support/SeedDocuments.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <Qt>
#include <cstdint>
#include <cstdlib>

namespace {

// Edits taken from the end of the input: the reader ignores bytes after the slides, so the same bytes
// steer the session without changing what is read.
constexpr size_t kMaxEdits = 24;
// Steps of the history walked back and forth at the end, enough for every edit and the paste's own.
constexpr int32_t kMaxReplays = 2 * int32_t(kMaxEdits);
constexpr int kDrawWidth = 160;
constexpr int kDrawHeight = 120;

enum Edit : uint8_t {
    EDIT_SELECT,
    EDIT_INSERT_CHILDREN,
    EDIT_DELETE,
    EDIT_DELETE_TOPIC_ONLY,
    EDIT_DETACH,
    EDIT_COPY_PASTE,
    EDIT_DRAG,
    EDIT_UNDO,
    EDIT_REDO,
    EDIT_KEY,
    EDIT_COUNT
};

bool IsReaderResult(int32_t result)
{
    return result == 0 || result == CMapSheet::kLoadWrongVersion || result == CMapSheet::kLoadDamaged ||
           result == CMapSheet::kLoadNotADocument;
}

// A map that opens whole has no empty entry in any list a walk of the tree relies on.
void CheckNoEmptyEntries(const CMapSheet& sheet)
{
    for (const CObjectList* list : {&sheet.topics, &sheet.topLevel})
        for (void* entry : *list)
            if (!entry)
                std::abort();
    for (void* entry : sheet.topics)
        for (void* child : static_cast<CTopic*>(entry)->children)
            if (!child)
                std::abort();
}

void Draw(CMapSheet& sheet)
{
    QImage image(kDrawWidth, kDrawHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    tw::DeviceContext dc(&image);
    const tw::Rect bounds = sheet.GetContentBounds({});
    int32_t originX = bounds.left, originY = bounds.top;
    sheet.Draw(dc, originX, originY, {bounds.left, bounds.top, bounds.left + kDrawWidth, bounds.top + kDrawHeight});
    sheet.DrawSelectionMarks(dc, {bounds.left, bounds.top});
    sheet.DrawOverview(dc);
}

CTopic* SelectedTopic(const CMapSheet& sheet)
{
    return sheet.selection.IsEmpty() ? nullptr : dynamic_cast<CTopic*>(sheet.selection.ItemAt<CMapObject>(
                                                     sheet.selection.GetUpperBound()));
}

void SelectOnly(CMapSheet& sheet, CMapObject* object)
{
    sheet.ClearSelection();
    object->Select(1, 0, 0);
    sheet.selection.Add(object);
}

// Presses on the selected topic, moves the pointer by an amount and lets go: a move by the pointer.
void Drag(CMapSheet& sheet, MapViewServices& view, uint8_t amount)
{
    CTopic* topic = SelectedTopic(sheet);
    if (!topic)
        return;
    const tw::Point from = topic->rect.CenterPoint();
    const tw::Point to{from.x + (amount & 0x0F) * 9 - 60, from.y + (amount >> 4) * 9 - 60};
    tw::Point clientFrom = from, clientTo = to;
    view.MapPointToClient(clientFrom);
    view.MapPointToClient(clientTo);
    sheet.OnLButtonDown(0, from, clientFrom);
    sheet.OnMouseMove(1, to, clientTo);
    sheet.OnLButtonUp(0, to, clientTo);
}

void RunEdit(OpenedDocument& opened, const QByteArray& input, uint8_t byte)
{
    CMapSheet& sheet = opened.sheet;
    const uint8_t argument = byte / EDIT_COUNT;
    switch (byte % EDIT_COUNT) {
    case EDIT_SELECT:
        if (!sheet.topics.IsEmpty())
            SelectOnly(sheet, sheet.topics.ItemAt<CMapObject>(argument % sheet.topics.GetSize()));
        break;
    case EDIT_INSERT_CHILDREN:
        sheet.InsertMultipleTopics({"new", std::string(argument % 40, 'w')});
        break;
    case EDIT_DELETE:
        sheet.DeleteSelection(0, nullptr);
        break;
    case EDIT_DELETE_TOPIC_ONLY:
        sheet.DeleteSelectedTopicOnly();
        break;
    case EDIT_DETACH:
        sheet.DetachSelection(0);
        break;
    case EDIT_COPY_PASTE: {
        // Odd arguments paste the input itself, as data from another program would arrive.
        const QByteArray data = argument % 2 ? input : sheet.WriteClipboardRecords();
        sheet.PasteClipboardRecords(data, {argument * 7, argument * 5});
        break;
    }
    case EDIT_DRAG:
        Drag(sheet, opened.view, argument);
        break;
    case EDIT_UNDO:
        sheet.UndoRedo(1);
        break;
    case EDIT_REDO:
        sheet.UndoRedo(0);
        break;
    case EDIT_KEY: {
        static const uint32_t kKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
                                         Qt::Key_End};
        sheet.OnKeyDown(kKeys[argument % 6], 0);
        break;
    }
    }
}

} // namespace

// Qt's font engines and the font libraries below them keep caches for the life of the program, filled
// by whichever input first measures a font; they are not leaks of the map.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6Gui\nleak:libfreetype\nleak:libfontconfig\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // labels measure text with the application's fonts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Program().Reset();
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    OpenedDocument opened(input);
    if (!IsReaderResult(opened.result))
        std::abort();
    if (opened.result != 0)
        return 0;
    CheckNoEmptyEntries(opened.sheet);
    Draw(opened.sheet);

    for (size_t i = size - std::min(size, kMaxEdits); i < size; ++i)
        RunEdit(opened, input, data[i]);
    Draw(opened.sheet);
    for (int32_t i = 0; i < kMaxReplays && opened.sheet.UndoRedo(1); ++i) {
    }
    Draw(opened.sheet);
    for (int32_t i = 0; i < kMaxReplays && opened.sheet.UndoRedo(0); ++i) {
    }
    Draw(opened.sheet);
    opened.Saved();
    CMapSheet::DiscardPendingStep();
    Program().Reset();
    return 0;
}
