#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class Material;
class Renderer;
}

namespace vessen::inline core {
class Assistant;
class CloningTool;
}

namespace vessen::inline prototype {

/// On a clone: a row of dots, one for each measure of its loop, lit as the loop plays through them.
class DotNumbering final : public Component {
public:
    /// Measures into a loop at which the first dot lights.
    static constexpr float FirstDotMeasures = 0.3f;

    /// Groups of 16, 8, 4, 2 and 1 dots.
    Ref<Transform> Dots16, Dots8, Dots4, Dots2, Dots1;
    Ref<Material> DotUnlit, DotLit;
    bool UseDots = true;

    static void Describe(TypeInfo<DotNumbering>& type);

    int NumberOfMeasures() const { return numberOfMeasures; }
    /// None when the loop has a length that no group shows.
    Ref<Transform> ShownDots() const { return dots; }

private:
    void Start() override;
    void FixedUpdate() override;

    Ref<Assistant> assistant;
    int numberOfMeasures = 0;
    Ref<Transform> dots;
};

/// On a clone: a clock face whose hand goes round once a loop, with a tick for every half measure.
class PlaybackClock final : public Component {
public:
    Ref<GameObject> ClockHand;
    /// One tick mark, pointing up the face; the face itself carries the first.
    Ref<GameObject> ClockTick;

    static void Describe(TypeInfo<PlaybackClock>& type);

    int TickCount() const { return tickCount; }

private:
    void Start() override;
    void FixedUpdate() override;

    Ref<Assistant> assistant;
    int tickCount = 0;
};

/// On the player's hand: a wave that swells over it while a clone is being recorded.
class PlayerHandVisuals final : public Component {
public:
    static constexpr float FadeInSeconds = 1.0f, FadeOutSeconds = 1.0f / 3.0f;

    Ref<Renderer> HandRenderer;
    Ref<Transform> WaveEffectCenter;

    static void Describe(TypeInfo<PlayerHandVisuals>& type);

    /// 0 to 1.
    float WaveProgress() const { return waveProgress; }

private:
    void Start() override;
    void FixedUpdate() override;

    Ref<CloningTool> cloningTool;
    float waveProgress = 0.0f;
};

}
