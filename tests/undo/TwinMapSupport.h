#pragma once
// Twin random maps for comparing a command that holds subtree moves with the straightforward form of it,
// which moves every subtree at once: the maps of one seed, built alike in two sheets, and what of them
// both forms must leave the same.
#include "support/RelationLines.h"
#include "undo/UndoTestSupport.h"

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// One map of a pair: the shared fixture, used as a plain object.
struct TwinMap : UndoFixture {
    void TestBody() override {}
};

enum class Shape { Wide, Deep, Hung, Related };

constexpr std::array kStyles{LAYOUT_RADIAL, LAYOUT_RIGHT, LAYOUT_LEFT, LAYOUT_RIGHT_HIERARCHY, LAYOUT_LEFT_HIERARCHY,
                             LAYOUT_RIGHT_TREE, LAYOUT_LEFT_TREE, LAYOUT_DOWN, LAYOUT_UP};

// Sets up one of a pair and builds in it the map of the seed: 60 topics (45 when deep) with random texts
// and styles, topics hung from topics and lines or relation lines by the shape, some branches collapsed.
// Returns the central topic, or a visible topic with children inside the tree; with hiddenFirst, every
// level under it is hidden (unrecorded) first.
inline CTopic* BuildMap(TwinMap& map, uint32_t seed, Shape shape, bool onCentralTopic, bool hiddenFirst)
{
    map.SetUp();
    std::mt19937 random(seed);
    const auto pick = [&random](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
    CTopic* central = map.NewMap();
    std::vector<CTopic*> topics{central};
    const auto addChild = [&](CTopic* parent) {
        if (parent->children.IsEmpty())
            parent->childStyle = kStyles[pick(kStyles.size())];
        CTopic* child = parent->AddChildWithText(std::string(pick(3) ? "topic " : "a longer topic text ") +
                                                     std::to_string(topics.size()),
                                                 nullptr);
        if (child)
            topics.push_back(child);
        return child;
    };
    const size_t count = shape == Shape::Deep ? 45 : 60;
    while (topics.size() < count) {
        CTopic* parent = nullptr;
        if (shape == Shape::Deep)
            parent = topics[topics.size() - 1 - pick(std::min<size_t>(3, topics.size()))];
        else
            do
                parent = topics[pick(topics.size())];
            while (parent->depth > 2);
        addChild(parent);
    }
    if (shape == Shape::Hung)
        for (int32_t i = 0; i < 4; ++i) {
            CTopic* free = map.FreeTopic({300 + 90 * i, 2600, 380 + 90 * i, 2630}, "hanging");
            topics.push_back(free);
            addChild(free);
            CTopic* holder = topics[1 + pick(count - 1)];
            CMapContainer* on = i % 2 ? static_cast<CMapContainer*>(&holder->branchLine) : holder;
            free->connector = on;
            on->attached.Add(free);
        }
    if (shape == Shape::Related)
        for (int32_t i = 0; i < 4; ++i) {
            CTopic* from = topics[pick(count)];
            CTopic* to = topics[pick(count)];
            if (from != to)
                AddRelationLine(map.sheet, uint8_t(LINE_CURVE + pick(3)), from, ANCHOR_RIGHT, to, ANCHOR_LEFT);
        }
    // Some branches collapsed already, each on its own as a click on its mark does.
    for (int32_t i = 0; i < 5; ++i) {
        CTopic* topic = topics[pick(count)];
        if (topic->parent && !topic->children.IsEmpty())
            topic->parent->CollapseAtDepth(topic->depth, nullptr);
    }
    CTopic* target = central;
    if (!onCentralTopic)
        do
            target = topics[1 + pick(count - 1)];
        while (target->children.IsEmpty() || !target->visible);
    if (hiddenFirst)
        target->CollapseAll(nullptr, nullptr);
    return target;
}

// What the stored records leave out but later layouts read: each topic's layout record and collapse
// snapshot, its visibility, its line's proportions and remembered midpoint, and its children's order.
inline std::string LayoutState(const CMapSheet& sheet)
{
    std::ostringstream state;
    for (void* entry : sheet.topics) {
        const auto* topic = static_cast<const CTopic*>(entry);
        const LayoutDelta& d = topic->layoutDelta;
        state << sheet.topics.Find(topic) << ": delta " << d.left << ' ' << d.top << ' ' << d.right << ' '
              << d.bottom << ' ' << d.centreX << ' ' << d.centreY << " shown " << topic->visible << ' '
              << topic->branchLine.visible << " expanded " << int(topic->expanded) << " snapshot";
        for (const LayoutDelta& s : topic->GetCollapseSnapshot())
            state << ' ' << s.left << ',' << s.top << ',' << s.right << ',' << s.bottom << ',' << s.centreX << ','
                  << s.centreY;
        state << " ratios";
        for (int32_t ratio : topic->branchLine.ratios)
            state << ' ' << ratio;
        state << " mid " << topic->branchLine.lastMidPoint.x << ',' << topic->branchLine.lastMidPoint.y
              << " children";
        for (void* child : topic->children)
            state << ' ' << sheet.topics.Find(child);
        state << '\n';
    }
    return state.str();
}

inline std::string Everything(const TwinMap& map)
{
    return map.MapState() + LayoutState(map.sheet);
}

// Two states compared line by line; a failure names the first line that differs.
inline ::testing::AssertionResult Same(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    std::istringstream a(actual), e(expected);
    std::string lineA, lineE;
    for (int32_t line = 1;; ++line) {
        const bool moreA = bool(std::getline(a, lineA));
        const bool moreE = bool(std::getline(e, lineE));
        if (lineA != lineE || moreA != moreE)
            return ::testing::AssertionFailure() << "line " << line << " differs:\n  " << lineA << "\n  " << lineE;
    }
}
