#pragma once
// Generated maps for the timing programs.
#include "model/HeldSubtreeMoves.h"
#include "model/Topic.h"
#include "sheet/MapSheet.h"

#include <cstdint>
#include <random>
#include <vector>

// A map of the given size: a central topic with eight main branches, every other topic with up to five
// children, sizes between 40 by 20 and 160 by 60, all of it piled at one point before the layout. Branch
// lines are elbows, the shape of a new document's branches.
class GeneratedMap {
public:
    GeneratedMap(int32_t topicCount, uint8_t style)
    {
        std::mt19937 random(12345);
        std::uniform_int_distribution<int32_t> width(40, 160), height(20, 60), fanOut(0, 5);
        const auto make = [&](CTopic* parent) {
            auto* topic = new CTopic(nullptr, &sheet);
            const int32_t w = width(random), h = height(random);
            topic->SetRectAndTracker(5000, 5000, 5000 + w, 5000 + h);
            topic->childStyle = style == LAYOUT_RADIAL && parent ? uint8_t(LAYOUT_RIGHT) : style;
            topic->branchLine.lineShape = LINE_ELBOW;
            sheet.topics.Add(topic);
            if (parent) {
                topic->parent = parent;
                topic->depth = uint16_t(parent->depth + 1);
                parent->children.Add(topic);
            } else {
                sheet.topLevel.Add(topic);
            }
            return topic;
        };
        root = make(nullptr);
        std::vector<CTopic*> open{root};
        int32_t made = 1;
        for (size_t next = 0; made < topicCount; ++next) {
            CTopic* parent = open[next % open.size()];
            const int32_t count = parent == root ? 8 : fanOut(random);
            for (int32_t i = 0; i < count && made < topicCount; ++i, ++made)
                open.push_back(make(parent));
        }
        // Topics in pre-order; laid out in reverse, children come before their parents.
        Collect(root);
    }

    // As the program restyles a selection without records: the passes hold their subtree moves until
    // the last is done.
    void LayOut()
    {
        layout::HeldSubtreeMoves held;
        for (auto it = preOrder.rbegin(); it != preOrder.rend(); ++it)
            if (!(*it)->children.IsEmpty())
                (*it)->ApplyLayoutStyle((*it)->childStyle, &held);
    }

    CMapSheet sheet;
    CTopic* root = nullptr;

private:
    void Collect(CTopic* topic)
    {
        preOrder.push_back(topic);
        for (void* entry : topic->children)
            Collect(static_cast<CTopic*>(entry));
    }
    std::vector<CTopic*> preOrder;
};
