// A player who does anything at all, at random, in every room: what it proves is only that nothing breaks.
// VESSEN_MONKEY_SEED picks the game, VESSEN_MONKEY_MINUTES its length in game time (3 unless given).

#include "core/assistants/Assistant.h"
#include "core/clock/LoopingManager.h"
#include "core/travel/TeleportTool.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiToggle.h"
#include "game/economy/TollBooth.h"
#include "game/menus/PauseMenu.h"
#include "game/plants/Inventory.h"
#include "game/plants/PlanterSpot.h"
#include "game/plants/RemovablePlant.h"
#include "game/plants/Seed.h"
#include "scenarios/Menus.h"
#include "script/Cloning.h"
#include "script/Console.h"
#include "script/Gardening.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

#include <random>

namespace vessen::inline script {
namespace {

constexpr float ShortRunMinutes = 3.0f;
/// m from the play space's box that the head can lean into; the session's own limit is further.
constexpr float SafeReach = 0.7f;
/// m from the head, for what is worth going for.
constexpr float Nearby = 6.0f;
constexpr float FastestThrow = 5.0f;  // m/s

/// The seed and the length of the run.
struct Plan {
    uint32_t Seed = 1;
    float Minutes = ShortRunMinutes;
};

Plan ReadPlan() {
    Plan plan;
    if (const char* seed = std::getenv("VESSEN_MONKEY_SEED"))
        plan.Seed = static_cast<uint32_t>(std::stoul(seed));
    if (const char* minutes = std::getenv("VESSEN_MONKEY_MINUTES"))
        plan.Minutes = std::stof(minutes);
    return plan;
}

/// The same numbers for the same seed, on every machine: nothing here goes through the library's distributions.
class Dice {
public:
    explicit Dice(uint32_t seed) : engine(seed) {}

    /// From 0 up to 1.
    float Real() { return static_cast<float>(engine() >> 8) / 16777216.0f; }
    float Between(float low, float high) { return low + (high - low) * Real(); }
    size_t Below(size_t count) { return static_cast<size_t>(engine() % static_cast<uint32_t>(count)); }
    bool Chance(float odds) { return Real() < odds; }
    Vector3 InBox(const Vector3& half) {
        return {Between(-half.x, half.x), Between(-half.y, half.y), Between(-half.z, half.z)};
    }
    template <class T>
    const T& Pick(const std::vector<T>& among) {
        return among.at(Below(among.size()));
    }

private:
    std::mt19937 engine;
};

struct Tally {
    int Tried = 0, Failed = 0;
};

/// What the monkey knows between its actions.
struct Monkey {
    Player& player;
    Dice dice;
    float minutes;
    int64_t steps = 0;
    bool done = false;
    std::map<std::string, Tally> tallies;
    std::vector<std::string> rooms;
    size_t nextRoom = 0;
    std::set<std::string> visited;
    float nextRideAt = 0.0f;  // s of game time
    /// Whether the latest ride arrived; one that did not is tried again soon.
    bool rode = false;
    int printedFailures = 0;

    float Seconds() const { return static_cast<float>(steps) * Time::FixedDeltaTime(); }
    /// s of game time between rides: at least three in a run.
    float RideEvery() const { return std::min(150.0f, minutes * 60.0f / 3.0f); }
};

/// The pose of every object, in every scene, and the motion of every awake body must be numbers.
void ExpectFinite(const Transform& node) {
    const Vector3 &position = node.LocalPosition(), &scale = node.LocalScale();
    const Quaternion& rotation = node.LocalRotation();
    const bool finite = std::isfinite(position.x + position.y + position.z + scale.x + scale.y + scale.z + rotation.x +
                                      rotation.y + rotation.z + rotation.w);
    Expect(finite, fmt::format("a finite pose for [{}]", node.GetGameObject().Name()));
    for (const Ref<Transform>& child : node.Children())
        ExpectFinite(*child);
}

Routine Watch(Monkey& monkey) {
    while (!monkey.done) {
        for (const Ref<Scene>& scene : Scenes::All())
            for (const Ref<Transform>& root : scene->Roots())
                ExpectFinite(*root);
        for (const Ref<Rigidbody>& body : FindObjectsOfType<Rigidbody>()) {
            if (body->IsSleeping())
                continue;
            const Vector3 velocity = body->Velocity(), spin = body->AngularVelocity();
            Expect(std::isfinite(velocity.x + velocity.y + velocity.z + spin.x + spin.y + spin.z),
                   fmt::format("a finite velocity for [{}]", body->GetGameObject().Name()));
        }
        ++monkey.steps;
        monkey.done = monkey.Seconds() >= monkey.minutes * 60.0f;
        co_await WaitForFixedUpdate();
    }
}

/// Lets go of everything, as someone who gives up on what they were doing.
void LetGo(Player& player) {
    for (Hand* hand : {&player.Left, &player.Right}) {
        SimulatedController& controller = hand->Controller();
        controller.Grip = controller.Trigger = 0.0f;
        controller.Primary = controller.Secondary = controller.StickClick = controller.Menu = false;
        controller.Stick = {};
    }
}

/// Runs an action of the monkey's. What the monkey fails to do is no fault of the game's, so it is only counted.
Routine Attempt(Monkey& monkey, std::string name, Routine action) {
    Tally& tally = monkey.tallies[name];
    ++tally.Tried;
    bool failed = false;
    while (!failed) {
        try {
            if (!Advance(action))
                break;
        } catch (const ScenarioFailure& failure) {
            failed = true;
            if (++monkey.printedFailures <= 20)
                fmt::print("monkey: {} at {:.0f} s: {}\n", name, monkey.Seconds(), failure.what());
        } catch (const MissingObject& failure) {
            failed = true;
            if (++monkey.printedFailures <= 20)
                fmt::print("monkey: {} at {:.0f} s: {}\n", name, monkey.Seconds(), failure.what());
        }
        if (!failed)
            co_await WaitForFixedUpdate();
    }
    if (failed) {
        ++tally.Failed;
        LetGo(monkey.player);
        co_await WaitSteps(2);
    }
}

Vector3 InPlaySpace(const Player& player, const Vector3& point) {
    return player.Room().InverseTransformPoint(point);
}

/// Where the head can go: the play space, between a stoop and standing on tiptoe.
Vector3 NearestHead(const Player& player, const Vector3& point) {
    constexpr float Half = SimulatedBody::PlaySpaceSize / 2.0f - 0.1f;
    const Vector3 local = InPlaySpace(player, point);
    return player.Room().TransformPoint(glm::clamp(local, Vector3(-Half, 0.65f, -Half), Vector3(Half, 1.6f, Half)));
}

bool Reachable(const Player& player, const Vector3& point) {
    return Distance(point, NearestHead(player, point)) < SafeReach;
}

/// The nearest point to it that a hand can reach.
Vector3 WithinReach(const Player& player, const Vector3& point) {
    const Vector3 head = NearestHead(player, point);
    return head + ClampLength(point - head, SafeReach - 0.05f);
}

/// Teleports beside it unless it is within reach already, and fails when it is not within reach then.
Routine GoNear(Player& player, Vector3 point) {
    if (!Reachable(player, point)) {
        Vector3 floor = point;
        floor.y = player.Feet().y;
        const Vector3 back = ProjectOnPlane(player.Feet() - floor, Axis::Up);
        co_await player.Teleport(floor + ClampLength(back, 0.5f));
    }
    Expect(Reachable(player, point), fmt::format("{:.2f} to be within reach", point));
}

template <class T>
std::vector<Ref<T>> Around(const Player& player, std::function<bool(const T&)> wanted = nullptr) {
    std::vector<Ref<T>> found;
    for (const Ref<T>& each : FindObjectsOfType<T>())
        if (Distance(each->GetTransform().Position(), player.HeadPosition()) < Nearby && (!wanted || wanted(*each)))
            found.push_back(each);
    return found;
}

Hand& AnyHand(Monkey& monkey) {
    return monkey.dice.Chance(0.5f) ? monkey.player.Left : monkey.player.Right;
}

Quaternion AnyTurn(Dice& dice) {
    return Euler(dice.Between(-80.0f, 80.0f), dice.Between(-180.0f, 180.0f), dice.Between(-90.0f, 90.0f));
}

/// Somewhere around the body, ahead more often than behind.
Vector3 AnyPlaceForAHand(Monkey& monkey) {
    Player& player = monkey.player;
    const Vector3 ahead = player.HeadRotation() * Vector3(0.0f, -0.3f, 0.35f);
    return WithinReach(player, player.HeadPosition() + ahead + monkey.dice.InBox({0.5f, 0.45f, 0.4f}));
}

Routine Gesture(Monkey& monkey, Hand& hand) {
    co_await Together(hand.Reach(AnyPlaceForAHand(monkey)), hand.Turn(AnyTurn(monkey.dice), 0.3f));
}

/// Waves, grips and works the buttons and sticks.
Routine Fidget(Monkey& monkey) {
    Dice& dice = monkey.dice;
    for (size_t move = 0, moves = 1 + dice.Below(4); move < moves; ++move) {
        Hand& hand = AnyHand(monkey);
        co_await Gesture(monkey, hand);
        if (dice.Chance(0.3f))
            co_await (hand.Controller().Grip > 0.5f ? hand.Release() : hand.Squeeze());
        if (dice.Chance(0.2f))
            co_await hand.PullTrigger(dice.Between(0.05f, 0.6f));
        if (dice.Chance(0.15f))
            co_await hand.Press(dice.Chance(0.5f) ? Button::Secondary : Button::StickClick, dice.Between(0.05f, 0.8f));
        if (dice.Chance(0.15f)) {
            co_await hand.Flick(Vector2(dice.Between(-1.0f, 1.0f), dice.Between(-1.0f, 1.0f)),
                                dice.Between(0.05f, 0.7f));
            // A hand's next move is planned where the body is: after the turn or the teleport that the stick began.
            co_await Wait(0.1f);
            co_await WaitUntil([] { return TeleportTool::Instance()->RunningCoroutines().empty(); }, "the move to end",
                               1.0f);
        }
    }
    co_await monkey.player.Left.Release();
    co_await monkey.player.Right.Release();
}

/// Lets go of what the hand holds: dropped, put down, or thrown at something that looks interesting.
Routine Dispose(Monkey& monkey, Hand& hand) {
    Dice& dice = monkey.dice;
    const float choice = dice.Real();
    if (choice < 0.3f) {
        co_await hand.Reach(AnyPlaceForAHand(monkey));
    } else if (choice < 0.8f) {
        Vector3 velocity = dice.InBox({FastestThrow, FastestThrow / 2.0f, FastestThrow});
        velocity.y = std::abs(velocity.y);
        velocity = ClampLength(velocity, FastestThrow);
        // A throw carries the hand along: so far at its speed.
        if (Reachable(monkey.player, hand.Position() + velocity * 0.16f)) {
            co_await hand.Fling(velocity);
            co_return;
        }
    } else {
        for (int shake = 0; shake < 3; ++shake)
            co_await Gesture(monkey, hand);
    }
    co_await hand.Release();
}

Routine GrabSomething(Monkey& monkey) {
    Player& player = monkey.player;
    const auto free = [](const KVRInteractable& item) {
        return item.CanBeGrabbed && !item.IsGrabbed() && item.IsEnabled();
    };
    const std::vector<Ref<KVRInteractable>> items = Around<KVRInteractable>(player, free);
    Expect(!items.empty(), "something to take");
    const Ref<KVRInteractable> item = monkey.dice.Pick(items);
    const Vector3 point =
        item->NearestPoint(player.HeadPosition(), &Collider::ClosestPoint).value_or(item->GetTransform().Position());
    co_await GoNear(player, point);
    Hand& hand = AnyHand(monkey);
    co_await hand.Grab(point);
    co_await Dispose(monkey, hand);
}

/// Where the lever's knob would be, so many degrees along its travel from where it is.
Vector3 KnobAt(const KVRLever& lever, float share) {
    const HingeJoint& hinge = *lever.Hinge;
    const Transform& arm = hinge.GetTransform();
    const Vector3 pivot = arm.TransformPoint(hinge.Anchor());
    const float degrees = (lever.GetValue() > 0.5f ? lever.TravelMin() : lever.TravelMax()) - hinge.Angle();
    return pivot + AngleAxis(degrees * share, arm.TransformDirection(hinge.Axis())) *
                       (LeverKnob(lever)->GetTransform().Position() - pivot);
}

/// Any lever, of a toll booth more often: they take payment.
Routine PullALever(Monkey& monkey) {
    Player& player = monkey.player;
    std::vector<Ref<KVRLever>> levers;
    for (const Ref<TollBooth>& booth : Around<TollBooth>(player))
        if (booth->Lever)
            levers.push_back(booth->Lever);
    if (levers.empty() || monkey.dice.Chance(0.5f))
        levers = Around<KVRLever>(player, [](const KVRLever& lever) { return lever.Handle && lever.Hinge; });
    Expect(!levers.empty(), "a lever");
    const Ref<KVRLever> lever = monkey.dice.Pick(levers);
    co_await GoNear(player, LeverKnob(*lever)->GetTransform().Position());
    for (const float share : {0.0f, 0.5f, 1.0f})
        Expect(Reachable(player, KnobAt(*lever, share)), "the lever's whole travel to be within reach");
    co_await player.Right.Pull(lever, monkey.dice.Between(0.3f, 1.0f), false);
}

/// Moves about for as long as a clone's loop allows, never faster than a brisk hand.
Routine Dance(Monkey& monkey, float seconds) {
    constexpr float Pace = 2.5f;  // m/s
    for (int left = StepsFor(seconds); left > 1;) {
        Hand& hand = AnyHand(monkey);
        const float moving =
            std::min(monkey.dice.Between(0.3f, 0.8f), static_cast<float>(left) * Time::FixedDeltaTime());
        const Vector3 from = hand.Position();
        co_await hand.Reach(from + ClampLength(AnyPlaceForAHand(monkey) - from, moving * Pace), moving);
        left -= StepsFor(moving);
    }
}

Routine MakeAClone(Monkey& monkey) {
    Player& player = monkey.player;
    Dice& dice = monkey.dice;
    constexpr Vector3 Stand{SimulatedBody::PlaySpaceSize / 2.0f - 0.4f, 0.0f,
                            SimulatedBody::PlaySpaceSize / 2.0f - 0.4f};
    co_await player.WalkTo(player.Room().TransformPoint(dice.InBox(Stand)));
    const std::vector<std::optional<int>> lengths{1, 2, 4, std::nullopt};
    const std::optional<int> measures = dice.Pick(lengths);
    if (measures != Cloning().MeasuresToRecord)
        co_await ChooseLength(player, measures);
    const float measure = static_cast<float>(LoopingManager::FramesPerMeasure()) * Time::FixedDeltaTime();
    const float longest = measures ? static_cast<float>(*measures) * measure - 0.3f : 6.0f;
    co_await Record(player, Dance(monkey, dice.Between(0.2f, longest)));
}

Routine DeleteAClone(Monkey& monkey) {
    Player& player = monkey.player;
    const std::vector<Ref<Assistant>>& clones = Assistant::AllAssistants();
    Expect(!clones.empty(), "a clone");
    const Ref<Assistant> clone = monkey.dice.Pick(clones);
    const auto neck = [clone] { return clone->Rig().Head->GetTransform().Position() + Axis::Down * 0.175f; };
    co_await GoNear(player, neck());
    Expect(Reachable(player, neck()), "the clone to stay within reach");
    Hand& hand = OffHand(player);
    co_await hand.Reach(neck());
    co_await hand.Press(Button::Secondary, 0.05f);
    co_await WaitUntil([clone] { return !clone; }, "the clone to disappear", 2.0f);
}

/// Takes a seed from the flower, or pulls up a plant for its seed, and sows it on an empty spot.
Routine Sow(Monkey& monkey) {
    Player& player = monkey.player;
    Hand& hand = MainHand(player);
    const std::vector<Ref<PlanterSpot>> empty =
        Around<PlanterSpot>(player, [](const PlanterSpot& spot) { return !spot.CurrentPlant; });
    co_await OpenSeedFlower(player);
    std::vector<Ref<Seed>> offered;
    for (const ResourceFlavor kind :
         {ResourceFlavor::PluckPlantSeed, ResourceFlavor::CutPlantSeed, ResourceFlavor::CookerSeed,
          ResourceFlavor::BonderSeed, ResourceFlavor::FloatFruitSeed, ResourceFlavor::TonberrySeed,
          ResourceFlavor::PopPlantSeed, ResourceFlavor::WaterPlantSeed})
        if (const Ref<Seed> seed = Inventory::Instance().FloatingSeed(kind))
            offered.push_back(seed);
    if (!offered.empty()) {
        const Ref<Seed> seed = monkey.dice.Pick(offered);
        Expect(Reachable(player, seed->GetTransform().Position()), "the seed to be within reach");
        co_await hand.Grab(seed->GetTransform().Position());
    } else {
        co_await hand.Press(Button::Secondary);
        const std::vector<Ref<RemovablePlant>> plants = Around<RemovablePlant>(
            player, [](const RemovablePlant& plant) { return plant.CanBeRemoved && plant.RemovalGrabSpot; });
        Expect(!plants.empty(), "a plant to pull up");
        const Ref<RemovablePlant> plant = monkey.dice.Pick(plants);
        co_await GoNear(player, plant->RemovalGrabSpot->GetTransform().Position());
        co_await PullOut(hand, plant);
    }
    Expect(!empty.empty(), "an empty spot to sow on");
    const Ref<PlanterSpot> spot = monkey.dice.Pick(empty);
    Expect(static_cast<bool>(spot), "the spot to stay");
    const Vector3 above = spot->GetTransform().Position() + Axis::Up * 0.35f;
    co_await GoNear(player, above);
    co_await Plant(hand, spot);
}

/// Opens the menu inside the game, works some of what is on it, and closes it again.
Routine UseTheMenu(Monkey& monkey) {
    Player& player = monkey.player;
    Dice& dice = monkey.dice;
    co_await AnyHand(monkey).Press(Button::Menu);
    co_await Wait(0.6f);
    Expect(PauseMenu::Instance()->IsGamePaused(), "the menu to open");
    std::vector<Ref<Widget>> widgets;
    const auto collect = [&]<class T>(std::type_identity<T>) {
        for (const Ref<T>& widget : PauseMenu::Instance()->GetComponentsInChildren<T>())
            if (widget->IsInteractable() && widget->GetGameObject().IsActiveInHierarchy())
                widgets.push_back(widget);
    };
    collect(std::type_identity<UiButton>());
    collect(std::type_identity<UiToggle>());
    collect(std::type_identity<UiSlider>());
    collect(std::type_identity<UiDropdown>());
    const Ref<UiButton> leave = PauseMenu::Instance()->SettingsPanel->ReturnToMenu;
    for (size_t click = 0, clicks = dice.Below(4); click < clicks && !widgets.empty(); ++click) {
        const Ref<Widget> widget = dice.Pick(widgets);
        // Leaving for the main menu is rarer, or the monkey would spend its time there.
        const bool leaving = widget.Get() == leave.Get();
        if (leaving && !dice.Chance(0.2f))
            continue;
        co_await player.LookAt(widget->GetTransform().Position());
        co_await player.Right.Click(widget->GetTransform().Position());
        if (leaving) {
            co_await Arrive("MainMenu");
            co_await Click(player, Start);
            co_await Arrive("Main");
            co_await WaitForRoom();
            co_return;
        }
    }
    if (PauseMenu::Instance()->IsGamePaused())
        co_await AnyHand(monkey).Press(Button::Menu);
    co_await Wait(0.6f);
    Expect(!PauseMenu::Instance()->IsGamePaused(), "the menu to close");
}

Routine Wander(Monkey& monkey) {
    Player& player = monkey.player;
    // Every room stands around the world's origin when it is in the hub.
    Vector3 place = monkey.dice.InBox({4.0f, 0.0f, 4.0f});
    place.y = player.Feet().y;
    co_await player.Teleport(place);
}

Routine RideOn(Monkey& monkey) {
    Player& player = monkey.player;
    // A ride that did not arrive is tried again for the same room.
    if (monkey.rooms.at(monkey.nextRoom % monkey.rooms.size()) == CurrentRoom().Name())
        ++monkey.nextRoom;
    const std::string room = monkey.rooms.at(monkey.nextRoom % monkey.rooms.size());
    LetGo(player);
    co_await player.Left.Rest();
    co_await player.Right.Rest();
    fmt::print("monkey: to {} at {:.0f} s\n", room, monkey.Seconds());
    co_await Ride(player, room);
    ++monkey.nextRoom;
    monkey.visited.insert(room);
    monkey.rode = true;
    co_await EnterRoom(player);
}

/// Puts right what a failed action may have left: an open menu, the main menu.
Routine Recover(Monkey& monkey) {
    if (Scenes::Find("MainMenu")) {
        co_await Arrive("MainMenu");
        co_await Click(monkey.player, Start);
        co_await Arrive("Main");
    }
    co_await WaitForRoom();
    if (PauseMenu::Instance()->IsGamePaused()) {
        co_await monkey.player.Left.Press(Button::Menu);
        co_await Wait(0.6f);
    }
}

Routine Romp(Monkey& monkey) {
    Dice& dice = monkey.dice;
    const float rideEvery = monkey.RideEvery();
    monkey.nextRideAt = rideEvery * dice.Between(0.5f, 1.0f);
    while (!monkey.done) {
        co_await Attempt(monkey, "recover", Recover(monkey));
        if (monkey.Seconds() >= monkey.nextRideAt) {
            constexpr float Retry = 10.0f;  // s
            monkey.rode = false;
            co_await Attempt(monkey, "ride", RideOn(monkey));
            monkey.nextRideAt = monkey.Seconds() + (monkey.rode ? rideEvery * dice.Between(0.7f, 1.3f) : Retry);
            if (!monkey.rode)
                co_await Attempt(monkey, "wander", Wander(monkey));
            continue;
        }
        const float roll = dice.Real();
        const bool crowded = CurrentRoom().Assistants().size() >= 20;
        if (roll < 0.25f)
            co_await Attempt(monkey, "fidget", Fidget(monkey));
        else if (roll < 0.45f)
            co_await Attempt(monkey, "grab", GrabSomething(monkey));
        else if (roll < 0.55f)
            co_await Attempt(monkey, "lever", PullALever(monkey));
        else if (roll < 0.65f && !crowded)
            co_await Attempt(monkey, "clone", MakeAClone(monkey));
        else if (roll < 0.70f || (roll < 0.65f && crowded))
            co_await Attempt(monkey, "delete", DeleteAClone(monkey));
        else if (roll < 0.77f)
            co_await Attempt(monkey, "sow", Sow(monkey));
        else if (roll < 0.82f)
            co_await Attempt(monkey, "menu", UseTheMenu(monkey));
        else if (roll < 0.84f)
            co_await Attempt(monkey, "save", monkey.player.Save());
        else
            co_await Attempt(monkey, "wander", Wander(monkey));
    }
}

}

VESSEN_SCENARIO(MonkeyBusiness, .Name = "monkey", .StartScene = MainScene, .Prepare = BeginWithRoomsOpen) {
    const Plan plan = ReadPlan();
    fmt::print("monkey: seed {}, {} minutes of game time\n", plan.Seed, plan.Minutes);
    Monkey monkey{.player = player, .dice = Dice(plan.Seed), .minutes = plan.Minutes};
    co_await WaitForRoom();
    for (const auto& [name, spot] : LevelSelector::Spots())
        if (spot->Activated)
            monkey.rooms.push_back(name);
    Expect(monkey.rooms.size() > 1, "rooms to ride to");
    for (size_t i = monkey.rooms.size() - 1; i > 0; --i)
        std::swap(monkey.rooms[i], monkey.rooms[monkey.dice.Below(i + 1)]);

    co_await Together(Watch(monkey), Romp(monkey));
    for (const auto& [name, tally] : monkey.tallies)
        fmt::print("monkey: {} {} times, {} not done\n", name, tally.Tried, tally.Failed);
    fmt::print("monkey: rode to {} of {} rooms\n", monkey.visited.size(), monkey.rooms.size());
    Expect(!monkey.visited.empty(), "at least one ride");
    // A run with rides enough to go round the rooms twice has to have reached each of them.
    if (monkey.minutes * 60.0f / monkey.RideEvery() >= 2.0f * static_cast<float>(monkey.rooms.size()))
        ExpectEqual(monkey.visited.size(), monkey.rooms.size(), "the rooms ridden to");
}

}
