/*
 * Turns a seed into a plant, and saves and restores what stands on the spot. PlantSeed and Restore
 * both go through SpawnPlant, but PlantSeed alone tells the plant's parts. Save compares the
 * present plant with the scene's, so that Restore can tell an untouched spot from one that was
 * emptied or replanted.
 */
#include "game/plants/PlanterSpot.h"

#include "core/audio/FmodAudio.h"
#include "core/serialization/CoreUtils.h"
#include "engine/physics/Collision.h"
#include "game/bonding/CombinedObject.h"
#include "game/plants/Seed.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline game {

namespace {

constexpr std::string_view SaveKeyPlant = "Plant", SaveKeyPlantRotation = "Plant/rotation";
constexpr std::string_view IdentityKeyPlant = "CurrentPlant";

}

VESSEN_REGISTER(PlanterHighlight);
VESSEN_REGISTER(PlanterSpot);

void PlanterSpot::Describe(TypeInfo<PlanterSpot>& type) {
    type.Extends<SavableBehaviour>().Field("CurrentPlant", &PlanterSpot::CurrentPlant);
}

void PlanterSpot::Awake() {
    SavableBehaviour::Awake();
    highlight = GetComponentInChildren<PlanterHighlight>(Inactive::Include);
    highlight->GetGameObject().SetActive(false);
}

void PlanterSpot::FixedUpdate() {
    // The flag is used up in each step, so a hovering seed has to set it again every step to keep
    // the highlight on.
    highlight->GetGameObject().SetActive(std::exchange(seedHovering, false) && !CurrentPlant);
}

void PlanterSpot::OnCollisionEnter(const Collision& collision) {
    if (collision.OtherObject().GetComponent<CombinedObject>())
        Destroy(collision.OtherObject());
}

void PlanterSpot::PlantSeed(Seed& seed) {
    SpawnPlant(seed.SpawnedObject, {});
    for (const Ref<IGrowable>& part : CurrentPlant->GetComponentsInChildren<IGrowable>())
        part->OnPlant();
    // Listeners hear of this while the seed still exists; it is destroyed last.
    seed.OnPlant.Emit(this);
    OnPlant.Emit(seed);
    FmodAudio::PlayOneShot(seed.GrowInSound.IsEmpty() ? AmbitGuid::Of(FmodEvents::Player_Planting_PlantSeed)
                                                      : seed.GrowInSound,
                           GetTransform().Position());
    Destroy(seed.GetGameObject());
}

void PlanterSpot::SpawnPlant(Ref<GameObject> prefab, const Quaternion& localRotation) {
    // The identity is built from the spot's own and a fixed key, so a restored plant gets the same
    // one as when it was planted.
    CurrentPlant = CoreUtils::SpawnPrefab(prefab, {}, localRotation,
                                          {.Parent = GetTransform(),
                                           .CoordinateSpace = CoreUtils::Space::Self,
                                           .Identity = CombineIdentity(Identity, IdentityKeyPlant)});
}

void PlanterSpot::Save(SaveState& state) {
    // Cleared up front, since just one branch below writes it and an old rotation must not outlive
    // its plant.
    state.Clear(SaveKeyPlantRotation);
    // Nothing is stored while the scene's plant still stands, or if there was none and still is
    // none. A scene plant that is gone with nothing in its place is stored as null instead.
    if (scenePlant || (!scenePlant.WasSet() && !CurrentPlant)) {
        state.Clear(SaveKeyPlant);
    } else if (const Ref<SpawnedPrefab> spawn = CurrentPlant ? CurrentPlant->GetComponent<SpawnedPrefab>() : nullptr) {
        state.Put(SaveKeyPlant, spawn->SourcePrefab);
        state.Put(SaveKeyPlantRotation, CurrentPlant->GetTransform().LocalRotation());
    } else {
        state.Put(SaveKeyPlant, CurrentPlant, SaveState::AllowNull);
    }
}

void PlanterSpot::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    const auto saved = state.Get<Ref<GameObject>>(SaveKeyPlant, SaveState::AllowNull);
    // No entry leaves the spot as the scene has it; an entry of null clears it and plants nothing.
    if (!saved)
        return;
    DestroyImmediate(CurrentPlant);
    if (const Ref<GameObject> plant = *saved; plant && AmbitUtils::IsPrefabAsset(*plant))
        SpawnPlant(plant, state.Get<Quaternion>(SaveKeyPlantRotation).value_or(Quaternion()));
}

}
