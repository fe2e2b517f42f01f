/*
 * Finds cycles by trying each recent run of gaps as a candidate. potentialPatterns holds the runs
 * that end at the latest gap, longest first; when the next gap equals a run's first, Next starts a
 * copy of it in cyclingPatterns. A cycle stays there while each new gap is the one it expects, and
 * the queries for repeating patterns pick from that list.
 */
#include "game/economy/PatternFinder.h"

#include "engine/system/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace vessen::inline game {
namespace {

int SumOfFirst(const std::vector<int>& tokens, int count) {
    return std::accumulate(tokens.begin(), tokens.begin() + count, 0);
}

template <class Better>
const PatternMatch* BestByLength(const std::vector<PatternMatch>& matches, int minimumRepetitions, Better better) {
    const PatternMatch* best = nullptr;
    for (const PatternMatch& match : matches)
        if (match.Count >= minimumRepetitions && (!best || better(match.Length(), best->Length())))
            best = &match;
    return best;
}

}

float PatternMatch::PatternTime() const {
    return static_cast<float>(SumOfFirst(Pattern, Length())) * Time::FixedDeltaTime();
}

float PatternMatch::PatternTimeWithRepeats() const {
    // Whole cycles, then the part under way: Pattern [3,5], Count 2 and MatchIdx 1 give 8 * 2 + 3
    // = 19 steps.
    const int steps = SumOfFirst(Pattern, Length()) * Count + SumOfFirst(Pattern, MatchIdx);
    return static_cast<float>(steps) * Time::FixedDeltaTime();
}

std::string PatternMatch::ToString() const {
    return fmt::format("Pattern: (Pattern: [{}], Count: {}, MatchIdx: {})", fmt::join(Pattern, ","), Count, MatchIdx);
}

void PatternMatch::Advance() {
    if (++MatchIdx == Length()) {
        MatchIdx = 0;
        ++Count;
    }
}

void PatternFinder::Next(int timing) {
    // New cycles join after this pass, since BeginCycle has already counted this gap for them. The
    // runs grow last, so each is compared with the gap that follows it: after 3, 5, another 3
    // starts [3,5] at MatchIdx 1.
    std::erase_if(cyclingPatterns, [&](const PatternMatch& match) { return match.NextToken() != timing; });
    for (PatternMatch& match : cyclingPatterns)
        match.Advance();

    for (const PatternMatch& potential : potentialPatterns)
        if (potential.Pattern.front() == timing)
            BeginCycle(potential);

    std::erase_if(potentialPatterns, [&](const PatternMatch& match) { return match.Length() >= MaxPatternLength; });
    potentialPatterns.emplace_back();
    for (PatternMatch& potential : potentialPatterns)
        potential.Pattern.push_back(timing);
}

void PatternFinder::BeginCycle(PatternMatch match) {
    // The run has been seen once, and a run of one gap reaches Count 2 in Advance at once.
    // Equality ignores Count, so an older twin with its higher count stays.
    match.Count = 1;
    match.Advance();
    if (std::ranges::find(cyclingPatterns, match) == cyclingPatterns.end())
        cyclingPatterns.push_back(std::move(match));
}

bool PatternFinder::RemovePatternsWithLowerNextToken(int maxValue) {
    return std::erase_if(cyclingPatterns, [&](const PatternMatch& match) { return match.NextToken() < maxValue; }) > 0;
}

std::vector<PatternMatch> PatternFinder::RepeatingPatterns(int minimumRepetitions) const {
    std::vector<PatternMatch> repeating = cyclingPatterns;
    std::erase_if(repeating, [&](const PatternMatch& match) { return match.Count < minimumRepetitions; });
    return repeating;
}

std::vector<PatternMatch> PatternFinder::AllPatterns() const {
    std::vector<PatternMatch> all = cyclingPatterns;
    all.insert(all.end(), potentialPatterns.begin(), potentialPatterns.end());
    return all;
}

const PatternMatch* PatternFinder::LongestRepeatingPattern(int minimumRepetitions) const {
    return BestByLength(cyclingPatterns, minimumRepetitions, std::greater());
}

const PatternMatch* PatternFinder::ShortestRepeatingPattern() const {
    // A cycle that has merely begun again still has Count 1.
    return BestByLength(cyclingPatterns, 2, std::less());
}

}
