#pragma once
// A sheet bound to a fake view with a new document's style, helpers that build a map the way the
// editing operations do, and a fingerprint of everything the undo history must bring back: every
// topic's flat record, the top-level list, the selection and the canvas.
#include "model/ProgramState.h"
#include "model/TextLabel.h"
#include "model/Topic.h"
#include "platform/BinaryStream.h"
#include "platform/ResourceStrings.h"
#include "sheet/DocumentFileData.h"
#include "sheet/LayoutRecords.h"
#include "sheet/MapSheet.h"
#include "sheet/StyleRecord.h"
#include "sheet/UndoStep.h"
#include "support/FakeMapView.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The codes of a step's records in order.
inline std::vector<uint16_t> RecordCodes(const CUndoStep& step)
{
    std::vector<uint16_t> codes;
    for (int32_t i = 0; i < step.GetSize(); ++i)
        codes.push_back(step.RecordAt(i)->code);
    return codes;
}

// A topic that counts how many of its kind are alive, to see who deletes it.
class CountedTopic : public CTopic {
public:
    CountedTopic(MapViewServices* view, CMapSheet* sheet) : CTopic(view, sheet) { ++alive; }
    ~CountedTopic() override { --alive; }
    static inline int alive = 0;
};

struct UndoFixture : ::testing::Test {
    DocumentFileData document;
    FakeMapView view;
    CMapSheet sheet;

    void SetUp() override
    {
        Program().Reset();
        tw::SetResourceStringSource([](uint32_t id) -> std::optional<QString> {
            if (id == 61625)
                return QString::fromUtf8("주제");
            return std::nullopt;
        });
        InitTextFormatRecord(document.style.nodeFormat, view.screenDpi);
        view.document = &document;
        view.clientRect = {0, 0, 4000, 3000}; // the whole default canvas is in sight
    }
    void TearDown() override
    {
        CMapSheet::DiscardPendingStep();
        tw::SetResourceStringSource({});
    }

    // A new map with its central topic, which is returned.
    CTopic* NewMap()
    {
        EXPECT_EQ(sheet.AttachView(&view, 0, 0), 1);
        return sheet.topics.ItemAt<CTopic>(0);
    }
    // A free topic with a text, as pasting text makes one.
    template <typename Topic = CTopic>
    Topic* FreeTopic(tw::Rect r, std::string_view text)
    {
        auto* topic = new Topic(&view, &sheet);
        EXPECT_EQ(topic->InitFromDefaultStyle(r, text), 1);
        sheet.topics.Add(topic);
        sheet.topLevel.Add(topic);
        return topic;
    }
    void SelectOnly(CMapObject* object)
    {
        sheet.ClearSelection();
        object->Select(1, 0, 0);
        sheet.selection.Add(object);
    }
    // Runs an operation in a step of its own as the sheet's commands do: the selection first, then the
    // change, then the push. The result is the push's.
    template <typename Change>
    int32_t Record(Change change, int32_t restoreOnUndoOnly = 0)
    {
        auto* step = new CUndoStep;
        sheet.RecordSelection(step, restoreOnUndoOnly, nullptr, nullptr);
        change(step);
        return sheet.PushUndoStep(step);
    }

    // Runs a change that pushes one step and checks that undoing it gives the bytes before it and
    // redoing it the bytes after it.
    template <typename Change>
    void ExpectRoundTrip(Change change)
    {
        const std::string before = MapState();
        change();
        const std::string after = MapState();
        ASSERT_NE(after, before);
        ASSERT_EQ(sheet.UndoRedo(1), 1);
        EXPECT_EQ(MapState(), before);
        ASSERT_EQ(sheet.UndoRedo(0), 1);
        EXPECT_EQ(MapState(), after);
        EXPECT_TRUE(Consistent());
    }

    // A topic dropped onto another, which takes it as its last child on the given side; recorded in a
    // step of its own. The result is the push's.
    int32_t MoveUnder(CTopic& moved, CTopic& target, uint8_t side)
    {
        return Record([&](CUndoStep* step) {
            auto* record = new ReparentRecord;
            record->topicIndex = moved.GetListIndex();
            record->requestedPosition = -1;
            target.AttachChild(&moved, side, -1, -1, 0, 0, record);
            step->Append(record);
        });
    }

    // Enter on a topic: a pending step holding the selection, and a new empty child in editing, which
    // is selected. Null when the topic takes no child.
    CTopic* BeginTypedChild(CTopic& parent)
    {
        auto* pending = new CUndoStep;
        Program().g_pendingUndoStep = pending;
        sheet.RecordSelection(pending, 1, nullptr, nullptr);
        auto* fresh = new CTopic(&view, &sheet);
        sheet.topics.Add(fresh);
        if (!parent.AddNewChildAndEdit(fresh))
            return nullptr;
        SelectOnly(fresh);
        return fresh;
    }
    // The first text of that child committed: the topic is sized to the text with the default margins,
    // as the label's editor leaves it, and placed; its creation is recorded in the pending step, which
    // is pushed. The result is the push's.
    int32_t CommitTypedText(CTopic& fresh, std::string_view text)
    {
        CUndoStep* pending = Program().g_pendingUndoStep;
        const tw::Rect empty = fresh.rect;
        CTextLabel* label = fresh.GetLabel();
        label->SetText(text);
        label->editor.textRect = {empty.left, empty.top, empty.left, empty.top};
        label->rect = label->editor.MeasureText();
        const std::array<int32_t, 4>& margins = document.style.nodeFormat.margins;
        fresh.SetRectAndTracker(empty.left, empty.top, empty.left + label->rect.Width() + margins[0] + margins[2],
                                empty.top + std::max(empty.Height(), label->rect.Height() + margins[1] + margins[3]));
        fresh.PlaceAfterFirstText(empty, view.GetTextLineHeight(label->format.font.height), pending);
        return sheet.PushUndoStep(pending);
    }

    // Everything the history restores, as text: each topic's flat record, the list positions, the
    // selection and the canvas.
    std::string MapState() const
    {
        std::ostringstream state;
        for (int32_t i = 0; i < sheet.topics.GetSize(); ++i) {
            auto* topic = sheet.topics.ItemAt<CTopic>(i);
            state << "topic " << i << ":";
            if (!topic) {
                state << " null\n";
                continue;
            }
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            tw::BinaryWriter out(buffer);
            topic->WriteRecord(out);
            state << ' ' << buffer.data().toHex().toStdString() << " selected " << topic->IsSelected() << '\n';
        }
        for (int32_t i = 0; i < sheet.lines.GetSize(); ++i) {
            auto* line = sheet.lines.ItemAt<CMapObject>(i);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            tw::BinaryWriter out(buffer);
            if (line)
                line->WriteRecord(out);
            state << "line " << i << ": " << buffer.data().toHex().toStdString() << '\n';
        }
        state << "top level:";
        for (void* entry : sheet.topLevel)
            state << ' ' << sheet.topics.Find(entry);
        state << "\nselection:";
        for (void* entry : sheet.selection) {
            auto* object = static_cast<CMapObject*>(entry);
            state << ' ' << object->kind << '/' << object->GetListIndex();
        }
        const tw::Size canvas = view.GetCanvasSize();
        state << "\ncanvas " << canvas.cx << 'x' << canvas.cy << '\n';
        return state.str();
    }

    // How many topics still point to an entry of a run of held subtree moves: each run clears them all
    // as it ends.
    int32_t TopicsStillHeld() const
    {
        int32_t held = 0;
        for (void* entry : sheet.topics)
            held += static_cast<const CTopic*>(entry)->heldEntry ? 1 : 0;
        return held;
    }

    // The lists and links agree: no null entries, every topic is a root in the top-level list, a child
    // its parent lists or a member of a group, or hangs from an object that lists it; depths follow the
    // parents.
    ::testing::AssertionResult Consistent() const
    {
        for (const CObjectList* list : {&sheet.topics, &sheet.topLevel, &sheet.selection})
            for (void* entry : *list)
                if (!entry)
                    return ::testing::AssertionFailure() << "null list entry";
        for (void* entry : sheet.topics) {
            auto* topic = static_cast<CTopic*>(entry);
            const int32_t index = sheet.topics.Find(topic);
            if (topic->parent && topic->IsMemberOf(topic->parent)) {
                if (sheet.topics.Find(topic->parent) < 0)
                    return ::testing::AssertionFailure() << "member " << index << " of a group out of the map";
                if (sheet.topLevel.Find(topic) >= 0)
                    return ::testing::AssertionFailure() << "member " << index << " in the top-level list";
            } else if (topic->parent) {
                if (sheet.topics.Find(topic->parent) < 0 || topic->parent->children.Find(topic) < 0)
                    return ::testing::AssertionFailure() << "topic " << index << " is no child of its parent";
                if (topic->depth != topic->parent->depth + 1)
                    return ::testing::AssertionFailure() << "topic " << index << " has the wrong depth";
                if (sheet.topLevel.Find(topic) >= 0)
                    return ::testing::AssertionFailure() << "child " << index << " in the top-level list";
            } else {
                if (sheet.topLevel.Find(topic) < 0)
                    return ::testing::AssertionFailure() << "root " << index << " not in the top-level list";
                if (topic->depth != 0)
                    return ::testing::AssertionFailure() << "root " << index << " not at depth 0";
            }
            if (topic->connector &&
                static_cast<CMapContainer*>(topic->connector)->attached.Find(topic) < 0)
                return ::testing::AssertionFailure() << "topic " << index << " hangs from an object without it";
            for (void* child : topic->children)
                if (sheet.topics.Find(child) < 0)
                    return ::testing::AssertionFailure() << "a child of topic " << index << " is out of the map";
        }
        for (void* entry : sheet.selection)
            if (!static_cast<CMapObject*>(entry)->IsSelected())
                return ::testing::AssertionFailure() << "a listed selection is not marked";
        return ::testing::AssertionSuccess();
    }
};
