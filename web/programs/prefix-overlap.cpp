// prefix-overlap's side of the page: its MaxOverlap, which explains each
// shift and grades the table a learner builds, and its slips.

#include <emscripten/emscripten.h>

#include <string>

#include "overlap-slips.h"

// The program's MaxOverlap: the length of the longest border of S.
extern "C" EMSCRIPTEN_KEEPALIVE int MaxOverlap(const char* S) { return MaxOverlap(std::string(S)); }

namespace {

// prefix-elsewhere: the longest proper prefix that occurs again anywhere in S,
// not only at its end.
int prefixElsewhere(std::string S)
{
    int L = static_cast<int>(S.length());
    for (int p = L - 1; p >= 1; p--)
        for (int at = 1; at + p <= L; at++)
            if (S.substr(0, p) == S.substr(at, p))
                return p;
    return 0;
}
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int shiftSlip(const char* id, const char* pattern, int j, int /*c*/)
{
    if (!inPattern(pattern, j))
        return none;
    return overlapShiftSlip(id, pattern, j);
}

extern "C" EMSCRIPTEN_KEEPALIVE int entrySlip(const char* id, const char* pattern, int L, int /*c*/,
    const unsigned char* /*asked*/, int /*count*/)
{
    const std::string slip = id;
    if (!inPattern(pattern, L))
        return none;
    if (slip == "shortest-border")
        return shortestBorder(std::string(pattern).substr(0, L));
    if (slip == "prefix-elsewhere")
        return prefixElsewhere(std::string(pattern).substr(0, L));
    return none;
}
