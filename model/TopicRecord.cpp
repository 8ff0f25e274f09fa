// The topic's two stored forms: the flat record of documents, linked by list indexes once every
// record is read, and the nested record of the clipboard, which carries a whole subtree.
#include "model/Topic.h"

#include "model/ReadForest.h"
#include "model/RecordNesting.h"
#include "model/RelationLine.h"
#include "platform/BinaryStream.h"
#include "sheet/MapSheet.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

// A sibling position that is damage sorts after every real one.
constexpr int32_t kNoPosition = INT32_MAX;
constexpr int32_t kFlatFixedSize = 28;   // the fields before the snapshot count
constexpr int32_t kFlatBaseSize = 30;    // with the snapshot count
constexpr int32_t kNestedFixedSize = 26;
constexpr int32_t kDeltaSize = 24;

// Whether count records of at least the fixed size can still follow in the data.
bool CountFits(tw::BinaryReader& in, int32_t count)
{
    const int64_t left = in.Size() - in.Position();
    return count >= 0 && int64_t(count) * kNestedFixedSize <= left;
}

bool WriteDelta(tw::BinaryWriter& out, const LayoutDelta& d)
{
    return out.WriteI32(d.left) && out.WriteI32(d.top) && out.WriteI32(d.right) && out.WriteI32(d.bottom) &&
           out.WriteI32(d.centreX) && out.WriteI32(d.centreY);
}

bool ReadDelta(tw::BinaryReader& in, LayoutDelta& d)
{
    return in.ReadI32(d.left) && in.ReadI32(d.top) && in.ReadI32(d.right) && in.ReadI32(d.bottom) &&
           in.ReadI32(d.centreX) && in.ReadI32(d.centreY);
}

} // namespace

int32_t CTopic::PositionInOwnerList() const
{
    if (parent)
        return parent->children.Find(this);
    return sheet ? sheet->topLevel.Find(this) : -1;
}

bool CTopic::WriteState(tw::BinaryWriter& out) const
{
    return out.WriteU8(expanded) && out.WriteU8(childStyle) && out.WriteU16(depth) && out.WriteU8(nextColorIndex) &&
           out.WriteI32(setupMark) && out.WriteU8(uint8_t(visible));
}

bool CTopic::ReadState(tw::BinaryReader& in)
{
    uint8_t visibleByte = 0;
    if (!in.ReadU8(expanded) || !in.ReadU8(childStyle) || !in.ReadU16(depth) || !in.ReadU8(nextColorIndex) ||
        !in.ReadI32(setupMark) || !in.ReadU8(visibleByte))
        return false;
    visible = visibleByte;
    return true;
}

int32_t CTopic::WriteRecord(tw::BinaryWriter& out)
{
    const int32_t snapshotCount = collapseSnapshot ? depth + 1 : 0;
    const CMapObject* holder = connector;
    bool ok = out.WriteI16(int16_t(KIND_TOPIC)) && out.WriteI32(kFlatBaseSize + kDeltaSize * snapshotCount) &&
              out.WriteI32(GetListIndex()) && out.WriteI32(parent ? parent->GetListIndex() : -1) &&
              out.WriteI32(PositionInOwnerList()) && out.WriteI16(int16_t(holder ? holder->kind : 0)) &&
              out.WriteI32(holder ? holder->GetListIndex() : -1) && WriteState(out) &&
              out.WriteU16(uint16_t(snapshotCount));
    for (int32_t i = 0; ok && i < snapshotCount; ++i)
        ok = WriteDelta(out, collapseSnapshot[i]);
    return ok && CTopicBase::WriteRecord(out) && branchLine.WriteRecord(out) ? 1 : 0;
}

int32_t CTopic::ReadRecord(tw::BinaryReader& in)
{
    const NestingGuard nesting(false);
    if (nesting.TooDeep())
        return 0;
    collapseSnapshot.reset();
    int32_t size = 0;
    if (!in.ReadI32(size) || size <= 0)
        return 0;
    for (int32_t i = 0; i < 4; ++i)
        savedIndex[i] = 0;
    int32_t ownIndex = 0;
    int16_t holderKind = 0;
    if (!in.ReadI32(ownIndex) || !in.ReadI32(savedIndex[0]) || !in.ReadI32(savedIndex[1]) ||
        !in.ReadI16(holderKind) || !in.ReadI32(savedIndex[3]) || !ReadState(in))
        return 0;
    savedIndex[2] = holderKind;

    int64_t consumed = kFlatFixedSize;
    if (size > kFlatFixedSize) {
        uint16_t count = 0;
        if (!in.ReadU16(count))
            return 0;
        consumed += 2;
        if (count != 0) {
            // The snapshot holds one record per level up to the root; any other count, or one that
            // does not fit the body, is a damaged record.
            if (count != depth + 1 || consumed + int64_t(kDeltaSize) * count > size ||
                int64_t(kDeltaSize) * count > in.Size() - in.Position())
                return 0;
            collapseSnapshot.reset(new (std::nothrow) LayoutDelta[count]);
            if (!collapseSnapshot)
                return 0;
            for (int32_t i = 0; i < count; ++i)
                if (!ReadDelta(in, collapseSnapshot[i]))
                    return 0;
            consumed += int64_t(kDeltaSize) * count;
        }
        if (consumed < size) {
            if (in.Skip(2) != 2)
                return 0;
            consumed += 2;
        }
        if (consumed != size)
            return 0;
    }
    // A group's member is stored twice, inside its group's record and in a record of its own: the one
    // read second repeats the topic read first, and so do the member records inside it. A record of its
    // own repeats only a member its group has taken, so that damage elsewhere reads as before.
    readBefore = nullptr;
    bool repeated = RepeatedRecordScope::Active();
    if (!repeated && sheet && !NestingGuard::InsideNestedRecord() && ownIndex >= 0 &&
        ownIndex < sheet->topics.GetSize()) {
        CTopic* first = sheet->topics.ItemAt<CTopic>(ownIndex);
        repeated = first && (NestingGuard::InsideAnotherRecord() || first->IsMemberOf(first->parent));
        readBefore = repeated ? first : nullptr;
    }
    {
        const RepeatedRecordScope repeating(repeated);
        if (CTopicBase::ReadRecord(in) <= 0 || branchLine.ReadRecord(in) <= 0 || !sheet)
            return 0;
    }
    // A group member inside pasted data joins the map as a new topic; its index named a topic of the
    // map it was copied from, and putting it there would move a topic of this map.
    if (NestingGuard::InsideNestedRecord()) {
        sheet->topics.AddUnique(this);
        return 1;
    }
    if (repeated)
        return kReadRepeated;
    // Every topic takes many bytes of its file, so an index as large as the file is damage, and growing
    // the list to it would only allocate. (A file of the central topics alone keeps the indexes of the
    // whole map, so the bound is not the number of records the file holds.)
    if (ownIndex < 0 || ownIndex >= in.Size())
        return 0;
    sheet->topics.PutAt(ownIndex, this);
    return 1;
}

int32_t CTopic::ResolveLinks(ReadForest& forest)
{
    const int32_t parentIndex = savedIndex[0];
    const int32_t position = savedIndex[1];
    const int32_t holderKind = savedIndex[2];
    const int32_t holderIndex = savedIndex[3];
    for (int32_t i = 0; i < 4; ++i)
        savedIndex[i] = 0;
    if (!sheet)
        return 0;

    int32_t resolved = 1;
    const CObjectList& topicList = sheet->topics;
    // A group member was read with its group and stays among the group's parts, in no list.
    const bool member = parent && IsMemberOf(parent);
    CTopic* up = nullptr;
    if (!member && parentIndex >= 0) {
        up = parentIndex < topicList.GetSize() ? topicList.ItemAt<CTopic>(parentIndex) : nullptr;
        // A parent that was never read, or one that is this topic or one of its descendants (which would
        // close a loop in the tree), is damage. The topic stays on the map as a central topic with its
        // subtree, so that nothing read is out of reach. Not linked yet, this topic is the parent's
        // ancestor exactly when it is the root of the parent's tree.
        if (!up || forest.RootOf(up) == this) {
            up = nullptr;
            SetDepth(0, true);
            resolved = 0;
        }
    }
    // The topic joins its list at the end; once every topic has, the list is put in the order of the
    // stored positions (OrderReadSiblings). A position among the siblings can be no larger than the
    // number of topics read: a larger one is damage, and the topic goes after its siblings.
    if (!member) {
        parent = up;
        (up ? up->children : sheet->topLevel).Add(this);
        if (position >= 0 && position < topicList.GetSize()) {
            savedIndex[1] = position;
        } else {
            savedIndex[1] = kNoPosition;
            resolved = 0;
        }
    }

    CMapContainer* holder = nullptr;
    if (holderKind == KIND_TOPIC && holderIndex >= 0 && holderIndex < topicList.GetSize())
        holder = topicList.ItemAt<CTopic>(holderIndex);
    else if (holderKind == KIND_RELATION_LINE && holderIndex >= 0 && holderIndex < sheet->lines.GetSize())
        holder = sheet->lines.ItemAt<CMapContainer>(holderIndex);
    else if (holderKind == KIND_BRANCH_LINE && holderIndex >= 0 && holderIndex < topicList.GetSize())
        if (auto* lineTopic = topicList.ItemAt<CTopic>(holderIndex))
            holder = &lineTopic->branchLine;
    if (holder && (holder == this || holder->IsWithin(this))) {
        holder = nullptr; // hanging from its own subtree would make the topic its own container
        resolved = 0;
    }
    if (holder) {
        connector = holder;
        holder->attached.AddUnique(this);
    }
    return resolved;
}

void CTopic::OrderReadSiblings(CObjectList& list)
{
    std::vector<CMapContainer*> siblings;
    siblings.reserve(size_t(list.GetSize()));
    // Relationship lines read into the top-level list stand at their stored positions, with empty slots
    // between them until every object is placed; the slots are dropped here.
    for (void* entry : list)
        if (entry)
            siblings.push_back(static_cast<CMapContainer*>(entry));
    // Equal positions (damage) keep the order of the topic list.
    std::stable_sort(siblings.begin(), siblings.end(), [](const CMapContainer* a, const CMapContainer* b) {
        return a->savedIndex[1] < b->savedIndex[1];
    });
    list.RemoveAll();
    for (CMapContainer* sibling : siblings) {
        sibling->savedIndex[1] = 0;
        list.Add(sibling);
    }
}

bool CTopic::HasAncestor(const CTopic* topic) const
{
    // Bounded by the number of topics so a loop closed elsewhere cannot trap the walk.
    int32_t steps = sheet ? sheet->topics.GetSize() : 0;
    for (const CTopic* up = parent; up && steps-- >= 0; up = up->parent)
        if (up == topic)
            return true;
    return false;
}

void CTopic::CountSubtreeObjects(int32_t& count) const
{
    if (IsGroup())
        for (void* entry : parts)
            if (auto* member = static_cast<CTopic*>(entry)) {
                ++count;
                member->CountSubtreeObjects(count);
            }
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry)) {
            ++count;
            child->CountSubtreeObjects(count);
        }
}

void CTopic::ListSubtreeIndices(std::vector<int32_t>& indexes) const
{
    if (IsGroup())
        for (void* entry : parts)
            if (auto* member = static_cast<CTopic*>(entry)) {
                indexes.push_back(member->GetListIndex());
                member->ListSubtreeIndices(indexes);
            }
    for (void* entry : children)
        if (auto* child = static_cast<CTopic*>(entry)) {
            indexes.push_back(child->GetListIndex());
            child->ListSubtreeIndices(indexes);
        }
}

void CTopic::PairSubtreeIndices(int32_t index, const std::vector<int32_t>& saved, size_t& position,
                                std::vector<std::pair<int32_t, CTopic*>>& pairs)
{
    pairs.emplace_back(index, this);
    const auto walk = [&](const CObjectList& list) {
        for (void* entry : list)
            if (auto* topic = static_cast<CTopic*>(entry); topic && position < saved.size()) {
                const int32_t next = saved[position++];
                topic->PairSubtreeIndices(next, saved, position, pairs);
            }
    };
    if (IsGroup())
        walk(parts);
    walk(children);
}

void CTopic::RestoreSubtreeIndices(int32_t index, const std::vector<int32_t>* saved, bool put)
{
    if (!sheet)
        return;
    std::vector<std::pair<int32_t, CTopic*>> pairs;
    if (!saved) {
        pairs.emplace_back(index, this);
    } else {
        size_t position = 0;
        PairSubtreeIndices(index, *saved, position, pairs);
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    for (const auto& [at, topic] : pairs) {
        if (put)
            sheet->topics.PutAt(at, topic);
        else
            sheet->topics.InsertUnique(at, topic);
    }
}

int32_t CTopic::WriteTree(tw::BinaryWriter& out, CObjectList& linesWritten)
{
    const CMapObject* root = GetRootTopic();
    if (!out.WriteI32(kNestedFixedSize) || !out.WriteI32(children.GetSize()))
        return 0;
    const int64_t attachedCountAt = out.Position();
    if (!out.WriteI32(0) || !out.WriteI32(GetListIndex()) ||
        !out.WriteI32(sheet ? sheet->topLevel.Find(root) : -1) || !WriteState(out))
        return 0;
    if (!CTopicBase::WriteRecord(out) || !branchLine.WriteTree(out, linesWritten))
        return 0;
    const std::optional<int32_t> attachedCount = WriteAttachedTrees(out, linesWritten);
    if (!attachedCount)
        return 0;
    const int64_t end = out.Position();
    if (!out.Seek(attachedCountAt) || !out.WriteI32(*attachedCount) || !out.Seek(end))
        return 0;
    for (void* entry : children)
        if (auto* child = static_cast<CMapObject*>(entry); child && !child->WriteTree(out, linesWritten))
            return 0;
    return 1;
}

int32_t CTopic::ReadTree(tw::BinaryReader& in, CObjectList& created)
{
    const NestingGuard nesting(true);
    if (nesting.TooDeep())
        return 0;
    collapseSnapshot.reset();
    int32_t size = 0, childCount = 0, attachedCount = 0;
    if (!in.ReadI32(size) || size <= 0 || !in.ReadI32(childCount) || !in.ReadI32(attachedCount) ||
        !in.ReadI32(savedIndex[0]) || !in.ReadI32(savedIndex[1]) || !ReadState(in))
        return 0;
    if (!CountFits(in, childCount) || !CountFits(in, attachedCount))
        return 0;
    if (size > kNestedFixedSize && in.Skip(size - kNestedFixedSize) != size - kNestedFixedSize)
        return 0;
    if (CTopicBase::ReadRecord(in) <= 0 || !branchLine.ReadTree(in, created))
        return 0;
    if (sheet)
        sheet->topics.AddUnique(this);

    for (int32_t i = 0; i < attachedCount; ++i) {
        // A line ending here is linked to its ends when it is pasted.
        int16_t tag = 0;
        if (!in.ReadI16(tag) || ReadAttachedEntry(tag, in, created, *this, view, sheet) != 1)
            return 0;
    }
    for (int32_t i = 0; i < childCount; ++i) {
        auto* child = new (std::nothrow) CTopic(view, sheet);
        if (!child)
            return 0;
        created.AddUnique(child);
        child->parent = this;
        children.AddUnique(child);
        if (!child->ReadTree(in, created))
            return 0;
    }
    return 1;
}
