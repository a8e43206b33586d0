/*
 * Collects occurrence positions two ways so they can be compared: searchPositions restarts
 * std::search one place past each hit, so overlapping occurrences count, and driverPositions runs
 * the driver's loop but keeps each position instead of printing it.
 */
#include "occurrences.h"

#include <algorithm>

std::vector<int> searchPositions(const std::string& text, const std::string& pattern)
{
    std::vector<int> positions;
    for (auto it = std::search(text.begin(), text.end(), pattern.begin(), pattern.end());
         it != text.end(); it = std::search(it + 1, text.end(), pattern.begin(), pattern.end()))
        positions.push_back(static_cast<int>(it - text.begin()));
    return positions;
}

std::vector<int> driverPositions(
    Matcher matcher, const std::string& text, const std::string& pattern, Resume resume)
{
    std::vector<int> positions;
    for (int last = matcher(text, pattern, 0); last != -1;
         last = matcher(text, pattern, resume(text, pattern, last))) {
        positions.push_back(last);
        // Distinct shifts number at most text.size(), so more entries mean a shift repeated;
        // stopping keeps the loop finite, and the surplus still fails the comparison.
        if (positions.size() > text.size()) // a matcher that does not advance
            break;
    }
    return positions;
}
