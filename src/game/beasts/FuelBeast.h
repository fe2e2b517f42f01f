#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "engine/audio/EventInstance.h"
#include "game/economy/ResourceAmount.h"
#include "game/economy/ThroughputAnalyzer.h"
#include "utilities/physics/CollisionTracker.h"

#include <set>

namespace vessen::inline engine {
class Animator;
class SphereCollider;
}

namespace vessen::inline game {

class DialogueSceneAsset;
class FruitSpout;
class FuelBeastBlockageIcon;
class FuelBeastDisplayRow;
class FuelBeastOutputGauge;
class ObjectSpawner;

/// The great fuel beast of the last act. Three medicines wake it a stage at a time, each opening more fruit spouts and
/// ringing the radio; from the second stage on it hands out sponges, and the fruit that sponges bring it counts
/// towards five steady rates. When all five are met together it is content: the water spout and the key appear.
class FuelBeast final : public CoroutineBehaviour {
public:
    struct Stage {
        std::vector<Ref<FruitSpout>> Spouts;

        static void Describe(TypeInfo<Stage>& type);
    };

    /// Where each layer of the animator stood, to take it up there again.
    struct SavableAnimationState {
        struct Layer {
            int StateHash = 0;
            float Time = 0.0f;

            static void Describe(TypeInfo<Layer>& type);
        };

        std::vector<Layer> Layers;

        static void Describe(TypeInfo<SavableAnimationState>& type);
        static SavableAnimationState Create(Animator& animator);
    };

    /// The animator's integer: 0 asleep, 1 risen, 2 fed.
    static constexpr std::string_view AnimationState = "Stage";

    float RejectSpeed = 3.0f;          ///< m/s
    float GravityWellVelocity = 2.0f;  ///< m/s
    /// Fruit a second.
    float RequiredPluckPlantRate = 0.5f, RequiredCutPlantRate = 0.5f, RequiredPopPlantRate = 0.5f,
          RequiredWaterPlantRate = 0.5f, RequiredFloatPlantRate = 0.5f;
    /// The radio scene of each stage.
    std::vector<Ref<DialogueSceneAsset>> StageDialogueScenes;
    /// The mouth.
    Ref<SphereCollider> EatCollider;
    /// Sponges inside it are drawn to the mouth.
    Ref<Collider> GravityWellTrigger;
    /// Where a refused thing is put, to be thrown along its forward axis.
    Ref<Transform> Loc_RejectTransform;
    Ref<FuelBeastOutputGauge> PluckPlantRate, CutPlantRate, PopPlantRate, WaterPlantRate, FloatPlantRate;
    /// Off until the second stage.
    std::vector<Ref<ObjectSpawner>> SpongeDispensers;
    /// The spouts that each stage opens.
    std::vector<Stage> SpoutStages;
    /// Shown once the beast is content.
    Ref<GameObject> WaterSpoutAndToken;
    Ref<Animator> Animator;
    Ref<Transform> Loc_DigestionSounds;
    Ref<FuelBeastDisplayRow> PluckPlantRow, CutPlantRow, PopPlantRow, WaterPlantRow, FloatPlantRow;
    /// One for each entry of SpoutStages.
    std::vector<Ref<FuelBeastBlockageIcon>> BlockageIcons;

    FuelBeast() : CoroutineBehaviour(Settings::SavableOnly) {}
    static void Describe(TypeInfo<FuelBeast>& type);

    /// -1 before the first medicine, then 0 to 2.
    int GetStage() const { return stage; }
    void UpdateStage(int newStage);
    void IncrementStage();
    bool IsSolved() const { return isSolved; }
    float GetRequiredRate(ResourceFlavor flavor) const;
    /// Only for the five fruits of its goals.
    Ref<FuelBeastDisplayRow> GetDisplayRow(ResourceFlavor flavor) const;
    const std::set<ResourceFlavor>& SolvedFlavors() const { return solved; }
    const std::vector<ResourceFlavor>& EatenMedicine() const { return eatenMedicine; }
    const std::vector<ResourceFlavor>& QueuedMedicine() const { return queuedMedicine; }
    Ref<DialogueSceneAsset> WaitingForBalconyScene() const { return waitingForBalconyScene; }
    float MusicSize() const { return musicSize; }
    /// For tests and tools: the analyzer of one of the five fruits.
    ThroughputAnalyzer& Analyzer(ResourceFlavor flavor);

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    struct Goal {
        ResourceFlavor Flavor;
        ThroughputAnalyzer FuelBeast::*Analyzer;
        Ref<FuelBeastOutputGauge> FuelBeast::*Gauge;
        Ref<FuelBeastDisplayRow> FuelBeast::*Row;
    };
    static const std::array<Goal, 5> Goals;
    const Goal* FindGoal(ResourceFlavor flavor) const;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void StartUpdateGoal(const Goal& goal);
    void OnRate(const Goal& goal, const std::optional<float>& rate);
    void Eat(const Collision& collision);
    void ObjectEnterGravityWell(Collider& collider);
    void ObjectExitGravityWell(const Collider& collider);
    void OnBalconySceneFinish(const Ref<DialogueSceneAsset>& scene);
    /// The awaited scene has left the radio, whether it was heard or not.
    bool AwaitedSceneGone() const;
    void PollBalconySceneFinish();
    void UpdateMusic();
    void Reject(GameObject& object, const Ref<Rigidbody>& body);
    Routine HandleMedicine();
    /// The stage has risen for the oldest queued medicine: its radio scene goes out, and the medicine is done.
    void CallStageScene();

    ThroughputAnalyzer pluckPlantThroughput{ThroughputAnalyzer::WindowType::FixedWindow, 10.0f, 0.5f};
    ThroughputAnalyzer cutPlantThroughput{ThroughputAnalyzer::WindowType::FixedWindow, 10.0f, 0.5f};
    ThroughputAnalyzer popPlantThroughput{ThroughputAnalyzer::WindowType::FixedWindow, 10.0f, 0.5f};
    ThroughputAnalyzer waterPlantThroughput{ThroughputAnalyzer::WindowType::FixedWindow, 10.0f, 0.5f};
    ThroughputAnalyzer floatPlantThroughput{ThroughputAnalyzer::WindowType::FixedWindow, 10.0f, 0.5f};
    std::set<ResourceFlavor> solved;
    bool isSolved = false;
    EventInstance music;
    float musicSize = 0.0f;
    int stage = -1;
    Ref<DialogueSceneAsset> waitingForBalconyScene;
    std::vector<ResourceFlavor> eatenMedicine, queuedMedicine;
    /// The stage rose for the oldest queued medicine, whose scene is not yet on the radio.
    bool stageRaisedForQueued = false;
    CollisionTracker gravityWellColliding;
    StoppableCoroutine medicineRoutine;
};

}
