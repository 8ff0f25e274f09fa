#pragma once
// Minimal map objects for testing the root classes before the real topic and line classes are involved:
// a topic that knows its sheet and whether something else owns it, and a line that forgets its ends.
#include "model/MapObject.h"

class StandInTopic : public CMapContainer {
public:
    explicit StandInTopic(CMapSheet* sheet = nullptr, tw::Rect r = {}) : sheet(sheet)
    {
        kind = KIND_TOPIC;
        rect = r;
        ++alive;
    }
    ~StandInTopic() override { --alive; }
    CMapSheet* GetSheet() const override { return sheet; }
    bool IsOwnedByAnotherObject() const override { return attachedTo != nullptr; }
    void SetSubtreeVisible(int32_t flag) override { subtreeVisible = flag; }
    void UnionVisibleSubtree(tw::Rect& bounds) const override { bounds.Union(bounds, subtreeBounds); }

    CMapSheet* sheet;
    CMapObject* attachedTo = nullptr;
    int32_t subtreeVisible = -1;
    tw::Rect subtreeBounds;
    static inline int alive = 0;
};

class StandInLine : public CMapContainer {
public:
    StandInLine() { kind = KIND_RELATION_LINE; ++alive; }
    // Like a real line, it leaves the attached lists of its ends when it goes.
    ~StandInLine() override
    {
        for (CMapObject* end : {from, to})
            if (end)
                static_cast<CMapContainer*>(end)->attached.Remove(this);
        --alive;
    }
    std::array<CMapObject*, 2> GetLineEnds() const override { return {from, to}; }
    void ForgetEnd(const CMapObject* end) override
    {
        if (end == from)
            from = nullptr;
        if (end == to)
            to = nullptr;
    }

    CMapObject* from = nullptr;
    CMapObject* to = nullptr;
    static inline int alive = 0;
};
