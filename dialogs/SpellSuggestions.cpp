/*
 * Finds dictionary words close to an unlisted one and puts them in order. GetSuggestions takes one
 * of two paths: a word without vowels is compared by consonant skeleton, any other by phonetic
 * key, and on both paths IsCloseMatch also admits entries within a small WordDistance. PhoneticKey
 * builds its key by having LetterCode code one letter or letter group at a time. RankSuggestions
 * is a separate step that orders a finished list by the same WordDistance. No state is kept
 * between calls.
 */
#include "dialogs/SpellSuggestions.h"

#include "dialogs/SpellDictionary.h"

#include <algorithm>
#include <cstdlib>

namespace spelling {

namespace {

// A word read as a NUL-terminated text: past its end every letter is NUL.
class Letters {
public:
    // Only a view is kept, so the text must outlive this object.
    explicit Letters(std::string_view text) : text_(text) {}
    // Lets the coding rules look up to three letters ahead, and WordDistance one, without testing
    // for the end.
    char operator[](size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
    size_t size() const { return text_.size(); }

private:
    std::string_view text_;
};

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

std::string UpperCopy(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), Upper);
    return upper;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Upper(x) == Upper(y);
           });
}

// The code of the letter at i of an upper-cased word; i moves to the last letter it consumed.
std::string LetterCode(const Letters& w, size_t& i)
{
    // The caller's loop adds one more to i, so a rule that swallows letters leaves i on the last
    // of them. Rules that look ahead without moving i leave those letters to be coded in their own
    // turn.
    const size_t n = w.size();
    const char c = w[i];
    const char nx = w[i + 1];
    const char before = i > 0 ? w[i - 1] : '\0';
    const bool isLast = i + 1 == n;
    switch (c) {
    case 'A':
        if (i == 0 && nx == 'E') {
            ++i;
            return "E";
        }
        return {};
    case 'E':
    case 'I':
    case 'O':
    case 'U': return {};
    case 'B': return nx == 'R' ? std::string() : "B";
    case 'C': {
        // Later tests override earlier ones, and after CH they look past the H because i has moved
        // onto it. For CK the C gives K here and the K after it gives nothing, so BACK becomes BK.
        std::string code = "K";
        if (nx == 'H') {
            code = "X";
            ++i;
        }
        if (w[i + 1] == 'I' && w[i + 2] == 'A') {
            code = "X";
            i += 2;
        }
        if (w[i + 1] == 'Y')
            code = "S";
        if (w[i + 1] == 'Q')
            code.clear();
        return code;
    }
    case 'D': return isLast ? std::string() : "D";
    case 'F':
    case 'V': return "F";
    case 'G': {
        // GHT gives a single T, so NIGHT becomes NT. GH before any other consonant drops the G,
        // while before a vowel or at the end the J stays and the H is coded in its own turn.
        std::string code = "J";
        if (nx == 'H') {
            const char after = w[i + 2];
            if (after == 'T') {
                i += 2;
                return "T";
            }
            if (!IsVowelLetter(after) && after != '\0')
                code.clear();
        }
        if (nx == 'I' || nx == 'E' || nx == 'Y')
            code = "J";
        if (i == 0 && nx == 'N') {
            code = "N";
            ++i;
        }
        if (w[i + 1] == 'N')
            ++i;
        return code;
    }
    case 'H':
        if (i == 0)
            return "H";
        if (IsVowelLetter(before) && !IsVowelLetter(nx))
            return {};
        return "H";
    case 'J': return "J";
    case 'K': {
        // The K of CK was already coded by the C. A leading KN sounds as N, so KNIGHT gets the
        // same key as NIGHT, NT.
        std::string code = before == 'C' ? std::string() : "K";
        if (i == 0 && nx == 'N') {
            code = "N";
            ++i;
        } else if (code == "K" && nx == 'R') {
            ++i;
        }
        if (w[i + 1] == 'C')
            ++i;
        return code;
    }
    case 'L':
        if (nx == 'C' && w[i + 2] == 'H') {
            i += 2;
            return "LK";
        }
        return "L";
    case 'M': return "M";
    case 'N':
        // N is dropped before D and T, so HAND becomes HD and WANT becomes XT; NENT is taken whole
        // as NT.
        if (nx == 'D') {
            ++i;
            return "D";
        }
        if (nx == 'E' && w[i + 2] == 'N' && w[i + 3] == 'T') {
            i += 3;
            return "NT";
        }
        if (nx == 'T') {
            ++i;
            return "T";
        }
        return "N";
    case 'P':
        if (nx == 'H') {
            ++i;
            return "F";
        }
        if (i == 0 && nx == 'N') {
            ++i;
            return "N";
        }
        return "P";
    case 'Q': return "K";
    case 'R': {
        // A final RT therefore yields two T codes: HEART becomes HTT.
        std::string code = "R";
        if (nx == 'K') {
            code = "K";
            ++i;
        }
        // The T is coded again at its own place.
        if (w[i + 1] == 'T' && i + 2 == n)
            code = "T";
        return code;
    }
    case 'S': {
        // SCH is tested first and consumed whole, so SCHOOL becomes SKL. A last S has no code,
        // which gives CATS and CAT the same key, KT.
        if (nx == 'C' && w[i + 2] == 'H') {
            i += 2;
            return "SK";
        }
        std::string code = "S";
        if (nx == 'H' || nx == 'I' || (nx == 'E' && w[i + 2] == 'I'))
            code = "X";
        return isLast ? std::string() : code;
    }
    case 'T': {
        // TIA and TIO sound as X, so NATION becomes NXN. In TH and TCH the T is silent and the
        // letters after it carry the code: MATCH becomes MX.
        std::string code = "T";
        if (nx == 'I' && (w[i + 2] == 'A' || w[i + 2] == 'O'))
            code = "X";
        if (nx == 'H' || (nx == 'C' && w[i + 2] == 'H') || before == 'F')
            code.clear();
        if (nx == 'A' && w[i + 2] == 'B')
            code.clear();
        return code;
    }
    case 'W': {
        // A leading WR gives R, so WRITE and RIGHT both become RT. The leading WH and WR rules
        // replace the code set here.
        std::string code = IsVowelLetter(nx) ? "X" : "";
        if (i == 0 && nx == 'R') {
            code = "R";
            ++i;
        } else if (i == 0 && nx == 'H') {
            code = "W";
            ++i;
        }
        return code;
    }
    case 'X': return "KS";
    case 'Y': return IsVowelLetter(nx) ? "Y" : ""; // a last Y is followed by nothing
    case 'Z': return "S";
    default: return {};
    }
}

// How far from `from` the text holds a letter that is the same as c; the text's end when none does.
size_t StepsTo(const Letters& text, size_t from, char c)
{
    size_t k = from;
    while (k < text.size() && !IsSameLetter(text[k], c))
        ++k;
    return k - from;
}

// The first letter after p in `from` that `in` holds at or after q: both positions; the ends when none.
std::pair<size_t, size_t> FirstCommonLetter(const Letters& from, size_t p, const Letters& in, size_t q)
{
    // The search starts after p, not at p, because the letter at p is weighed separately by the
    // caller.
    for (size_t p2 = p + 1; p2 < from.size(); ++p2) {
        const size_t q2 = q + StepsTo(in, q, from[p2]);
        if (q2 < in.size())
            return {p2, q2};
    }
    return {from.size(), in.size()};
}

} // namespace

bool IsVowelLetter(char c)
{
    switch (c) {
    case 'A': case 'E': case 'I': case 'O': case 'U':
    case 'a': case 'e': case 'i': case 'o': case 'u': return true;
    default: return false;
    }
}

bool IsSameLetter(char a, char b)
{
    // The two cases of an ASCII letter lie 32 apart.
    return a == b || std::abs(int(a) - int(b)) == 32;
}

std::string_view CutAtBlank(std::string_view text)
{
    // find returns npos when there is no blank, and min turns that into the whole length.
    return text.substr(0, std::min(text.find(' '), text.size()));
}

std::string PhoneticKey(std::string_view word, size_t maxLength)
{
    const std::string upper = UpperCopy(CutAtBlank(word));
    const Letters w(upper);
    std::string key;
    for (size_t i = 0; i < w.size(); ++i) {
        const char c = w[i];
        // A run of one letter is coded once, at its last letter.
        if (c == w[i + 1] || c < 'A' || c > 'Z')
            continue;
        key += LetterCode(w, i);
    }
    // The only vowel LetterCode ever yields is the E of a leading AE: AEON is coded EN and becomes
    // AN. Other leading vowels leave no trace in the key.
    if (!key.empty() && IsVowelLetter(key[0]))
        key[0] = 'A';
    // The default length of 8 matches what a dictionary record can store; a longer key would never
    // equal a stored one.
    return key.substr(0, maxLength);
}

std::string ConsonantSkeleton(std::string_view word)
{
    std::string skeleton;
    // The comparison is with the previous letter of the word, not of the skeleton: letter gives
    // ltr, but banana keeps both n as bnn.
    for (size_t i = 0; i < word.size(); ++i)
        if (!IsVowelLetter(word[i]) && (i == 0 || word[i] != word[i - 1]))
            skeleton += word[i];
    return skeleton;
}

int VowelCount(std::string_view word)
{
    return int(std::count_if(word.begin(), word.end(), IsVowelLetter));
}

int WordDistance(std::string_view first, std::string_view second)
{
    constexpr int kNotComputed = 100;
    const Letters A(first), B(second);
    size_t p = 0, q = 0;
    int d = 0;
    // Walks both words at once and each turn moves at least one position forward. The cheap cases
    // come first: a letter extra in one word, or one letter replaced. For cat and cart the t meets
    // the r, matches one further on and costs 1; recieve and receive cost 2, one for each side of
    // the swap.
    while (p < A.size() || q < B.size()) {
        const char a = A[p], b = B[q];
        if (IsSameLetter(a, b)) {
            ++p, ++q;
        } else if (p >= A.size()) {
            ++d, ++q;
        } else if (q >= B.size()) {
            ++d, ++p;
        } else if (IsSameLetter(A[p + 1], b)) {
            ++d, ++p;
        } else if (IsSameLetter(a, B[q + 1])) {
            ++d, ++q;
        } else if (IsSameLetter(A[p + 1], B[q + 1])) {
            ++d, ++p, ++q;
        } else {
            // No single step brings the words together, so longer skips are weighed: o letters of
            // B up to a, r letters of A up to b, or j letters of both. A letter that is not found
            // counts as the whole rest of the word. For xyz and pqr all three are 3, o wins the
            // tie, and the rest of the first word then costs 3 more, making 6.
            const int o = int(StepsTo(B, q, a));
            const int r = o > 1 ? int(StepsTo(A, p, b)) : kNotComputed;
            int j = kNotComputed;
            if (o > 1 && r > 1) {
                j = 0;
                while (p + j < A.size() && q + j < B.size() && !IsSameLetter(A[p + j], B[q + j]))
                    ++j;
            }
            // f and g skip unequal amounts in the two words to reach a common letter, searched
            // from A and from B in turn. Both start at a high value so that a path not worked out
            // loses against short ones.
            int f = kNotComputed, g = kNotComputed;
            std::pair<size_t, size_t> fAt, gAt; // (position in A, position in B)
            if (o > 1 && r > 1 && j > 1) {
                fAt = FirstCommonLetter(A, p, B, q);
                f = int(fAt.first - p) + int(fAt.second - q) - 1;
            }
            if (o > 1 && r > 1 && j > 1 && f > 1) {
                // The search runs from B, so its positions come back in the opposite order and are
                // swapped for gAt.
                const auto [q2, p2] = FirstCommonLetter(B, q, A, p);
                gAt = {p2, q2};
                g = int(q2 - q) + int(p2 - p) - 1;
            }
            // Moves past a common letter, unless a word has ended there.
            const auto moveTo = [&](std::pair<size_t, size_t> at) {
                // The common letter matches at no cost. At a word's end the position stays put, so
                // it never passes the size.
                p = at.first < A.size() ? at.first + 1 : at.first;
                q = at.second < B.size() ? at.second + 1 : at.second;
            };
            if (o <= r && o <= j && o <= f && o <= g) {
                d += o, q += size_t(o);
            } else if (r <= j && r <= f && r <= g) {
                d += r, p += size_t(r);
            } else if (g < f) {
                d += g;
                moveTo(gAt);
            } else if (f < j) {
                d += f;
                moveTo(fAt);
            } else {
                d += j, p += size_t(j), q += size_t(j);
            }
        }
    }
    return d;
}

bool IsCloseMatch(std::string_view a, int lengthA, std::string_view b, int lengthB)
{
    // The lengths are the caller's, not measured here. This cheap test spares most of the distance
    // work on a long dictionary, and a first word under four letters never matches.
    if (std::abs(lengthA - lengthB) >= 4 || lengthA < 4)
        return false;
    const int d = WordDistance(a, b);
    // Four letters allow one difference, so cart and cast match; five or more allow two.
    return (lengthA >= 5 && d <= 2) || (lengthA == 4 && d <= 1);
}

std::vector<std::string> GetSuggestions(std::string_view word, const std::vector<SpellDictEntry>& entries)
{
    std::vector<std::string> list;
    if (word.size() > kMaxSuggestedWordLength)
        return list;
    const std::string upper = UpperCopy(CutAtBlank(word));
    const int length = int(upper.size());
    if (VowelCount(word) == 0) {
        const std::string skeleton = ConsonantSkeleton(word);
        // For brd the distance test fails because the word has only three letters, but bird has
        // the same skeleton and is one letter longer, so it is offered.
        for (const SpellDictEntry& entry : entries)
            if (IsCloseMatch(word, length, entry.word, entry.length) ||
                (EqualIgnoringCase(ConsonantSkeleton(entry.word), skeleton) && std::abs(length - entry.length) < 3))
                list.push_back(entry.word);
        return list;
    }
    // An equal key is enough whatever the distance, so nite, with the key NT, finds night. In the
    // distance test the entry comes first, so its length sets the limits.
    const std::string key = PhoneticKey(upper);
    for (const SpellDictEntry& entry : entries)
        if (entry.key == key || IsCloseMatch(entry.word, entry.length, upper, length))
            list.push_back(entry.word);
    return list;
}

void RankSuggestions(std::string_view word, std::vector<std::string>& candidates)
{
    std::vector<std::pair<int, std::string>> ranked;
    ranked.reserve(candidates.size());
    // std::move is only a cast here; the distance is worked out before the string is actually
    // moved into the pair.
    for (std::string& candidate : candidates)
        ranked.emplace_back(WordDistance(word, candidate), std::move(candidate));
    std::sort(ranked.begin(), ranked.end());
    candidates.clear();
    for (auto& [distance, candidate] : ranked)
        candidates.push_back(std::move(candidate));
}

} // namespace spelling
