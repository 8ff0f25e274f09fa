/*
 * Encodes each character as a pair: a randomly placed character of a rotated alphabet, and one
 * whose distance from it is the position of the original. A last character records the rotation,
 * so Decode can rebuild the same working alphabet before it reads the pairs. Both directions share
 * the working alphabet and the result buffer, so one object must not be used from two threads at
 * once.
 */
#include "platform/TextScrambler.h"

#include <cstdlib>
#include <ctime>

namespace tw {

namespace {

// The orders of the two alphabets are part of the stored texts' format: never change them.
constexpr char kPrintable[] = "ja#@0Kq`sD869r3lBRv)WQ4uF:bMU*^%h>Oe}1X5S_nf?$z.7y\"L|Y~2!-;Nco<'H=GIJ\\d/xV+{gtp(iP&T,kCmEwZ][A";
constexpr char kAlphanumeric[] = "UgFACBsIdnHx09uyhRkpKrZ1JtzaEjMf4Yc6V5LWlOTN8mGweov3DQqbXPi7S2";
static_assert(sizeof(kPrintable) - 1 == 94 && sizeof(kAlphanumeric) - 1 == 62);

} // namespace

CTextScrambler::CTextScrambler(int kind, RandomSource random)
    : random_(std::move(random))
{
    Init(kind);
}

void CTextScrambler::Init(int kind)
{
    base_.clear();
    working_.clear();
    size_ = 0;
    if (!random_)
        std::srand(unsigned(std::time(nullptr)));
    rotation_ = -1;
    if (kind == 0)
        base_ = kPrintable;
    else if (kind == 1)
        base_ = kAlphanumeric;
    else
        return;
    size_ = int(base_.size());
    working_ = base_;
}

int CTextScrambler::Random()
{
    return random_ ? random_() : std::rand();
}

int CTextScrambler::Rotate(int k)
{
    if (size_ == 0)
        return k;
    if (k < 0)
        k = Random() % size_;
    // A rotation of the alphabet's size or more leaves the base order and is returned unreduced.
    if (k >= size_) {
        working_ = base_;
        return k;
    }
    // With 62 characters and k = 2, place 0 takes base character (0 - 2 + 62) % 62 = 60. The added
    // size keeps the index from going negative.
    for (int i = 0; i < size_; ++i)
        working_[size_t(i)] = base_[size_t(((i - k) % size_ + size_) % size_)];
    return k;
}

std::string CTextScrambler::Encode(const std::string& text)
{
    result_.clear();
    if (text.empty() || size_ == 0)
        return result_;
    const int k = Rotate(-1);
    rotation_ = k;
    for (char c : text) {
        const size_t j = working_.find(c);
        // One character outside the alphabet fails the whole text; no partial result is returned.
        if (j == std::string::npos) {
            result_.clear();
            return result_;
        }
        // With size 62, a character at j = 5 and p = 60 is written as the characters at 60 and (5
        // + 60) % 62 = 3.
        const int p = Random() % size_;
        result_.push_back(working_[size_t(p)]);
        result_.push_back(working_[(j + size_t(p)) % size_t(size_)]);
    }
    // Taken from the base alphabet, because the reader does not know the rotation until it has
    // this character.
    result_.push_back(base_[size_t(k)]);
    return result_;
}

std::string CTextScrambler::Decode(const std::string& text)
{
    result_.clear();
    if (text.empty() || size_ == 0)
        return result_;
    const size_t marker = base_.find(text.back());
    // Encoded texts have odd length: two characters for each original one plus the marker, so
    // three become seven.
    if (marker == std::string::npos || text.size() % 2 == 0)
        return result_;
    rotation_ = Rotate(int(marker));
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const size_t p = working_.find(text[i]);
        const size_t q = working_.find(text[i + 1]);
        if (p == std::string::npos || q == std::string::npos) {
            result_.clear();
            return result_;
        }
        // Undoes the sum made by Encode: p = 60 and q = 3 give (3 + 62 - 60) % 62 = 5.
        result_.push_back(working_[(q + size_t(size_) - p) % size_t(size_)]);
    }
    return result_;
}

} // namespace tw
