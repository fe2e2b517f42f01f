#pragma once

#include "engine/render/PropertyBlock.h"
#include "game/platforms/PlatformRef.h"
#include "utilities/general/ScriptParams.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline engine {
class Renderer;
class TextBlock;
}

namespace vessen::inline game {

class PlatformCost;
class PlatformNameTable;

/// One room's place on the console's globe, on a holder whose +Z points out through it. It lies sunk and bare until
/// revealed; then it rises and wears a label with the room's name and unpaid price.
class LevelSelectSpot final : public Component {
public:
    struct Params : ScriptParams<Params> {
        std::string EditorGuiStyle;
        Ref<PlatformNameTable> PlatformNames;

        static void Describe(TypeInfo<Params>& type);
    };

    static constexpr float SunkDepth = 0.3f;       ///< along the holder's z, in its units
    static constexpr float GrooveSeconds = 2.25f;  ///< for a groove to light before the spot rises
    static constexpr float RiseSeconds = 0.5f;

    PlatformRef Level;
    bool Activated = false;
    Ref<GameObject> LabelPrefab;
    Ref<GameObject> UnvisitedIcon;

    static void Describe(TypeInfo<LevelSelectSpot>& type);

    std::string RoomName() const { return Level.Name(); }
    /// Revealed, risen and labelled.
    bool IsShown() const { return shown; }
    /// Once; later calls end at once. Run it on a component that outlives the spot's rise.
    Routine Reveal(bool suppressAudio);
    /// Empty for a free room. The room must be in the registry.
    Ref<PlatformCost> GetCost() const;
    /// Shown by day while the room is revealed and not yet visited.
    void UpdateUnvisitedIcon() const;

private:
    void Awake() override;
    void ShowLabel();

    Vector3 raisedPosition;
    bool shown = false;
};

/// Keeps a spot's label upright, facing out from the globe.
class LevelSelectSpotLabel final : public Component {
public:
    Ref<TextBlock> NameLabel, CostLabel;

    static void Describe(TypeInfo<LevelSelectSpotLabel>& type);

private:
    void FixedUpdate() override;
};

/// A line cut in the globe, lit from its start as far as the spots revealed along it.
class LevelSelectGroove final : public Component {
public:
    static constexpr float Overshoot = 0.1f;  ///< beyond the spot, in the groove's length units

    static void Describe(TypeInfo<LevelSelectGroove>& type);

    /// Never darkens what is lit.
    void LightUp(float positionAlongCurve);
    float LitLength() const { return spring.CurrentValue; }

private:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    SpringFloat spring{1.7f, 4.0f};
    Ref<Renderer> groove;
};

/// On a spot's holder: the groove that leads to it, and how far along.
class ImportedGlobeSpot final : public Component {
public:
    Ref<LevelSelectGroove> ClosestCurve;
    float PositionAlongCurve = 0.0f;

    static void Describe(TypeInfo<ImportedGlobeSpot>& type);
};

/// Shows by day that a revealed room has not been visited.
class LevelSelectSpotUnvisited final : public Component {
private:
    void Awake() override;
};

}
