#pragma once

#include "core/serialization/WeakRef.h"
#include "game/story/StoryFlows.h"

namespace vessen::inline game {

class BellBeast;

/// The call that ends act two: once the bell beast is awake, a day scene, and when the player has heard it, a night
/// scene at once, with the music stopped. It saves how far it got.
class Act2BridgeFlow final : public RadioCallFlow {
public:
    /// Waiting for the beast, pausing, waiting for the day scene, waiting for the night scene.
    enum class State : int32_t { Start = 0, Part1 = 1, Part2 = 2, Part3 = 3 };
    VESSEN_NESTED_ENUM(State, Start, Part1, Part2, Part3);

    static constexpr float SecondsAfterBeast = 17.0f;

    Ref<DialogueSceneAsset> Part1, Part2;
    /// Found only while its room is loaded.
    WeakRef<game::BellBeast> BellBeast;

    static void Describe(TypeInfo<Act2BridgeFlow>& type);
    State Progress() const { return state; }

    void Save(SaveState& saved) override;
    void Restore(SaveState& saved) override;

private:
    Routine FlowScript() override;
    static Routine WaitForEndOf(Ref<DialogueSceneAsset> scene);

    State state = State::Start;
};

}
