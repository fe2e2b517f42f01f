#pragma once

#include "engine/scene/Scene.h"

namespace vessen::inline script {

/// Ends a scenario as failed.
class ScenarioFailure : public Error {
    using Error::Error;
};

/// At least one.
int StepsFor(float seconds);

Routine WaitSteps(int count);
Routine Wait(float seconds);
/// Fails the scenario when the condition has not come to hold in time. `what` completes "Expected ...".
Routine WaitUntil(std::function<bool()> condition, const char* what, float timeoutSeconds = 10.0f,
                  std::source_location caller = std::source_location::current());
/// Runs both side by side, until both have ended.
Routine Together(Routine first, Routine second);

/// Runs a routine, and those it awaits, to its next pause. False when it has ended.
bool Advance(const Routine& routine);

void Expect(bool condition, std::string_view what, std::source_location caller = std::source_location::current());

template <class A, class B>
void ExpectEqual(const A& actual, const B& expected, std::string_view what,
                 std::source_location caller = std::source_location::current()) {
    if (!(actual == expected))
        Expect(false, fmt::format("{} to be [{}], not [{}]", what, expected, actual), caller);
}

void ExpectNear(float actual, float expected, float tolerance, std::string_view what,
                std::source_location caller = std::source_location::current());
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, std::string_view what,
                std::source_location caller = std::source_location::current());

/// By its path from a root, "Lever/Handle". Fails the scenario when there is none.
Ref<GameObject> Find(std::string_view path);

/// The first such component on the object or below it.
template <class T>
Ref<T> Find(std::string_view path) {
    const Ref<T> found = Find(path)->GetComponentInChildren<T>(Inactive::Include);
    if (!found)
        throw ScenarioFailure("Expected a [{}] on [{}].", ShortTypeName(typeid(T)), path);
    return found;
}

}
