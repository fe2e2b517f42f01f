#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "utilities/physics/CollisionTracker.h"

namespace vessen::inline game {

class LevelToken;

/// The console's slot. It draws the nearest token towards it, and swallows one that nobody holds: the console then
/// reveals that token's room.
class LevelSelectIngest final : public CoroutineBehaviour {
public:
    static constexpr float SwallowSeconds = 0.25f;

    Ref<Collider> ConsoleCollider;
    Ref<Collider> HoverTrigger, AcceptTrigger;
    /// The slot's mouth, and deeper in; their +Z is the way a token goes in, their +Y the slot's length.
    Ref<Transform> Loc_Slot, Loc_SlotDeep;
    float TokenPullForce = 2.0f;  ///< N
    float TokenPullAngular = 0.025f, TokenPullAlignment = 4.0f;
    float TokenPullForce_Ingest = 4.0f;
    float TokenPullAngular_Ingest = 0.1f, TokenPullAlignment_Ingest = 8.0f;

    LevelSelectIngest();
    static void Describe(TypeInfo<LevelSelectIngest>& type);

    bool IsSwallowing() const { return static_cast<bool>(swallowing); }

private:
    void Awake() override;
    void FixedUpdate() override;

    std::vector<Ref<LevelToken>> Candidates();
    void Pull(LevelToken& token);
    Routine Swallow(Ref<LevelToken> token);

    std::vector<Ref<LevelToken>> pulledBefore;
    CollisionTracker tokens{true}, hands;
    Ref<LevelToken> swallowing;
};

/// Switches a token between the pull of the slot and ordinary handling.
void SetTokenPulled(LevelToken& token, bool pulled);

}
