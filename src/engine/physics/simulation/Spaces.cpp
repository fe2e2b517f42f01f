/*
 * Sets up the physics rules from the settings, hooks physics into the engine loop and hands out
 * the space that belongs to a scene. The loop steps only the shared space; a scene with local
 * physics gets its own space when first asked for, which lasts until DropUnloaded finds the scene
 * gone.
 */
#include "engine/physics/simulation/Spaces.h"

#include "engine/assets/Assets.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/system/Engine.h"

#include <chrono>

namespace vessen::inline engine::simulation {
namespace {

struct PhysicsSettings {
    Vector3 Gravity;
    std::map<std::string, LayerMask> Ignore, Only;

    static void Describe(TypeInfo<PhysicsSettings>& type) {
        type.Field("Gravity", &PhysicsSettings::Gravity).Field("Ignore", &PhysicsSettings::Ignore);
        type.Field("Only", &PhysicsSettings::Only);
    }
};

}

VESSEN_START_HOOK(StartPhysics, StartRank::Engine) {
    engine.Loop().InsertBefore(Phase::FixedUpdateRoutines, Phase::PhysicsStep, [] {
        Spaces& spaces = Service<Spaces>();
        spaces.DropUnloaded();
        // Switching this off stops the step alone; the callbacks phase still delivers events.
        if (spaces.AutoSimulation)
            spaces.StepShared(Time::FixedDeltaTime());
    });
    engine.Loop().InsertAfter(Phase::PhysicsStep, Phase::PhysicsCallbacks,
                              [] { Service<Spaces>().Shared.DeliverEvents(); });
}

Spaces::Spaces() : DefaultQueryMask(~LayerMask::Of("IgnoreRaycast")) {
    const auto settings = FromValue<PhysicsSettings>(Assets::ReadJson("Assets/Settings/Physics.json"));
    Rules.Gravity = settings.Gravity;
    // All layers meet at first, and the settings only take pairs away.
    Rules.Meets.fill(LayerMask::Everything());
    const auto ignore = [this](const std::string& name, LayerMask ignored) {
        for (int other = 0; other < Layers::Count; ++other)
            if (ignored.Contains(other))
                SetLayersMeet(Layers::Find(name), other, false);
    };
    for (const auto& [name, ignored] : settings.Ignore)
        ignore(name, ignored);
    // The mask is inverted: a layer that lists only 0 and 8 stops meeting all others, itself
    // included unless it is one of the two.
    for (const auto& [name, met] : settings.Only)
        ignore(name, ~met);
}

Space& Spaces::Of(Ref<Scene> scene) {
    if (!scene || !scene->HasLocalPhysics())
        return Shared;
    for (const auto& [owner, space] : local)
        if (owner == scene)
            return *space;
    // The space is held by pointer, so references given out earlier survive growth of the list.
    return *local.emplace_back(scene, std::make_unique<Space>(Rules)).second;
}

// Keeps the table symmetric. Parting 3 and 5 takes bit 5 from the mask of 3 and bit 3 from the
// mask of 5. An index outside the table throws.
void Spaces::SetLayersMeet(int first, int second, bool meet) {
    LayerMask &ofFirst = Rules.Meets.at(first), &ofSecond = Rules.Meets.at(second);
    const auto set = [meet](LayerMask& mask, LayerMask layer) { mask = meet ? mask | layer : mask & ~layer; };
    set(ofFirst, {1u << second});
    set(ofSecond, {1u << first});
    ForEach([](Space& space) { space.LayersChanged(); });
}

void Spaces::StepShared(float seconds) {
    const auto start = std::chrono::steady_clock::now();
    Shared.Step(seconds);
    LastStepSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Spaces::DropUnloaded() {
    std::erase_if(local, [](const auto& entry) { return !entry.first; });
}

}
