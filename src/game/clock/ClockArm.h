#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline engine {
class Renderer;
}

namespace vessen::inline game {

/// A clock's hand. With SmoothRotation it turns with game time alone, so every hand agrees and a reload puts it
/// where game time says; without, it stays still unless someone else turns it.
class ClockArm final : public Component {
public:
    SpringFloat White{100.0f, 60.0f};
    Color EmissionDefault{0.1f, 0.23f, 0.1f, 1.0f};
    Color EmissionRecording{1.0f, 1.0f, 1.0f, 1.0f};
    /// By itself it then turns counter-clockwise, seen from its face; the nursery's pedestal turns it the other way.
    bool Reverse = false;
    bool SmoothRotation = false;
    float RotationsPerSecond = 1.0f;
    float delayTimeSec = 1.0f;  ///< s

    static void Describe(TypeInfo<ClockArm>& type);

    /// Degrees about the hand's z at this game time.
    float AngleAt(float gameSeconds) const;
    void CueGlow();
    /// For good: the hand's light goes out.
    void DisableEmission();
    bool EmissionEnabled() const { return emissionEnabled; }

private:
    void Awake() override;
    void FixedUpdate() override;

    Ref<Renderer> hand;
    float delay = 0.0f;
    bool emissionEnabled = true;
};

}
