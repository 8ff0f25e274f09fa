#include "model/ReadForest.h"

#include "model/Topic.h"

const CTopic* ReadForest::Up(const CTopic* topic) const
{
    const auto shortcut = m_shortcuts.find(topic);
    return shortcut != m_shortcuts.end() ? shortcut->second : topic->parent;
}

const CTopic* ReadForest::RootOf(const CTopic* topic)
{
    const CTopic* root = topic;
    for (const CTopic* up = Up(root); up; up = Up(root)) {
        root = up;
        ++m_steps;
    }
    // A root found later above this one is reached from it in one more step.
    for (const CTopic* walk = topic; walk != root;) {
        const CTopic* next = Up(walk);
        m_shortcuts[walk] = root;
        walk = next;
    }
    return root;
}
