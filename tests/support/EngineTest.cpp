/*
 * Builds a running engine over a temporary folder and drives it one fixed step at a time. The
 * constructor puts that folder ahead of the other asset roots before it starts the engine, so
 * files written through WriteAsset can be loaded at once. Everything that waits for the game comes
 * down to Step, which decides when a frame counts.
 */
#include "support/EngineTest.h"

namespace vessen::inline tests {

EngineTest::EngineTest(DisplayMode display, SoundMode sound) : config(EngineConfig::ForThisProgram("Vessen")) {
    config.AssetRoots.insert(config.AssetRoots.begin(), folder.Root());
    config.DataFolder = folder / "Data";
    config.Display = display;
    config.Sound = sound;
    engine.emplace(config);
}

void EngineTest::Step(int count) {
    for (int i = 0; i < count; ++i) {
        const int64_t before = Time::FixedStepCount();
        bool held = StepsHeldBack();
        // A hold may begin or end inside the frame, so it is looked for on both sides and
        // remembered. A frame that ran no step without a hold ends the turn, which keeps this from
        // looping forever.
        do
            engine->RunFrame(Time::FixedDeltaTime());
        while (Time::FixedStepCount() == before && (held |= StepsHeldBack()));
    }
}

// The condition is tested before the first step, so one that already holds answers 0.
int EngineTest::StepUntil(const std::function<bool()>& condition, int limit) {
    for (int steps = 0; steps <= limit; ++steps, Step())
        if (condition())
            return steps;
    ADD_FAILURE() << "The condition did not come to hold in " << limit << " steps.";
    return limit;
}

void EngineTest::Restart() {
    // The old engine is destroyed before the new one is built, so the two never overlap.
    engine.emplace(config);
}

void EngineTest::WriteAsset(std::string_view path, std::string_view text) {
    Files::Write(folder / path, text);
}

Ref<Scene> EngineTest::LoadObjects(std::string_view objects, std::string_view name) {
    const std::string path = fmt::format("Assets/Test/{}.scene", name);
    WriteAsset(path, fmt::format("{{\"objects\": [{}]}}", objects));
    return Scenes::LoadNow(path);
}

Ref<GameObject> EngineTest::Find(std::string_view path) {
    if (const Ref<GameObject> found = Scenes::FindByPath(path))
        return found;
    throw Error("There is no object [{}].", path);
}

}

void glm::PrintTo(const vec3& v, std::ostream* out) {
    *out << fmt::format("{}", v);
}

void glm::PrintTo(const quat& q, std::ostream* out) {
    *out << fmt::format("{}", q);
}
