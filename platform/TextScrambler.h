#pragma once
// Turns a short text (a user id or password of the web storage) into a longer text of the same
// character set that differs on every call, and back. Every failure gives an empty text.
#include <functional>
#include <string>

namespace tw {

class CTextScrambler {
public:
    // The random numbers the scrambler draws (non-negative); the C library's generator by default.
    using RandomSource = std::function<int()>;

    // Kind 0: the 94 printable characters other than the blank; kind 1: letters and digits.
    explicit CTextScrambler(int kind = 0, RandomSource random = {});

    // Starts over with a kind; the default generator is seeded from the clock. Any other kind than
    // 0 or 1 leaves the scrambler without an alphabet (every call then gives an empty text).
    void Init(int kind);
    // Makes the working alphabet the base rotated right by k; a negative k draws one. Returns k.
    int Rotate(int k);
    std::string Encode(const std::string& text);
    std::string Decode(const std::string& text);

    int RotationIndex() const { return rotation_; }

private:
    int Random();

    RandomSource random_;
    int size_ = 0;
    int rotation_ = -1;
    std::string base_;
    std::string working_;
    std::string result_;
};

} // namespace tw
