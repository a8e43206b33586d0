// What every program's slips share (programs/NAME.cpp): each is the
// program's shift rule, or the table it consults, with one plausible mistake,
// as a learner who makes that mistake would work it out. The page grades an
// answer by the program; when a wrong answer equals what a slip gives, the
// page names that slip. A shift slip gives the amount the pattern moves after
// a mismatch at pattern index j on the text character c; a table slip gives
// the entry for c or for the length L. Each program's module answers the page
// through the two entries below, by a slip's id, the one the page shows it
// under.

#pragma once

#include <string>

// What a slip the program does not have gives, or a question outside the
// pattern.
constexpr int none = -1000;

// Every slip reads a pattern index or a prefix length below m (but
// last-occurrence's table, kept by character), and a memo slip's lengths
// asked too; anything else is no question, and gives none.
inline bool inPattern(const std::string& pattern, int index)
{
    return index >= 0 && index < static_cast<int>(pattern.length());
}

// The page's entries to the slips, with a character's code for c: the move
// after a mismatch at j, and the table's entry for the character c or for the
// index or length L, where the memo's is the entry as the run's calls of
// MaxOverlap for the `count` lengths `asked` leave it.
extern "C" int shiftSlip(const char* id, const char* pattern, int j, int c);
extern "C" int entrySlip(
    const char* id, const char* pattern, int L, int c, const unsigned char* asked, int count);
