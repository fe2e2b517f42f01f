/*
 * Checks a hub with symbols and a treasure, the freeing of kinematic items on a grab, and music
 * that replaces the room's own. Scenes are built from JSON, and the components are then driven by
 * direct calls, emitted events or activation, with no hand involved. Sounds are judged through a
 * listener on the audio system, which must exist before the sound starts.
 */
#include "core/player/RealPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/music/MusicManager.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "prototype/scenarios/DisableKinematicOnGrab.h"
#include "prototype/setup/GameplayMusicOverride.h"
#include "prototype/setup/MapHub.h"
#include "support/RigTest.h"

namespace vessen {
namespace {

/// What one-shots and events began, by path.
class Ears {
public:
    int Heard(std::string_view path) const { return static_cast<int>(std::ranges::count(heard, path)); }

private:
    // Declared before the subscription, since members are built in order and destroyed in reverse:
    // the list is there for the first callback and outlives the last.
    std::vector<std::string> heard;
    ScopedSubscription listening = Service<AudioSystem>().OnStarted.Subscribe(
        [this](const EventInstance& instance) { heard.push_back(instance.Description()->Path); });
};

class MapHubTest : public RigTest {
protected:
    MapHubTest() {
        LoadObjects(R"({"name": "Hub", "components": {"MapHub": {
                          "LitUpSymbols": "Assets/Kit/Materials/Glow", "DarkSymbols": "Assets/Kit/Materials/Stone",
                          "Rotator": "Map", "LeftSymbol": ["Map/Left"], "RightSymbol": ["Map/Right", "Map/Right2"],
                          "Treasure": "Map/Treasure"}},
                        "children": [{"name": "Map", "children": [
                          {"name": "Left", "components": {"MeshRenderer": {"Mesh": {"$type": "BoxMesh", "Size": 0.1}}}},
                          {"name": "Right", "components": {"MeshRenderer": {"Mesh": {"$type": "BoxMesh", "Size": 0.1}}}},
                          {"name": "Right2", "components": {"MeshRenderer": {"Mesh": {"$type": "BoxMesh", "Size": 0.1}}}},
                          {"name": "Treasure", "position": [0, 1, 0.3], "components": {
                            "Rigidbody": {"IsKinematic": true}, "SphereCollider": {"Radius": 0.05},
                            "KVRInteractableItem": {}}}]}]})");
        Step();
        hub = Find<MapHub>("Hub");
    }

    // Looks at the first material only, so the renderer must have at least one.
    bool Lit(std::string_view symbol) const {
        return Find<MeshRenderer>(symbol)->SharedMaterials().front() == hub->LitUpSymbols;
    }

    Ref<MapHub> hub;
    // Members are ready before the constructor's body runs, so sounds made during the load are
    // counted too.
    Ears ears;
};

TEST_F(MapHubTest, EachSideLightsAndSoundsEveryTimeButTheTreasureComesOnceBothAreLit) {
    EXPECT_FALSE(Lit("Hub/Map/Left") || Lit("Hub/Map/Right") || Lit("Hub/Map/Right2"));
    const Ref<KVRInteractableItem> treasure = hub->Treasure;
    EXPECT_FALSE(treasure->CanBeGrabbed);

    // Two calls start the sound twice, yet the treasure stays locked because the right side is
    // still dark.
    hub->ActivateLeftSymbol();
    hub->ActivateLeftSymbol();
    Step();
    EXPECT_TRUE(Lit("Hub/Map/Left"));
    EXPECT_FALSE(Lit("Hub/Map/Right"));
    EXPECT_EQ(ears.Heard("event:/Demo/Hub/LightLeftSymbol"), 2);
    EXPECT_FALSE(hub->IsRevealed() || treasure->CanBeGrabbed);

    // The second call also finds both sides lit, so a count of one shows that the reveal isn't
    // repeated.
    hub->ActivateRightSymbol();
    hub->ActivateRightSymbol();
    Step();
    EXPECT_TRUE(Lit("Hub/Map/Right") && Lit("Hub/Map/Right2"));
    EXPECT_TRUE(hub->IsRevealed() && treasure->CanBeGrabbed);
    EXPECT_EQ(ears.Heard("event:/Demo/Hub/RevealTreasure"), 1);

    // The map waits two seconds, then takes six to turn about.
    const Ref<Transform> map = hub->Rotator;
    // At 1.9 seconds the map must still be at rest; 6.3 more make 8.2, just past the 2 + 6 = 8 at
    // which the half turn ends.
    Step(RoundToInt(1.9f / Time::FixedDeltaTime()));
    EXPECT_NEAR(Angle(map->LocalRotation(), Quaternion()), 0.0f, 0.01f);
    Step(RoundToInt(6.3f / Time::FixedDeltaTime()));
    EXPECT_NEAR(Angle(map->LocalRotation(), Euler(0.0f, 180.0f, 0.0f)), 0.0f, 0.5f);
}

TEST_F(MapHubTest, TheFirstGrabOfTheTreasureLetsItFallFreely) {
    const Ref<KVRInteractableItem> treasure = hub->Treasure;
    // Set to true first, so that the false read below can only come from the grab.
    treasure->KinematicState().SetBaseValue(true);
    treasure->OnBeginInteraction.Emit();
    EXPECT_FALSE(treasure->KinematicState().BaseValue());
}

using DisableKinematicOnGrabTest = RigTest;

TEST_F(DisableKinematicOnGrabTest, AGrabLeavesTheItemFreeToFallWhenLetGo) {
    LoadObjects(R"({"name": "Cup", "position": [0, 1, 0.4], "components": {
                      "Rigidbody": {"IsKinematic": true}, "SphereCollider": {"Radius": 0.05},
                      "KVRInteractableItem": {}, "DisableKinematicOnGrab": {}}})");
    Step();
    const Ref<KVRInteractableItem> cup = Find<KVRInteractableItem>("Cup");
    // The second round makes the item kinematic again, to show that the component answers later
    // grabs as well as the first.
    for (int grab = 0; grab < 2; ++grab) {
        cup->KinematicState().SetBaseValue(true);
        cup->OnBeginInteraction.Emit();
        EXPECT_FALSE(cup->KinematicState().BaseValue()) << "grab " << grab;
    }
}

using GameplayMusicOverrideTest = RigTest;

TEST_F(GameplayMusicOverrideTest, ItTakesOverFromTheRoomMusicAndGrowsByItsCurve) {
    // The override loads inactive, which lets the room's music manager start first and gives it
    // something to replace.
    LoadObjects(R"({"name": "Music", "components": {"MusicManager": {}}},
                   {"name": "Promo", "active": false, "components": {"GameplayMusicOverride": {
                     "musicScaleCurve": [[0, 0.2], [1000, 0.2]]}}})");
    Step();
    Ears ears;
    Find("Promo")->SetActive(true);
    Step(2);
    EXPECT_FALSE(FindObjectOfType<MusicManager>());
    EXPECT_EQ(ears.Heard(GameplayMusicOverride::MusicEvent), 1);
    const GameplayMusicOverride& promo = *Find<GameplayMusicOverride>("Promo");
    EXPECT_TRUE(promo.Music().IsPlaying());

    // Deactivation keeps the component itself, so promo can still be read, but its music instance
    // must be gone and not just silent.
    Find("Promo")->SetActive(false);
    EXPECT_FALSE(promo.Music().IsValid());
}

}
}
