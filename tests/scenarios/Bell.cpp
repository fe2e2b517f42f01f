/*
 * Plays through the Belfry: pays the toll, strikes the bells and checks when the beast wakes. Two
 * scenarios start from a stockpile that already holds the toll, ride to the room and drive it with
 * the player's hands and with clones. Strikes before the toll must be ignored, strikes one at a
 * time must light bells without waking the beast, and three recorded clones must wake it. The
 * small lookups search the scene afresh on each call, so they hold no reference across the
 * restart.
 */
#include "scenarios/Bell.h"
#include "core/serialization/SaveManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/beasts/BellBeast.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/economy/Stockpile.h"
#include "game/economy/TollBooth.h"
#include "game/platforms/PlatformContent.h"
#include "game/story/BalconyRadio.h"
#include "kappel/controls/KVRLever.h"
#include "script/Bells.h"
#include "script/Cloning.h"
#include "script/Rooms.h"
#include "script/Scenario.h"
#include "utilities/physics/CollisionStreams.h"

namespace vessen::inline script {
namespace {

/// Enough float fruit for the beast's toll.
void BeginWithTheToll(const std::filesystem::path& dataFolder) {
    // The resource list is itself JSON stored as a string, which is why its inner quotes keep
    // their backslashes inside the raw literal.
    constexpr std::array<std::string_view, 1> Purse{
        R"("Stockpile/Resources": "[{\"Number\":30.0,\"Flavor\":\"FloatFruit\"}]")"};
    BeginWithRoomsOpen(dataFolder, Purse);
}

BellBeast& Beast() {
    return *Find<BellBeast>("Room/Beast");
}

// The station is the name of a child of the beast: "West1" leads to "Room/Beast/West1/Hook/Bell".
// The result is dereferenced at once, so the room must be loaded first.
BellTrigger& Bell(std::string_view station) {
    return *Find<BellTrigger>(fmt::format("Room/Beast/{}/Hook/Bell", station));
}

int Stage() {
    return Find<Animator>("Room/Beast")->GetInteger("Stage");
}

/// As the console reads it; unset counts as open.
bool ActThreeShut() {
    return SaveManager::Instance()->CurrentSaveState.GetGlobal<bool>(BellBeast::BellBeastIncompleteKey).value_or(false);
}

/// Counts what touches the station's bell, to tell a strike that missed from one that was ignored.
struct Knocks {
    int Count = 0;
    // Ends the counting when the Knocks goes out of scope. The handler keeps this object's
    // address, so a Knocks has to stay where it was built.
    ScopedSubscription Listening;

    explicit Knocks(std::string_view station) {
        Listening =
            CollisionStreams::Of(*Bell(station).GetComponent<Collider>()).OnEnter.Subscribe([this](const Collision&) {
                ++Count;
            });
    }
};

}

Routine PayTheBellsToll(Player& player) {
    const Ref<TollBooth> booth = Find<TollBooth>("Room/Booth");
    // The point is given in the booth's own space, so it moves and turns with the booth.
    co_await player.Teleport(booth->GetTransform().TransformPoint(Vector3(0.0f, 0.0f, -0.7f)));
    co_await player.Face(booth->Lever);
    co_await player.Right.Pull(booth->Lever);
    co_await WaitUntil([] { return Beast().GetStep() == BellBeast::Step::BellsRaised; }, "the bells to rise");
}

Routine RingThreeBellsAtOnce(Player& player) {
    // One measure per clone makes each strike come round every measure, so the three bells can be
    // lit together although they were recorded one after another.
    co_await ChooseLength(player, 1);
    for (const std::string_view station : {"West1", "East1", "West2"}) {
        co_await GoToBell(player, station);
        co_await Record(player, StrikeBell(player.Right, station));
    }
    co_await WaitUntil([] { return Beast().IsComplete(); }, "three bells to ring at once", 12.0f);
}

Routine LookAtTheBellBeast(Player& player) {
    co_await player.Teleport(Vector3(0.0f, 0.0f, 1.2f));
    co_await player.Face(Find("Room/Beast/Head"));
}

/// The clone that the Belfry starts with, at every rate: it strikes the east bell once a measure, which takes no
/// notice until the toll is paid, and then rings.
VESSEN_SCENARIO(BelfryRinger, .Name = "belfry-ringer", .StartScene = MainScene, .AllRates = true,
                .Prepare = BeginWithTheToll) {
    co_await WaitForRoom();
    co_await Ride(player, Belfry);
    co_await EnterRoom(player);
    const Knocks knocks("East2");
    co_await WaitUntil([] { return Find<PlatformContent>("Room")->Context->AssistantCount() == 1; },
                       "the room's own clone", 1.0f);
    Expect(NewestClone()->Recording().IsAuthored, "the room's clone to be a built-in one");
    co_await Wait(2.5f);
    // Both halves are needed: an unlit bell alone could also mean that the clone had missed it.
    Expect(knocks.Count > 0 && !Bell("East2").IsLit(), "its strikes to land on a bell that takes no notice");
    co_await PayTheBellsToll(player);
    co_await WaitUntil([] { return Bell("East2").IsLit(); }, "its bell to ring once the bells are up", 2.5f);
    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.6f));
    co_await player.LookAt(Find("Room/Beast/East2"));
    player.Shot("ringer");
}

VESSEN_SCENARIO(RingTheBells, .Name = "bell", .StartScene = MainScene, .Prepare = BeginWithTheToll) {
    co_await WaitForRoom();
    co_await Ride(player, Belfry);
    co_await EnterRoom(player);
    player.Shot("entrance");
    co_await WaitUntil([] { return Stage() == 1; }, "the beast to sleep");
    Expect(ActThreeShut(), "act three, while the beast sleeps");
    co_await LookAtTheBellBeast(player);
    player.Shot("asleep");

    // Before the toll a strike lands, but the bell takes no notice.
    {
        // The block ends this subscription before the toll is paid.
        const Knocks knocks("West1");
        co_await GoToBell(player, "West1");
        co_await StrikeBell(player.Right, "West1");
        Expect(knocks.Count > 0, "the striker to reach the bell");
        Expect(!Bell("West1").IsLit(), "a sleeping bell to stay dark");
        player.Shot("ignored");
    }

    co_await PayTheBellsToll(player);
    co_await Wait(3.0f);
    co_await LookAtTheBellBeast(player);
    player.Shot("raised");

    // One bell at a time: each rings, with none but the old clone's.
    for (const std::string_view station : {"West1", "East1", "West2"}) {
        co_await GoToBell(player, station);
        co_await StrikeBell(player.Right, station);
        Expect(Bell(station).IsLit(), fmt::format("the bell at {} to ring", station));
        // The room's own clone may have East2 lit at this moment, so the count is 2 with it and 1
        // without.
        ExpectEqual(Beast().BellsLit(), Bell("East2").IsLit() ? 2 : 1, "bells ringing together");
        // Lets this bell go dark before the next strike; if it were still lit, the next count
        // would be one too high.
        co_await Wait(1.6f);
    }
    Expect(!Beast().IsComplete(), "the beast to sleep on through strikes one at a time");
    Expect(ActThreeShut(), "act three, after strikes one at a time");

    // A clone at each of three bells, each striking once a measure.
    co_await RingThreeBellsAtOnce(player);
    ExpectEqual(Stage(), 3, "the beast's stage once awake");
    Expect(!ActThreeShut(), "act three, once the beast is awake");
    co_await Wait(3.0f);
    co_await LookAtTheBellBeast(player);
    player.Shot("awake");

    co_await Wait(15.0f);
    const BalconyRadio& radio = *BalconyRadio::Instance();
    // The call may stand behind others, so the whole queue is searched, and entries without a
    // scene are passed over.
    Expect(std::ranges::any_of(radio.Queue(),
                               [](const BalconyRadio::RadioScene& call) {
                                   return call.Scene && call.Scene->Identifier == "act3_transition";
                               }),
           "the radio to ring with the bell's news");

    // Saving first puts the woken beast in the state that the restart loads.
    co_await player.Save();
    co_await player.Restart();
    co_await WaitForRoom();
    co_await WaitSteps(3);
    Expect(Beast().IsComplete(), "the beast to stay awake after a restart");
    Expect(!ActThreeShut(), "act three after a restart");
    Expect(Bell("East2").IsLit(), "every bell to glow for good");
    co_await LookAtTheBellBeast(player);
    player.Shot("restarted");
}

}
