#pragma once

#include <string>
#include <vector>

namespace vessen::inline game {

/// A cycle of gaps between products, and how far it has been followed.
struct PatternMatch {
    /// In fixed steps.
    std::vector<int> Pattern;
    /// Completed repetitions.
    int Count = 0;
    /// Where in Pattern the gap that is expected next lies.
    int MatchIdx = 0;

    int Length() const { return static_cast<int>(Pattern.size()); }
    int NextToken() const { return Pattern.at(static_cast<size_t>(MatchIdx)); }
    int TotalLength() const { return Count * Length(); }
    int TotalTokens() const { return TotalLength() + MatchIdx; }
    /// Seconds: of one cycle, and of all that has matched.
    float PatternTime() const;
    float PatternTimeWithRepeats() const;
    std::string ToString() const;

    void Advance();
    /// The same cycle at the same place, however often it has repeated.
    bool operator==(const PatternMatch& other) const { return MatchIdx == other.MatchIdx && Pattern == other.Pattern; }
};

/// Finds the cycles in a stream of gaps.
class PatternFinder {
public:
    const int MaxPatternLength;

    explicit PatternFinder(int maxPatternLength) : MaxPatternLength(maxPatternLength) {}

    void Next(int timing);
    /// Drops the cycles whose next product is overdue after so long a wait, and tells whether there were any.
    bool RemovePatternsWithLowerNextToken(int maxValue);

    /// Oldest first.
    const std::vector<PatternMatch>& ValidCyclingPatterns() const { return cyclingPatterns; }
    std::vector<PatternMatch> RepeatingPatterns(int minimumRepetitions) const;
    /// The cycling ones, then those that may yet turn out to cycle.
    std::vector<PatternMatch> AllPatterns() const;
    /// Null when there is none, the oldest among equals, and valid until the finder changes.
    const PatternMatch* LongestRepeatingPattern(int minimumRepetitions) const;
    const PatternMatch* ShortestRepeatingPattern() const;

private:
    void BeginCycle(PatternMatch match);

    std::vector<PatternMatch> cyclingPatterns;
    /// The gaps since each of the latest products.
    std::vector<PatternMatch> potentialPatterns;
};

}
