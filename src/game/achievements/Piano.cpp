/*
 * Turns a touch on a resting key into a push, a note and a report to the PianoAchievement the key
 * refers to. That listener compares each reported note with the next one in KeySequence and
 * unlocks the achievement at the end of the melody. Its progress is a single index, so keys that
 * share a listener build one melody together.
 */
#include "game/achievements/Piano.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "core/audio/FmodParameters.h"
#include "engine/physics/HingeJoint.h"
#include "game/achievements/AchievementManager.h"

namespace vessen::inline game {

VESSEN_REGISTER(PianoAchievement);
VESSEN_REGISTER(PianoKey);

void PianoAchievement::Describe(TypeInfo<PianoAchievement>& type) {
    type.Field("KeySequence", &PianoAchievement::KeySequence).Field("Timeout", &PianoAchievement::Timeout);
}

void PianoAchievement::KeyPlayed(const PianoKey& key) {
    // std::exchange returns the previous key's time while storing this one's, so a wrong note also
    // starts a new gap.
    const double gap = Time::Now() - std::exchange(lastKeyTime, Time::Now());
    const bool inTime = progress == 0 || gap < Timeout;
    // With the sequence 3, 5, 3 the notes 3 and 5 bring progress to 2, and a timely 3 completes
    // it; anything else gives 0. Resetting at full size keeps at() in range.
    progress = inTime && key.NoteIndex == KeySequence.at(progress) ? progress + 1 : 0;
    if (progress == KeySequence.size()) {
        progress = 0;
        AchievementManager::Unlock(AchievementID::PlayPianoSong);
    }
}

void PianoKey::Describe(TypeInfo<PianoKey>& type) {
    type.Field("NoteIndex", &PianoKey::NoteIndex).Field("Achievement", &PianoKey::Achievement);
}

void PianoKey::OnTriggerEnter(Collider&) {
    // A struck key outruns the hand, which then meets it again on the way down.
    constexpr float RestingAngle = 1.0f;
    if (const Ref<HingeJoint> hinge = GetComponent<HingeJoint>(); hinge && hinge->Angle() > RestingAngle)
        return;
    // About its own axis, so that the piano may face any way.
    GetComponent<Rigidbody>()->AddRelativeTorque({10.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    FmodAudio::PlayOneShot(
        FmodEvents::Instruments_Piano_Note_Sequential, GetTransform().Position(),
        {{FmodParameters::Instruments_Piano_Note_Sequential_SequentialTone_Piano, static_cast<float>(NoteIndex)}});
    Achievement->KeyPlayed(*this);
}

}
