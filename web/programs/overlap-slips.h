// The slips of the prefix-overlap rule, which prefix-overlap and
// prefix-overlap-memo share (programs/prefix-overlap.cpp and
// programs/prefix-overlap-memo.cpp), each calling its own program's
// MaxOverlap.

#pragma once

#include <string>

#include "kmp.h"
#include "slips.h"

// The rule: after a mismatch at j >= 1, j less the longest border of the
// first j characters, MaxOverlap's answer.

// shortest-border: MaxOverlap trying the shortest candidate first, so that
// it gives the shortest border of 1 or more, where the rule wants the
// longest.
inline int shortestBorder(std::string S)
{
    int L = static_cast<int>(S.length());
    for (int p = 1; p < L; p++)
        if (S.substr(0, p) == S.substr(L - p))
            return p;
    return 0;
}

// by-the-border: moves by the border, not by j less it.
inline int byTheBorder(std::string pattern, int j) { return MaxOverlap(pattern.substr(0, j)); }

// past-the-prefix: moves by j, as if the prefix had no border.
inline int pastThePrefix(int j) { return j; }

// wrong-prefix: takes the border of the first j + 1 characters, the
// mismatched pattern character included.
inline int wrongPrefix(std::string pattern, int j)
{
    return j - MaxOverlap(pattern.substr(0, j + 1));
}
// The move each slip gives after a mismatch at j.
inline int overlapShiftSlip(const std::string& slip, const std::string& pattern, int j)
{
    if (slip == "by-the-border")
        return byTheBorder(pattern, j);
    if (slip == "past-the-prefix")
        return pastThePrefix(j);
    if (slip == "shortest-border")
        return j - shortestBorder(pattern.substr(0, j));
    if (slip == "wrong-prefix")
        return wrongPrefix(pattern, j);
    return none;
}
