#pragma once
// The trees that topics read from a flat document form while their parent links are made one by one:
// whether a link would close a loop is asked once per topic, and walking up to the root each time makes
// a deep map cost the square of its depth. Root lookups here are near constant: every walk leaves
// shortcuts to the root it found, which stay true because links are only ever added.
#include <cstdint>
#include <unordered_map>

class CTopic;

class ReadForest {
public:
    // The topmost ancestor of the topic, or the topic itself when it has no parent.
    const CTopic* RootOf(const CTopic* topic);
    // Steps taken along parents and shortcuts so far.
    int64_t Steps() const { return m_steps; }

private:
    const CTopic* Up(const CTopic* topic) const;

    std::unordered_map<const CTopic*, const CTopic*> m_shortcuts;
    int64_t m_steps = 0;
};
