#pragma once

#include "engine/math/Curve.h"
#include "utilities/general/ScriptParams.h"

namespace vessen::inline core {
class PlayerRig;
}

namespace vessen::inline kappel {
class KVRHand;
}

namespace vessen::inline prototype {

/// A ball that wears out: it is gone at its last bounce.
class BouncyBall final : public Component {
public:
    int dieAfterBounces = 3;

    static void Describe(TypeInfo<BouncyBall>& type);

    int Bounces() const { return bounces; }

private:
    void OnCollisionEnter(const Collision& collision) override;

    int bounces = 0;
};

/// Under a hand: holding the use button with an empty hand blows a ball, which is thrown as the button is let go.
class BallTool final : public Component {
public:
    struct Params : ScriptParams<Params> {
        /// The growing ball's scale by the seconds that the button is held.
        Curve spawnScaleEasing;

        static void Describe(TypeInfo<Params>& type);
    };

    static constexpr float StartScale = 0.1f;

    Ref<GameObject> BallObject;
    Ref<Transform> BallSpawnAnchor;

    static void Describe(TypeInfo<BallTool>& type);

    Ref<GameObject> GrowingBall() const { return spawningObj; }

private:
    void FixedUpdate() override;
    void Throw(const KVRHand& hand);

    float spawnTimeTicker = 0.0f;  ///< s held
    Ref<GameObject> spawningObj;
};

/// Whoever stands with their head inside its box, player or clone, gets a ball tool in each hand.
class BallToolArea final : public Component {
public:
    Ref<GameObject> BallToolPrefab;

    static void Describe(TypeInfo<BallToolArea>& type);

    bool HasTools(const PlayerRig& rig) const;

private:
    struct Tools {
        Ref<PlayerRig> Rig;
        Ref<GameObject> Left, Right;
    };

    void FixedUpdate() override;

    /// In the order the rigs came.
    std::vector<Tools> HasTool;
};

}
