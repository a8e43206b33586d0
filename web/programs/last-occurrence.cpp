// last-occurrence's side of the page: its findLastPos, which explains each
// shift and grades the table a learner builds, and its slips.

#include <emscripten/emscripten.h>

#include <string>

#include "slips.h"

int findLastPos(std::string pattern, char c);

// The program's findLastPos, for a pattern and a character code.
extern "C" EMSCRIPTEN_KEEPALIVE int findLastPos(const char* pattern, int c)
{
    return findLastPos(std::string(pattern), static_cast<char>(c));
}

namespace {

// The rule: d = j - findLastPos(c), and by one when d is 0 or less.

// no-guard: moves by d even when the last c lies right of j and d is 0 or
// less.
int noGuard(std::string pattern, int j, char c) { return j - findLastPos(pattern, c); }

// left-of-j: looks for c only left of j; the rule searches the whole pattern.
int leftOfJ(std::string pattern, int j, char c)
{
    int i = j - 1;
    while (i >= 0 && pattern[i] != c)
        i--;
    return j - i;
}

// from-the-end: counts from the pattern's end, not from the mismatch.
int fromTheEnd(std::string pattern, char c)
{
    int d = static_cast<int>(pattern.length()) - 1 - findLastPos(pattern, c);
    return d <= 0 ? 1 : d;
}

// first-occurrence: the first index of c in the pattern, not the last.
int firstOccurrence(std::string pattern, char c)
{
    for (int i = 0; i < static_cast<int>(pattern.length()); i++)
        if (pattern[i] == c)
            return i;
    return -1;
}

// distance-from-end: how far the last c stands from the pattern's end, and
// the pattern's length when c is absent, as a precomputed bad-character
// shift table holds; the rule's table holds the index itself.
int distanceFromEnd(std::string pattern, char c)
{
    return static_cast<int>(pattern.length()) - 1 - findLastPos(pattern, c);
}
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int shiftSlip(const char* id, const char* pattern, int j, int c)
{
    const std::string slip = id;
    if (!inPattern(pattern, j))
        return none;
    if (slip == "no-guard")
        return noGuard(pattern, j, static_cast<char>(c));
    if (slip == "left-of-j")
        return leftOfJ(pattern, j, static_cast<char>(c));
    if (slip == "from-the-end")
        return fromTheEnd(pattern, static_cast<char>(c));
    return none;
}

// The table is kept by character: L is not read.
extern "C" EMSCRIPTEN_KEEPALIVE int entrySlip(const char* id, const char* pattern, int /*L*/, int c,
    const unsigned char* /*asked*/, int /*count*/)
{
    const std::string slip = id;
    if (slip == "first-occurrence")
        return firstOccurrence(pattern, static_cast<char>(c));
    if (slip == "distance-from-end")
        return distanceFromEnd(pattern, static_cast<char>(c));
    return none;
}
