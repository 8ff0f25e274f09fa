#pragma once
// Records read inside one another (a subtree on the clipboard, group members in any record, lines
// carrying topics and lines) come from data any program may have written: deeper nesting than this is
// refused rather than read by ever deeper recursion.
#include <cstdint>

constexpr int32_t kMaxNestingDepth = 256;

// Counts the records being read inside one another, and among them the nested (clipboard) ones; the
// counts drop again when a record is done.
class NestingGuard {
public:
    explicit NestingGuard(bool nestedForm) : nestedForm_(nestedForm)
    {
        ++depth_;
        nestedDepth_ += nestedForm_;
    }
    ~NestingGuard()
    {
        --depth_;
        nestedDepth_ -= nestedForm_;
    }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool TooDeep() const { return depth_ > kMaxNestingDepth; }
    // Whether a nested record encloses the one being read.
    static bool InsideNestedRecord() { return nestedDepth_ > 0; }
    // Whether another record encloses the one being read, as a group's record encloses its members'.
    static bool InsideAnotherRecord() { return depth_ > 1; }

private:
    bool nestedForm_;
    static inline int32_t depth_ = 0;
    static inline int32_t nestedDepth_ = 0;
};

// Marks the records read inside a record that repeats one read before: they repeat theirs too.
class RepeatedRecordScope {
public:
    explicit RepeatedRecordScope(bool repeated) : repeated_(repeated) { depth_ += repeated_; }
    ~RepeatedRecordScope() { depth_ -= repeated_; }
    RepeatedRecordScope(const RepeatedRecordScope&) = delete;
    RepeatedRecordScope& operator=(const RepeatedRecordScope&) = delete;
    static bool Active() { return depth_ > 0; }

private:
    bool repeated_;
    static inline int32_t depth_ = 0;
};
