// libFuzzer target: feeds an arbitrary text and pattern to every matcher of
// the list, with their output discarded, and checks the occurrences each one
// reports against std::search. The programs share names (main, bruteForce,
// KMP, MaxOverlap), so the build gives each program's copies names of their
// own, which demo_fuzzed.h lists.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "demo_fuzzed.h"
#include "occurrences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte gives the pattern's length; the pattern follows, then the text.
    size_t patternLength = std::min<size_t>(data[0] % 16, size - 1);
    std::string pattern(data + 1, data + 1 + patternLength);
    std::string text(data + 1 + patternLength, data + size);

    // An empty pattern is never found.
    std::vector<int> expected;
    if (!pattern.empty())
        expected = searchPositions(text, pattern);

    NullBuffer discard;
    std::streambuf* saved = std::cout.rdbuf(&discard);
    for (const Fuzzed& fuzzed : FUZZED) {
        if (fuzzed.prepare != nullptr)
            fuzzed.prepare(static_cast<int>(pattern.size()));
        if (driverPositions(fuzzed.matcher, text, pattern, fuzzed.resume) != expected)
            std::abort();
    }
    std::cout.rdbuf(saved);
    return 0;
}
