#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class AudioClip;
}

namespace vessen::inline kappel {
class KVRSnapSpot;
}

namespace vessen::inline prototype {

/// A gun that copies the grabbable it points at onto its plate, and then needs a moment before the next.
class Duplicator final : public Component {
public:
    Ref<KVRSnapSpot> Destination;
    float TimeBetweenDuplications = 2.0f;  ///< s
    Ref<AudioClip> Sound;
    /// The aim, along its forward axis; shown while held.
    Ref<GameObject> RaycastLocation;
    /// Carries a DuplicatedObject and its text.
    Ref<GameObject> TimerPrefab;

    static void Describe(TypeInfo<Duplicator>& type);

    /// The copy, or none when the aim finds no grabbable, or the last copy is too recent.
    Ref<GameObject> Duplicate();
    bool IsReady() const { return timer <= 0.0f; }

private:
    void Awake() override;
    void FixedUpdate() override;
    void ShowReady(bool ready);

    float timer = 0.0f;  ///< s until the next copy
};

/// On a copy: counts down in its label, and takes the copy away at 0.
class DuplicatedObject final : public Component {
public:
    float TimeLeft = 5.0f;  ///< s

    static void Describe(TypeInfo<DuplicatedObject>& type);

private:
    void FixedUpdate() override;
};

}
