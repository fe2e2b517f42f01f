/*
 * Gives scenarios their waits, their checks and the means to run routines. Time is counted in
 * fixed updates, so a wait takes the same number of steps however fast the machine is. A check
 * that does not hold throws ScenarioFailure, with the caller's file and line where it has them.
 */
#include "script/Vocabulary.h"

namespace vessen::inline script {

int StepsFor(float seconds) {
    // With a step of 0.02 s, 0.3 s makes 15 steps, and 0 s still makes one.
    return std::max(RoundToInt(seconds / Time::FixedDeltaTime()), 1);
}

Routine WaitSteps(int count) {
    for (int step = 0; step < count; ++step)
        co_await WaitForFixedUpdate();
}

Routine Wait(float seconds) {
    co_await WaitSteps(StepsFor(seconds));
}

Routine WaitUntil(std::function<bool()> condition, const char* what, float timeoutSeconds,
                  std::source_location caller) {
    // The condition is tested before the count, so one that already holds costs no step, and one
    // that comes to hold during the last step still passes.
    for (int left = StepsFor(timeoutSeconds); !condition(); --left) {
        if (left == 0)
            Expect(false, fmt::format("{} within {} s", what, timeoutSeconds), caller);
        co_await WaitForFixedUpdate();
    }
}

Routine Together(Routine first, Routine second) {
    while (true) {
        // Two separate calls, as joining them with && would skip the second routine whenever the
        // first has ended. An ended routine is advanced again until the other ends too, and has to
        // keep answering false.
        const bool firstGoesOn = Advance(first), secondGoesOn = Advance(second);
        if (!firstGoesOn && !secondGoesOn)
            co_return;
        co_await WaitForFixedUpdate();
    }
}

bool Advance(const Routine& routine) {
    while (true) {
        // The innermost routine goes first. Once it has ended, the one that awaits it steps on in
        // the same call, and a newly awaited routine is started at once, so nesting costs no extra
        // updates.
        if (const Routine* nested = std::get_if<Routine>(&routine->Current()); nested && Advance(*nested))
            return true;
        if (!routine->Step())
            return false;
        if (!std::holds_alternative<Routine>(routine->Current()))
            return true;
    }
}

void Expect(bool condition, std::string_view what, std::source_location caller) {
    if (!condition)
        throw ScenarioFailure("{}:{}: Expected {}.", caller.file_name(), caller.line(), what);
}

void ExpectNear(float actual, float expected, float tolerance, std::string_view what, std::source_location caller) {
    // Written as a negated <= so that NaN fails as well.
    if (!(std::abs(actual - expected) <= tolerance))
        Expect(false, fmt::format("{} to be within {} of [{}], not [{}]", what, tolerance, expected, actual), caller);
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, std::string_view what,
                std::source_location caller) {
    if (!(Distance(actual, expected) <= tolerance))
        Expect(false, fmt::format("{} to be within {} of {:.4f}, not {:.4f}", what, tolerance, expected, actual),
               caller);
}

Ref<GameObject> Find(std::string_view path) {
    const Ref<GameObject> found = Scenes::FindByPath(path);
    if (!found)
        throw ScenarioFailure("Expected an object [{}].", path);
    return found;
}

}
