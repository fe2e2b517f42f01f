#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "engine/render/PropertyBlock.h"
#include "game/economy/ResourceAmount.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline engine {
class MeshRenderer;
class Renderer;
class TextBlock;
}

namespace vessen::inline game {

/// A column beside the beast that fills towards one goal, with a pipe that takes the fruit's colour once it is met.
/// The beast tells it what to show; it measures nothing.
class FuelBeastOutputGauge final : public Component {
public:
    static constexpr PropertyId BaseColor{"_BaseColor"};

    /// Its local z scale is the fill.
    Ref<Transform> FillTransform;
    float MinScale = 0.2f, MaxScale = 1.0f;
    Ref<TextBlock> Rate;
    Ref<Renderer> Pipe;
    ResourceFlavor Flavor{};

    static void Describe(TypeInfo<FuelBeastOutputGauge>& type);

    /// 0 empty to 1 full; the fill springs there.
    void MoveFillSurface(float am) { amount.TargetValue = am; }
    float FillTarget() const { return amount.TargetValue; }
    void SetPipeOn(bool on);

private:
    void FixedUpdate() override;

    SpringFloat amount{10.0f, 5.0f};
};

/// A row of the beast's board: the measured and the required rate of one fruit, or a jammed face while that fruit's
/// spout is shut.
class FuelBeastDisplayRow final : public SavableBehaviour {
public:
    static constexpr PropertyId BaseColorShaderProperty{"_BaseColor"};

    ResourceRate RequiredRate;
    Color SatisfiedColor = Color::Green, UnsatisfiedColor = Color::Red;
    Ref<GameObject> JammedObj, RateObj;
    Ref<TextBlock> RateText;
    std::vector<Ref<MeshRenderer>> RateBackground;

    static void Describe(TypeInfo<FuelBeastDisplayRow>& type);

    void UpdateRate(ResourceRate r);
    void SetJammed(bool jam);
    bool IsJammed() const { return jammed; }
    const ResourceRate& MeasuredRate() const { return rate; }
    /// The beast sets the measured rate directly when a goal starts, then redraws.
    void SetMeasuredRate(ResourceRate r) { rate = r; }
    void Rerender();

private:
    void Awake() override;

    PropertyBlock block;
    bool jammed = true;
    ResourceRate rate;
};

/// Shows whether a stage of the beast's spouts is still blocked.
class FuelBeastBlockageIcon final : public Component {
public:
    std::string BlockedIcon, UnblockedIcon;
    Ref<TextBlock> Text;

    static void Describe(TypeInfo<FuelBeastBlockageIcon>& type);

    void ShowUnblocked();

private:
    void Awake() override;
};

}
