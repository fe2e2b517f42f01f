/*
 * Checks what the game can observe of sound events, such as timeline, state, position, volume and
 * validity of handles, on game time and without rendering a sample. Events are created directly,
 * through emitters loaded from JSON, or by a random player, and the fixture collects each started
 * instance through a subscription. That list is how tests reach one-shots, for which no handle is
 * returned to them. The file also covers how event identifiers are read from data and how a
 * watched value fires on its edges.
 */
#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEventEmitter.h"
#include "core/audio/OnValueChange.h"
#include "core/audio/RandomAudioPlayer.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

/// With no sound device: all that the game can see must hold without one.
class EventsTest : public EngineTest {
protected:
    // The fields are pasted in front of EventGuid, so text passed here must end with a comma.
    // Numbered names keep Find from returning an emitter of an earlier call, and the step lets an
    // emitter that plays on start do so.
    Ref<FmodEventEmitter> Emitter(std::string_view path, std::string_view fields = "") {
        const std::string name = fmt::format("Emitter{}", ++emitters);
        LoadObjects(fmt::format(R"({{"name": "{}", "position": [1, 2, 3], "components": {{
            "FmodEventEmitter": {{ {} "EventGuid": "{}"}} }} }})",
                                name, fields, path),
                    name);
        Step();
        return Find<FmodEventEmitter>(name);
    }

    std::vector<EventInstance> started;
    // Declared after the list that it fills, so it is destroyed first and the callback cannot
    // reach a list that is gone.
    ScopedSubscription watching =
        Service<AudioSystem>().OnStarted.Subscribe([this](EventInstance instance) { started.push_back(instance); });
    int emitters = 0;
};

TEST_F(EventsTest, AReleasedInstancePlaysOutOnGameTimeAndItsHandleStaysHarmless) {
    const EventInstance launch = FmodAudio::CreateEventUnsafe(FmodEvents::Misc_RocketLaunch);
    const double length = launch.Description()->Length;
    launch.SetTimelinePosition(12500);
    launch.Start();
    launch.Release();
    Step(10);
    EXPECT_NEAR(launch.TimelinePosition(), 12500 + 10'000 * Time::FixedDeltaTime(), 1);
    // The instance was moved to 12.5 seconds, so the rest of its length, counted in frames, is
    // what it may still live. The 10 frames stepped above are part of that count.
    EXPECT_NEAR(10 + StepUntil([&] { return !launch.IsValid(); }), (length - 12.5) / Time::FixedDeltaTime(), 1);

    const EventInstance successor = FmodAudio::CreateEventUnsafe(FmodEvents::Misc_Alarm);
    // Calls on the expired handle must do nothing, even if the new instance has taken over the old
    // one's place: the successor may be neither started nor released by them.
    launch.Start();
    launch.Release();
    Step();
    EXPECT_TRUE(successor.IsValid());
    EXPECT_FALSE(successor.IsPlaying());
}

TEST_F(EventsTest, DestroyingTheOwnerReleasesALoopWithoutStoppingIt) {
    const Ref<GameObject> owner = GameObject::Create("Owner");
    const EventInstance loop = FmodAudio::CreateEvent(FmodEvents::Misc_Alarm, owner, {}, owner->GetTransform());
    const EventInstance unused = FmodAudio::CreateEvent(FmodEvents::Misc_Alarm, owner);
    loop.Start();
    owner->GetTransform().SetPosition({4, 0, 0});
    Step(300);
    EXPECT_TRUE(unused.IsValid());
    EXPECT_LT(loop.TimelinePosition(), loop.Description()->LengthInMilliseconds());

    DestroyImmediate(owner);
    Step();
    // The owner's end releases both instances. The one that never started goes at once, while the
    // loop plays on at the owner's last position and becomes invalid only after it has been
    // stopped and has faded.
    EXPECT_FALSE(unused.IsValid());
    EXPECT_EQ(loop.State(), PlaybackState::Playing);
    EXPECT_VECTOR_NEAR(loop.Position(), Vector3(4, 0, 0), 0);
    loop.Stop();
    EXPECT_EQ(loop.State(), PlaybackState::Stopping);
    StepUntil([&] { return !loop.IsValid(); }, 30);
}

TEST_F(EventsTest, AOneShotWithoutAPositionStaysWhereTheOnlyListeningHeadWas) {
    LoadObjects(R"({"name": "Head", "position": [0, 1.6, 2],
                    "components": {"AudioListener": {}, "MakeFmodListenerExclusive": {}}},
                   {"name": "Camera", "components": {"AudioListener": {}}})");
    EXPECT_FALSE(Find<AudioListener>("Camera")->IsEnabled());
    constexpr ParameterId Note = FmodParameters::Instruments_Piano_Note_Tone;
    FmodAudio::PlayOneShot(FmodEvents::Instruments_Piano_Note, {}, {{Note, 3}, {Note, 5}});
    // The head moves before the next step, yet the sound must stay at (0, 1.6, 2): its position is
    // taken at the call. Of the two values for the same parameter, the later one, 5, counts.
    Find("Head")->GetTransform().SetPosition({});
    Step();
    EXPECT_VECTOR_NEAR(started.at(0).Position(), Vector3(0, 1.6f, 2), 0);
    EXPECT_EQ(started.at(0).Parameter(Note), 5);
}

TEST_F(EventsTest, AnEmitterStartsOneShotsAfreshAndReusesLoopsAndSnapshots) {
    for (const auto& [path, reused] : {std::pair{FmodEvents::Misc_LaunchLever, false},
                                       {FmodEvents::Misc_Alarm, true},
                                       {FmodEvents::Snapshot_DialoguePlaying__Night, true}}) {
        const Ref<FmodEventEmitter> emitter = Emitter(path, R"("PlayEvent": "ObjectStart", "Preload": true,)");
        const EventInstance first = emitter->EventInstance();
        emitter->Play();
        // Playing again gives a one-shot a new instance, while the first plays on; a loop or
        // snapshot keeps the instance it had.
        EXPECT_EQ(emitter->EventInstance() == first, reused) << path;
        EXPECT_TRUE(first.IsPlaying()) << path;
    }
}

TEST_F(EventsTest, AnEmitterObeysItsSettings) {
    const auto boil = Emitter(FmodEvents::Plants_PopPlant_Boil, R"("PlayEvent": "ObjectEnable", "Volume": 0.5,
        "StopEvent": "ObjectDestroy", "AllowFadeout": false, "Params": [{"Name": "PopPlantBoil", "Value": 0.7}],)");
    const EventInstance boiling = boil->EventInstance();
    EXPECT_EQ(boiling.Volume(), 0.5f);
    EXPECT_EQ(boiling.Parameter(FmodParameters::Plants_PopPlant_Boil_PopPlantBoil), 0.7f);
    EXPECT_VECTOR_NEAR(boiling.Position(), Vector3(1, 2, 3), 0);
    DestroyImmediate(boil);
    EXPECT_EQ(boiling.State(), PlaybackState::Stopped);

    const auto flat = Emitter(FmodEvents::Music_TitleScreen, R"("Volume": 0.5, "TriggerOnce": true,
        "PlayEvent": "CollisionEnter", "StopEvent": "CollisionEnter",)");
    started.clear();
    // This one event both plays and stops the emitter. Ending in Stopping shows that playing comes
    // first, and the single start shows that TriggerOnce also holds back the direct Play that
    // follows. The volume of 1 shows that the setting of 0.5 is not applied to this event.
    flat->HandleGameEvent(EmitterGameEvent::CollisionEnter);
    flat->Play();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Volume(), 1);
    EXPECT_EQ(started[0].State(), PlaybackState::Stopping);

    flat->TriggerOnce = false;
    flat->EventGuid = AmbitGuid::Of("event:/Nothing");
    flat->Play();
    EXPECT_FALSE(flat->IsPlaying());
}

TEST_F(EventsTest, DataNamesAnEventByPathOrIdentifier) {
    const auto read = [](std::string_view json) { return FromValue<AmbitGuid>(Value::Parse(json)); };
    const AmbitGuid alarm = read(R"("event:/Misc/Alarm")");
    EXPECT_EQ(alarm.EventPath(), FmodEvents::Misc_Alarm);
    EXPECT_EQ(read(fmt::format(R"({{"GuidString": "{}"}})", alarm.GuidString())), alarm);
    EXPECT_EQ(read(R"({"GuidString": "0123ABCD-0001-0002-0003-00000000000f"})").GuidString(),
              "0123abcd-0001-0002-0003-00000000000f");
    EXPECT_EQ(read("{}"), AmbitGuid::Empty);
    EXPECT_THROW(read(R"({"GuidString": "0123"})"), ContentError);
    EXPECT_THROW(read(R"("event:/Misc/Alram")"), ContentError);

    constexpr ParameterId Size = FmodParameters::Music_LaunchRoomAmbience_Size;
    EXPECT_EQ(Size, (ParameterId{0x317c3491, 0x58a3aedf}));
    EXPECT_EQ(Service<SoundBank>().Get(FmodEvents::Music_GameplaySmall_GameplaySmall).FindParameter("Size")->Id, Size);
}

TEST_F(EventsTest, ARandomPlayerPlaysEachOfItsClipsAtTheSource) {
    std::vector<Ref<AudioClip>> clips;
    for (const std::string_view path : {FmodEvents::Utilities_Materials_Fruit, FmodEvents::Tools_Knife_Drop})
        clips.emplace_back(Assets::Create<AudioClip>())->Event = path;
    const auto source = GameObject::Create("Pad")->AddComponent<AudioSource>();
    RandomAudioPlayer player(clips);
    std::set<std::string> played;
    // Were each choice an even toss, 20 plays would miss one of the two clips about twice in a
    // million runs. Indexing by i also requires each play to start its instance at once, without a
    // step.
    for (int i = 0; i < 20; ++i) {
        player.PlayOneShot(*source);
        played.insert(started.at(i).Description()->Path);
    }
    EXPECT_EQ(played.size(), 2u);
}

TEST(OnValueChange, FiresOnItsEdgeOnly) {
    using enum OnValueChange::DetectStyle;
    // The value counts as false before the first update. So BecomesTrue fires at once on "11010"
    // and again at its fourth value, whereas BecomesFalse ignores the leading 0 of "01001" and
    // fires at the third.
    for (const auto& [style, values, expected] :
         {std::tuple{BecomesTrue, "11010", "x--x-"}, {BecomesFalse, "01001", "--x--"}}) {
        std::string fired;
        const char* value = values;
        OnValueChange watcher([&] { return *value == '1'; }, [&] { fired.back() = 'x'; }, style);
        for (; *value; ++value) {
            fired += '-';
            watcher.FixedUpdate();
        }
        EXPECT_EQ(fired, expected);
    }
}

}
}
