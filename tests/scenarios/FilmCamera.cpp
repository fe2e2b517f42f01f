/*
 * Pokes one button twice and checks after each push that the lamp and the recorder agree, then
 * looks on disk for the film. The folder is read only once the second push has been seen to end
 * the recording.
 */
#include "engine/system/Engine.h"
#include "kappel/controls/Buttons.h"
#include "prototype/tools/RecordingController.h"
#include "prototype/tools/VideoRecorder.h"
#include "script/Scenario.h"

namespace vessen::inline script {

/// Films a few seconds of the workshop by the camera's red button, pushed in by hand and pushed again.
VESSEN_SCENARIO(FilmCamera, .Name = "film-camera", .StartScene = "Assets/Prototype/Workshop", .Draws = true) {
    const Ref<KVRButton> button = Find<KVRButton>("FilmCamera/Button/Seat/Cap");
    const Ref<VideoRecorder> recorder = Find<VideoRecorder>("FilmCamera/Lens");
    const Ref<GameObject> lamp = Find("FilmCamera/Lamp");
    co_await Wait(0.5f);
    // In front of the stand, a little to the camera's side.
    co_await player.Teleport(ProjectOnPlane(button->GetTransform().Position() + Vector3(-0.5f, 0.0f, 0.25f), Axis::Up));
    co_await player.Face(button);
    co_await player.LookAt(Find("FilmCamera/Lens"));
    player.Shot("camera");
    Expect(!lamp->IsActiveSelf() && !recorder->IsRecording(), "the camera idle at first");

    const Path folder = Engine::Current().Config().DataFolder / "User" / "VideoRecordings";
    co_await player.Right.Poke(Spot(button) + Axis::Up * 0.02f, 0.03f);
    co_await Wait(0.5f);
    Expect(recorder->IsRecording() && lamp->IsActiveSelf(), "a push to start the film and light the lamp");
    co_await player.LookAt(lamp);
    player.Shot("filming");
    co_await player.Right.Rest();
    // With the half second waited after the first push, the film runs for at least 1.5 s.
    co_await Wait(1.0f);

    co_await player.Right.Poke(Spot(button) + Axis::Up * 0.02f, 0.03f);
    co_await Wait(0.5f);
    Expect(!recorder->IsRecording() && !lamp->IsActiveSelf(), "a second push to end it and put the lamp out");
    std::vector<Path> films;
    // Every entry counts, whatever its type, so a file left from an earlier run would make the
    // count 2. A folder that doesn't exist makes the iterator throw here, before the count is
    // checked.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        films.push_back(entry.path());
    ExpectEqual(films.size(), 1u, "the films written");
    // The empty test comes first so that films[0] is never read from an empty list. The size is in
    // bytes.
    Expect(!films.empty() && films[0].extension() == ".mp4" && std::filesystem::file_size(films[0]) > 10000,
           "an MP4 file with pictures in it");
    co_await player.Right.Rest();
}

}
