/*
 * Grows a stalk over a number of musical measures, offers a fruit on a snap spot and grows again
 * when the fruit is taken; a bounce pad that works once is here too. FixedUpdate drives the cycle
 * through the shared growing and growth fields, while callbacks hooked up in Awake cut the stalk,
 * restart it or pull the plant out. The offering flag links the two ends: SpawnFruit sets it, and
 * the detach callback clears it before calling Reset.
 */
#include "prototype/plants/PlantSpawner.h"

#include "core/audio/FmodAudio.h"
#include "core/clock/LoopingManager.h"
#include "core/serialization/CoreUtils.h"
#include "engine/render/Renderer.h"
#include "game/bonding/Knife.h"
#include "kappel/controls/Snapping.h"
#include "utilities/materials/MaterialPropertyOverride.h"
#include "utilities/physics/CollisionStreams.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(PlantSpawner);
VESSEN_REGISTER(BouncyPlant);

void PlantSpawner::Describe(TypeInfo<PlantSpawner>& type) {
    type.Field("FruitsToSpawn", &PlantSpawner::FruitsToSpawn)
        .Field("FruitPosition", &PlantSpawner::FruitPosition)
        .Field("GrowthHeight", &PlantSpawner::GrowthHeight)
        .Field("DefaultHeight", &PlantSpawner::DefaultHeight)
        .Field("Stalk", &PlantSpawner::Stalk)
        .Field("TimeToGrowMeasures", &PlantSpawner::TimeToGrowMeasures)
        .Field("WaitForCut", &PlantSpawner::WaitForCut)
        .Field("OriginalSeed", &PlantSpawner::OriginalSeed)
        .Field("FruitAttach", &PlantSpawner::FruitAttach)
        .Field("GrowthOverride", &PlantSpawner::GrowthOverride)
        .Field("ReadySphere", &PlantSpawner::ReadySphere)
        .Field("CanBeRemoved", &PlantSpawner::CanBeRemoved)
        .Field("RemovalGrabSpot", &PlantSpawner::RemovalGrabSpot)
        .Method("SetCanBeRemoved", &PlantSpawner::SetCanBeRemoved)
        .ExecuteAfter<LoopingManager>();
}

void PlantSpawner::Awake() {
    // Growth per fixed step, so that the sum reaches 1 after the set time: 2 measures of 100 steps
    // each would give 1 / 200 = 0.005. It is worked out once, so a later change to
    // TimeToGrowMeasures has no effect.
    growthSpeed = 1.0f / (TimeToGrowMeasures * static_cast<float>(LoopingManager::FramesPerMeasure()));
    if (const Ref<Collider> stalk = Stalk->GetComponentInChildren<Collider>(Inactive::Include))
        CollisionStreams::Of(*stalk).OnEnter.Subscribe(this, [this](const Collision& hit) {
            if (hit.OtherCollider->GetComponent<KnifeBlade>() && !growing)
                Cut();
        });
    spawnOrderGenerator.emplace(spawnOrderRandom, static_cast<int>(FruitsToSpawn.size()), SpawnOrderDecks);
    FruitAttach->OnDetach.Subscribe(this, [this] {
        // Reads and clears the flag together, so a detach with no fruit on offer is ignored and
        // one fruit restarts the growth only once.
        if (!std::exchange(offering, false))
            return;
        Reset();
        FmodAudio::PlayOneShot(FmodEvents::Plants_PlantSpawner_PickFruit, GetTransform().Position());
    });
    if (RemovalGrabSpot)
        RemovalGrabSpot->OnBeginInteraction.Subscribe(this, [this] { PullOut(); });
    // Passes the field through its own setter to bring the grab spot's active state in line with
    // the configured value.
    SetCanBeRemoved(CanBeRemoved);
}

void PlantSpawner::SetCanBeRemoved(bool can) {
    CanBeRemoved = can;
    if (RemovalGrabSpot)
        RemovalGrabSpot->GetGameObject().SetActive(can);
}

void PlantSpawner::Reset() {
    Stalk->GetTransform().SetPosition(DefaultHeight->Position());
    growth = 0.0f;
    ShowGrowth();
    growing = true;
    FmodAudio::PlayOneShot(FmodEvents::Plants_PlantSpawner_Grow, GetTransform().Position());
    ShowRipe(false);
}

void PlantSpawner::ShowRipe(bool ripe) {
    if (const Ref<Renderer> cradle = FruitAttach->GetComponentInChildren<Renderer>(Inactive::Include))
        cradle->SetEnabled(ripe);
    if (ReadySphere)
        ReadySphere->SetActive(ripe);
}

void PlantSpawner::ShowGrowth() {
    if (!GrowthOverride)
        return;
    // Writes to at most two sets and, in each, only to the first float or range value, where the
    // break stops. Apply follows once, after both are written.
    for (size_t set = 0; set < std::min<size_t>(2, GrowthOverride->MaterialOverrides.size()); ++set)
        for (const std::shared_ptr<ShaderPropertyValue>& value :
             GrowthOverride->MaterialOverrides[set].PropertyOverrides)
            if (value->Type == ShaderPropertyType::Float || value->Type == ShaderPropertyType::Range) {
                value->FloatValue = growth;
                break;
            }
    GrowthOverride->Apply();
}

void PlantSpawner::FixedUpdate() {
    if (growing) {
        // Tested before growth is raised, so ripening comes a step after growth reaches 1: at 0.25
        // per step, four steps fill it and the fifth shows it ripe.
        if (growth >= 1.0f) {
            growing = false;
            ShowRipe(true);
            if (!WaitForCut)
                SpawnFruit();
        } else {
            growth += growthSpeed;
        }
        // Growth can overshoot, as 0.3 per step ends at 1.2; the clamp keeps the stalk from rising
        // past GrowthHeight.
        Stalk->GetTransform().SetPosition(
            Lerp(DefaultHeight->Position(), GrowthHeight->Position(), std::clamp(growth, 0.0f, 1.0f)));
        ShowGrowth();
    }
    Stalk->SetActive(!growing);
}

void PlantSpawner::SpawnFruit() {
    if (FruitsToSpawn.empty())
        return;
    // The shuffled order is consulted only when there is a choice; a lone fruit is index 0.
    const size_t index = FruitsToSpawn.size() > 1 ? static_cast<size_t>(spawnOrderGenerator->Next()) : 0;
    const Ref<GameObject> fruit =
        Instantiate(FruitsToSpawn[index], {.Position = FruitPosition->Position(), .Rotation = Quaternion()});
    if (const Ref<KVRSnappable> snappable = fruit->GetComponentInChildren<KVRSnappable>()) {
        FruitAttach->Attach(*snappable);
        // Set after Attach, so a detach raised during the attaching is not taken for a picked
        // fruit.
        offering = true;
    }
}

void PlantSpawner::Cut() {
    SpawnFruit();
    FmodAudio::PlayOneShot(FmodEvents::Plants_PlantSpawner_KnifeCut, GetTransform().Position());
    // Puts the stalk back to its default height and hides the ripe signs, but also sets growing,
    // which has to be cleared again afterwards or the plant would regrow with its fruit still on
    // the spot.
    Reset();
    // The stalk stays as it stands until the fruit is taken.
    growing = false;
}

void PlantSpawner::PullOut() {
    // Read before the hands are detached, since the seed is handed to this same hand at the end.
    const Ref<KVRHand> hand = RemovalGrabSpot->AttachedHand();
    RemovalGrabSpot->DetachAllHands();
    if (!hand || IsMarkedForDestruction())
        return;
    Destroy(GetGameObject());
    const Ref<GameObject> seed = CoreUtils::SpawnPrefab(OriginalSeed, hand->GetTransform().Position(), Quaternion());
    hand->BeginInteraction(*seed->GetComponent<KVRInteractableItem>());
}

void BouncyPlant::Describe(TypeInfo<BouncyPlant>& type) {
    type.Field("MainPad", &BouncyPlant::MainPad);
}

void BouncyPlant::Start() {
    CollisionStreams::Of(*MainPad).OnEnter.Subscribe(this, [this](const Collision& hit) { Bounce(hit); });
}

void BouncyPlant::Bounce(const Collision& collision) {
    // Something without a body does not use up the pad, and a second contact before the pad is
    // gone does nothing.
    if (!collision.OtherBody || IsMarkedForDestruction())
        return;
    // The whole speed counts, not just its vertical part: a velocity of (3, 0, 4) has length 5 and
    // becomes 10 straight up.
    collision.OtherBody->SetVelocity(Axis::Up * 2.0f * Length(collision.OtherBody->Velocity()));
    Destroy(GetGameObject());
}

}
