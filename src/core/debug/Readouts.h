#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class Renderer;
class TextBlock;
}

namespace vessen::inline core {

/// Shows the display rate and the fixed rate, each only while it falls short of its target.
class FpsTracker final : public Component {
public:
    Ref<engine::Renderer> Renderer;
    Ref<TextBlock> Text;
    Ref<TextBlock> TextFixedUpdate;
    Ref<engine::Renderer> RendererFixedUpdate;
    /// The texts of 0 to 498, so that a readout allocates nothing.
    std::vector<std::string> NumberCache;

    static void Describe(TypeInfo<FpsTracker>& type);

private:
    void Awake() override;
    void Update() override;
    void Show(engine::Renderer* back, TextBlock* text, float rate, float target) const;

    /// s: the real time of the last frames, for a rate that does not flicker.
    std::array<float, 30> frameTimes{};
    size_t nextFrame = 0;
};

/// Shows the game time while the game runs at another speed, and for three seconds of steps after.
class TimeIndicator final : public Component {
public:
    Ref<engine::Renderer> Renderer;
    Ref<TextBlock> Text;

    static void Describe(TypeInfo<TimeIndicator>& type);

private:
    void Awake() override;
    void Update() override;

    int extendBy = 0;
    int extendedFrames = 0;
};

/// Holds the place of a triangle count, which the frame's statistics give instead.
class TriCountTracker final : public Component {
public:
    static constexpr int MaxTriangles = 400000;
    Ref<TextBlock> Text;

    static void Describe(TypeInfo<TriCountTracker>& type);

private:
    void Awake() override;
};

}
