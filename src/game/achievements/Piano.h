#pragma once

#include "engine/physics/Rigidbody.h"

namespace vessen::inline game {

class PianoKey;

/// Listens for one melody, played without a wrong note or a long gap.
class PianoAchievement final : public Component {
public:
    std::vector<int> KeySequence;
    float Timeout = 0.0f;  ///< s between two notes

    static void Describe(TypeInfo<PianoAchievement>& type);

    void KeyPlayed(const PianoKey& key);

private:
    size_t progress = 0;
    double lastKeyTime = 0.0;  ///< s
};

/// A hinged key that sounds and dips when anything enters its trigger.
class PianoKey final : public Component {
public:
    int NoteIndex = 0;
    Ref<PianoAchievement> Achievement;

    static void Describe(TypeInfo<PianoKey>& type);

private:
    void OnTriggerEnter(Collider& other) override;
};

}
