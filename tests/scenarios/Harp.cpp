/*
 * Sweeps a hand once across the harp and checks, by listening to the audio system, that its seven
 * notes sound in order.
 */
#include "core/audio/FmodEvents.h"
#include "core/audio/FmodParameters.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "script/Rooms.h"
#include "script/Scenario.h"

#include <fmt/ranges.h>

namespace vessen::inline script {

VESSEN_SCENARIO(PlayHarp, .Name = "harp", .StartScene = MainScene) {
    co_await WaitForRoom();
    co_await GoToLift(player);
    co_await player.Teleport({-6.2f, 0.0f, 2.6f});
    co_await player.Teleport({-7.7f, 0.0f, 0.0f});
    const Ref<Transform> strings = Find("Harp/Strings")->GetTransform();
    co_await player.Face(strings);
    co_await player.Right.Reach(strings->TransformPoint({-0.5f, 0.0f, -0.35f}));

    std::vector<float> notes;
    // Listens before the hand enters the plane of the strings, from 0.35 in front of it, so the
    // first string's note is caught too. Other sounds are passed over.
    const ScopedSubscription ears = Service<AudioSystem>().OnStarted.Subscribe([&](const EventInstance& note) {
        if (note.Description()->Path == FmodEvents::Instruments_Harp_Note_Sequential)
            notes.push_back(note.Parameter(FmodParameters::Instruments_Harp_Note_Sequential_SequentialTone_Piano));
    });
    co_await player.Right.Reach(strings->TransformPoint({-0.5f, 0.0f, 0.0f}));
    co_await player.Right.Reach(strings->TransformPoint({0.5f, 0.0f, 0.0f}), 0.8f);
    player.Shot("swept");
    // An exact match: a string that is missed, sounds twice or comes out of turn fails it.
    ExpectEqual(notes, std::vector<float>{0, 1, 2, 3, 4, 5, 6}, "the notes of one sweep");
}

}
