/*
 * Keeps the global frame count and does the arithmetic of measures and loops on it. Awake
 * schedules the step that advances the count, Save and Restore carry it across sessions, and
 * CurrentFrame chooses between it and the loaded room's own clock. Loop lengths are whole measures
 * rounded up to a power of two.
 */
#include "core/clock/LoopingManager.h"

#include "core/clock/PlatformTime.h"
#include "core/harness/GameHarness.h"
#include "core/harness/SessionDiagnostics.h"
#include "core/harness/VessenSystemScheduler.h"
#include "core/serialization/SaveState.h"
#include "engine/scene/Scene.h"
#include "utilities/numbers/NumUtils.h"

namespace vessen::inline core {

VESSEN_REGISTER(LoopingManager);

LoopingManager& LoopingManager::Instance() {
    return FindSingle<LoopingManager>();
}

void LoopingManager::Awake() {
    SavableBehaviour::Awake();
    const float rate = GameHarness::FixedFPSTarget();
    const int measure = FramesPerMeasureAtFPS(rate);
    beatLengthFrames = FramesPerBeatAtFPS(rate);
    Log::Info(
        "LoopingManager: Target Measure Length = {}s, Frames Per Measure = {}, Actual Measure Length = {}s. Frame {}",
        MeasureLengthSeconds, measure, static_cast<float>(measure) / rate, GameHarness::FixedFrameCount());
    // Advancing before the fixed update lets all of that step's work see the same frame.
    // RunIfDisabled keeps time moving while this component is switched off.
    VessenSystemScheduler::ScheduleSystem(this, SystemExecutionTimeslot::BeforeFixedUpdate, [this] { ++currentFrame; },
                                          {.RunIfDisabled = true});
}

void LoopingManager::Save(SaveState& state) {
    state.Put("CurrentFrame", currentFrame);
}

void LoopingManager::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    RestoreFrame(state, currentFrame);
    SessionDiagnostics::SendGameEvent("profile_instance_start", "");
}

// Changes the frame only for a saved value from 0 to MostFrames inclusive. A missing value leaves
// it alone silently, and one out of range is reported through the state.
void LoopingManager::RestoreFrame(SaveState& state, int& frame) {
    const std::optional<int> saved = state.Get<int>("CurrentFrame");
    if (saved && (*saved < 0 || *saved > MostFrames))
        return state.RefuseValue("CurrentFrame", fmt::format("the frame {} lies outside 0 to {}, so the clock goes on "
                                                             "from {}",
                                                             *saved, MostFrames, frame));
    if (saved)
        frame = *saved;
}

int LoopingManager::CurrentFrame(ClockType type) {
    if (type == ClockType::Global)
        return Instance().currentFrame;
    // A clock type read from a recording may be any number.
    if (type != ClockType::Platform)
        throw Error("The argument [type] is out of range: [{}].", static_cast<int>(type));
    if (const Ref<PlatformTime> room = PlatformTime::Instance())
        return room->CurrentFrame();
    throw Error("It is illegal to query CurrentFrame(platform) when there is no platform loaded.");
}

// Whatever lies outside this manager's scene counts as the room's, even with no room loaded, in
// which case asking CurrentFrame for that clock throws.
ClockType LoopingManager::ClockForObject(const GameObject& object) {
    return object.GetScene() == Instance().GetGameObject().GetScene() ? ClockType::Global : ClockType::Platform;
}

int LoopingManager::LoopLengthForFrames(int frameCount, int framesPerMeasure, int minimumMeasures) {
    // Subtracting 1 before dividing rounds up without adding a measure to an exact fit. With 100
    // frames per measure, 200 frames need 2 measures, while 250 need 3, which become 4 and so 400
    // frames. No frames at all still need 1.
    const int needed = std::max({(frameCount - 1) / std::max(framesPerMeasure, 1) + 1, minimumMeasures, 1});
    // Multiplied in 64 bits, so that a length too big for int is caught by the check below instead
    // of overflowing.
    const auto length = static_cast<int64_t>(std::bit_ceil(static_cast<uint64_t>(needed))) * framesPerMeasure;
    if (length > INT32_MAX)
        throw Error("A loop of [{}] measures is too long.", needed);
    return static_cast<int>(length);
}

int LoopingManager::GetMeasureFrame() const {
    return NumUtils::Mod(currentFrame, FramesPerMeasure());
}

float LoopingManager::GetMeasureProgress() const {
    // Divides by the last frame's index, so progress runs from 0 to exactly 1: in a measure of 100
    // frames, frame 99 gives 1.
    return static_cast<float>(GetMeasureFrame()) / static_cast<float>(FramesPerMeasure() - 1);
}

int LoopingManager::GetFrameFromMeasurePercentage(float progress) const {
    // The reverse of GetMeasureProgress, rounded down: 0.5 of a 100-frame measure is 49.5, so
    // frame 49.
    return FloorToInt(static_cast<float>(FramesPerMeasure() - 1) * progress);
}

int LoopingManager::ProgressWithinPeriod(int periodFrames, int phaseFrames) const {
    // Unlike a LoopTiming, this takes any period: none leaves the frame as it is, and -1 holds it at 0.
    const int frame = CurrentFrame(ClockType::Global) - phaseFrames;
    if (periodFrames == 0)
        return frame;
    // Before the phase the remainder is negative or 0, as in LoopTiming.
    return periodFrames == -1 ? 0 : frame % periodFrames;
}

int LoopingManager::LoopLength(int frameCount, int minimumMeasures) const {
    return LoopLengthForFrames(frameCount, FramesPerMeasure(), minimumMeasures);
}

// With 100 frames per measure, 250 frames from frame 900 with a minimum of 1 get a loop of 400, an
// offset of 900 mod 400 = 100, and 150 frames of padding.
PaddedLoopTiming LoopingManager::LoopForSpan(int startFrame, int frameCount, int minimumMeasures) const {
    const int length = LoopLength(frameCount, minimumMeasures);
    return {frameCount, length, NumUtils::Mod(startFrame, length)};
}

}
