// prefix-overlap-memo's side of the page: copies of the table as each block
// begins, which the page reads to explain each step and to grade the table a
// learner builds, and its slips. The entry makes a fresh table before every
// run of a learner's input by the list's `prepare`, as main does. Its
// MaxOverlap is not exported: it writes the table.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "overlap-slips.h"
#include "page.h"

extern std::vector<int> KMPFailureF;
void prepareFailureTable(int m);

namespace {

// The copies of the table among the lines not handed over yet, one after
// another: each the index of its block's T line among those lines, then the
// table's entries (the table keeps its size for a whole run).
std::vector<int> tableCopies;

// As each block begins, the table that its step starts from is copied; the
// copies go with their lines.
const bool hooked = [] {
    pageHooks.atBlock = [](int line) {
        tableCopies.push_back(line);
        tableCopies.insert(tableCopies.end(), KMPFailureF.begin(), KMPFailureF.end());
    };
    pageHooks.atHandOver = [] { tableCopies.clear(); };
    return true;
}();

// The table as the run's calls of MaxOverlap leave it, for the prefixes of the
// lengths asked, in order. The program stores only borders of 1 or more.

// zero-remembered, zero-stored: a scan that finds no border stores 0, as if
// it were a border, so that a length once scanned is never scanned again.
std::vector<int> zeroRemembered(std::string pattern, std::vector<int> asked)
{
    prepareFailureTable(static_cast<int>(pattern.length()));
    for (int L : asked)
        if (L < static_cast<int>(KMPFailureF.size()))
            KMPFailureF[L] = MaxOverlap(pattern.substr(0, L));
    return KMPFailureF;
}

// filled-in-advance, unasked-filled: every length the run has not asked for
// yet filled with its border, 0 too, as if the table were made before the
// search; the program writes an entry only when the run first asks for its
// length. The lengths asked stand as the program's own calls leave them.
std::vector<int> filledInAdvance(std::string pattern, std::vector<int> asked)
{
    prepareFailureTable(static_cast<int>(pattern.length()));
    for (int L : asked)
        MaxOverlap(pattern.substr(0, L));
    for (int L = 0; L < static_cast<int>(KMPFailureF.size()); L++)
        if (std::find(asked.begin(), asked.end(), L) == asked.end())
            KMPFailureF[L] = MaxOverlap(pattern.substr(0, L));
    return KMPFailureF;
}
} // namespace

// The overlap table as it stands: its number of entries, and where they are
// in the module's memory, each a border length or -1 where none is stored.
// The page reads it after a run, and its copies as each block began with the
// lines handed over, to see it grow step by step.
extern "C" EMSCRIPTEN_KEEPALIVE int failureTableSize()
{
    return static_cast<int>(KMPFailureF.size());
}

extern "C" EMSCRIPTEN_KEEPALIVE const int* failureTable() { return KMPFailureF.data(); }

// The copies of the table taken as each block began, among the lines being
// handed over: where they are, and how many ints they take.
extern "C" EMSCRIPTEN_KEEPALIVE const int* failureTableCopies() { return tableCopies.data(); }

extern "C" EMSCRIPTEN_KEEPALIVE int failureTableCopiesSize()
{
    return static_cast<int>(tableCopies.size());
}

// The slips call this program's MaxOverlap, which writes the run's table:
// they leave it as they found it.
extern "C" EMSCRIPTEN_KEEPALIVE int shiftSlip(const char* id, const char* pattern, int j, int /*c*/)
{
    if (!inPattern(pattern, j))
        return none;
    const std::vector<int> kept = KMPFailureF;
    int gives = overlapShiftSlip(id, pattern, j);
    KMPFailureF = kept;
    return gives;
}

extern "C" EMSCRIPTEN_KEEPALIVE int entrySlip(
    const char* id, const char* pattern, int L, int /*c*/, const unsigned char* asked, int count)
{
    const std::string slip = id;
    const std::vector<int> lengths(asked, asked + count);
    if (!inPattern(pattern, L) || !std::all_of(lengths.begin(), lengths.end(), [&](int at) {
            return inPattern(pattern, at);
        }))
        return none;
    const std::vector<int> kept = KMPFailureF;
    std::vector<int> table; // empty when none could be made
    if (slip == "zero-remembered" || slip == "zero-stored")
        table = zeroRemembered(pattern, lengths);
    else if (slip == "filled-in-advance" || slip == "unasked-filled")
        table = filledInAdvance(pattern, lengths);
    KMPFailureF = kept;
    return L < static_cast<int>(table.size()) ? table[L] : none;
}
