#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "game/economy/ResourceAmount.h"
#include "utilities/springs/Springs.h"

#include <map>

namespace vessen::inline kappel {
class KVRLever;
}

namespace vessen::inline game {

class EstimationDisplay;
class LevelSelectIngest;
class LevelSelectPointer;
class LevelSelectSphere;
class LevelSelectSpot;
class LevelToken;
class OutputTracker;
class Platform;
class ThroughputAnalyzer;

/// The level-select console in the hub. It measures the current room's output for the room's background production,
/// and its lever takes the lift to the room that the pointer names, once the room is open and paid for.
class LevelSelector final : public CoroutineBehaviour {
public:
    enum class State { Idle, Estimating, Ready };

    static constexpr float FlapDownDegrees = 0.0f, FlapUpDegrees = 90.0f;
    /// The lever's reach with the flap down and up. It engages beyond the second.
    static constexpr float LeverFreeDegrees = 90.0f, LeverBlockedDegrees = 39.0f;

    std::optional<ResourceRate> CurrentEstimate;
    Signal<Ref<LevelToken>> OnIngestLevelToken;
    Signal<Ref<LevelSelectSpot>> OnLevelRevealed;
    Signal<> ChangePlatformLeverEngaged;
    Ref<LevelSelectSphere> Sphere;
    Ref<LevelSelectIngest> Ingest;
    Ref<LevelSelectPointer> Pointer;
    Ref<EstimationDisplay> Display;
    Ref<KVRLever> ChangePlatformsLever;
    /// The flap before the lever; its angle is its local pitch.
    Ref<Transform> LeverFlipper;
    /// Where refusals are shown, and what the one asking to wait points at.
    Ref<Transform> Loc_ErrorDebugSpot, Loc_AnalysisDebugTarget;
    SpringFloat FlipperRotation{10.0f, 1.0f};  ///< degrees

    LevelSelector();
    ~LevelSelector() override;
    static void Describe(TypeInfo<LevelSelector>& type);
    /// Throws unless exactly one is loaded.
    static LevelSelector& Instance();
    /// Every spot of the globe by its room's name, inactive ones too. Built anew for each call.
    static std::map<std::string, Ref<LevelSelectSpot>> Spots();
    /// Empty when there is no console, or it has no spot for the room.
    static Ref<LevelSelectSpot> FindSpot(const std::string& room);

    void OnChangePlatformsLeverPull();
    /// The console's part after the slot has swallowed a token: its spot is shown and revealed.
    void IngestToken(Ref<LevelToken> token);
    bool ReadyToChangePlatforms() const { return state == State::Ready; }
    State CurrentState() const { return state; }

private:
    void Awake() override;
    void FixedUpdate() override;

    void SetState(State value);
    void OnPlatformActivated(Ref<Platform> room);
    void RestartEstimation();
    void UpdateEstimators();
    void UpdateFlipper();
    /// With no target, the bubble's line points so far below where it is shown.
    void ShowPaymentError(std::string_view text, std::optional<Vector3> target, float height, bool lineFromLeft);
    bool Refuses(const std::string& room);
    Routine Ingesting(Ref<LevelToken> token);

    Ref<OutputTracker> currentOutput;
    std::vector<ScopedSubscription> roomSubscriptions;
    ScopedSubscription outputEstimate, pumpEstimate;
    bool flipperDown = false;
    bool wasDay = true;
    std::unique_ptr<ThroughputAnalyzer> outputAnalyzer, pumpAnalyzer;
    /// Kept from room to room.
    std::optional<ResourceFlavor> lastFlavor;
    State state = State::Idle;
};

}
