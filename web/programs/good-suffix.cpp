// good-suffix's side of the page: its goodSuffixShift, which explains each
// shift and grades the table a learner builds, and its slips.

#include <emscripten/emscripten.h>

#include <string>

#include "slips.h"

int goodSuffixShift(std::string pattern, int j);

// The program's goodSuffixShift after a mismatch at pattern index j < m - 1;
// its report is kept with the output, for the page to take.
extern "C" EMSCRIPTEN_KEEPALIVE int goodSuffixShift(const char* pattern, int j)
{
    return goodSuffixShift(std::string(pattern), j);
}

namespace {

// The rule, as goodSuffixShift works it out after a mismatch at j < m - 1,
// without its report: phase 1, the rightmost other copy of the good suffix,
// at k from j down to 0, moving by j + 1 - k; phase 2, the longest pattern
// prefix shorter than the good suffix that ends the pattern, moving by m - k;
// else m.

// Whether the pattern's characters from k are a copy of the good suffix.
bool copyAt(const std::string& pattern, int j, int k)
{
    return pattern.substr(k, pattern.length() - j - 1) == pattern.substr(j + 1);
}

// Phase 2's shift, or m when it finds no prefix.
int prefixPhase(const std::string& pattern, int j)
{
    int m = static_cast<int>(pattern.length());
    for (int k = m - j - 2; k >= 1; k--)
        if (pattern.substr(0, k) == pattern.substr(m - k))
            return m - k;
    return m;
}

// no-prefix-phase: forgets phase 2; with no copy the shift is m.
int noPrefixPhase(std::string pattern, int j)
{
    for (int k = j; k >= 0; k--)
        if (copyAt(pattern, j, k))
            return j + 1 - k;
    return static_cast<int>(pattern.length());
}

// strong-rule: skips a copy whose character in front equals pattern[j], as
// the textbook's strong rule does; this program does not check it.
int strongRule(std::string pattern, int j)
{
    for (int k = j; k >= 0; k--)
        if (copyAt(pattern, j, k) && !(k > 0 && pattern[k - 1] == pattern[j]))
            return j + 1 - k;
    return prefixPhase(pattern, j);
}

// leftmost-copy: takes the leftmost copy, trying k from 0 up.
int leftmostCopy(std::string pattern, int j)
{
    for (int k = 0; k <= j; k++)
        if (copyAt(pattern, j, k))
            return j + 1 - k;
    return prefixPhase(pattern, j);
}

// bad-character: applies the last-occurrence rule instead, bringing the
// pattern's last c under the text's c, and by one when that is 0 or less.
int badCharacter(std::string pattern, int j, char c)
{
    int i = static_cast<int>(pattern.length()) - 1;
    while (i >= 0 && pattern[i] != c)
        i--;
    return j - i <= 0 ? 1 : j - i;
}
// The move each slip gives at j on c.
int shift(const std::string& slip, const std::string& pattern, int j, char c)
{
    if (slip == "no-prefix-phase")
        return noPrefixPhase(pattern, j);
    if (slip == "strong-rule")
        return strongRule(pattern, j);
    if (slip == "leftmost-copy")
        return leftmostCopy(pattern, j);
    if (slip == "bad-character")
        return badCharacter(pattern, j, c);
    return none;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int shiftSlip(const char* id, const char* pattern, int j, int c)
{
    if (!inPattern(pattern, j))
        return none;
    return shift(id, pattern, j, static_cast<char>(c));
}

// The table holds the shift at each j, so each slip of the move but the
// bad-character rule's, which reads the text, slips on the entry at L alike.
extern "C" EMSCRIPTEN_KEEPALIVE int entrySlip(const char* id, const char* pattern, int L, int c,
    const unsigned char* /*asked*/, int /*count*/)
{
    const std::string slip = id;
    if (!inPattern(pattern, L) || slip == "bad-character")
        return none;
    return shift(slip, pattern, L, static_cast<char>(c));
}
