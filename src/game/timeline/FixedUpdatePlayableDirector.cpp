/*
 * Steps the timeline of a PlayableDirector by hand from the fixed update. Director() finds it and
 * sets its clock to Manual, and each step then evaluates it by the time passed. Play and Awake
 * evaluate by zero, and a pause marker met on the way pauses the director.
 */
#include "game/timeline/FixedUpdatePlayableDirector.h"

#include "engine/system/Log.h"
#include "engine/system/Time.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline game {

VESSEN_REGISTER(PauseMarker);
VESSEN_REGISTER(FixedUpdatePlayableDirector);

void FixedUpdatePlayableDirector::Describe(TypeInfo<FixedUpdatePlayableDirector>& type) {
    type.Method("Play", &FixedUpdatePlayableDirector::Play)
        .Method("Pause", &FixedUpdatePlayableDirector::Pause)
        .Method("Stop", &FixedUpdatePlayableDirector::Stop);
}

void FixedUpdatePlayableDirector::Play() {
    Director().Play();
    EvaluateIfPlaying(0.0f);
}

// Looked up on first use, so a call that comes before Awake works too. The clock is set just that
// once.
PlayableDirector& FixedUpdatePlayableDirector::Director() {
    if (!director) {
        director = GetComponent<PlayableDirector>();
        director->Clock = AnimationClock::Manual;
    }
    return *director;
}

void FixedUpdatePlayableDirector::OnNotify(PlayableDirector&, const Marker& marker) {
    if (marker.As<PauseMarker>())
        Pause();
}

void FixedUpdatePlayableDirector::Awake() {
    if (Director().PlayOnAwake)
        Director().Play();
    EvaluateIfPlaying(0.0f);
}

void FixedUpdatePlayableDirector::FixedUpdate() {
    EvaluateIfPlaying(engine::Time::DeltaTime());
}

// Tests the clock and not the play state: Evaluate is called on a paused director too.
void FixedUpdatePlayableDirector::EvaluateIfPlaying(float deltaTime) {
    if (Director().Clock == AnimationClock::Manual)
        Director().Evaluate(deltaTime);
    else
        Log::Warning(
            "(FixedUpdatePlayableDirector) Timelines used by FixedUpdatePlayableDirector must be set to Manual "
            "update mode. GameObject [{}]",
            AmbitUtils::GetPathString(GetGameObject()));
}

}
