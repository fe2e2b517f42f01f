#pragma once

#include "game/platforms/PlatformRef.h"
#include "game/story/Flow.h"

namespace vessen::inline game {

class DialogueSceneAsset;

/// A remark that plays once, without the radio, the first time the player does something. It gives way for good to
/// any dialogue that is playing when the moment comes.
class ChipIn : public Flow {
public:
    Ref<DialogueSceneAsset> ChipInAsset;
    float PauseBeforeChipIn = 1.0f;  ///< s

    ChipIn() { RunOnAwake = true; }
    static void Describe(TypeInfo<ChipIn>& type);

protected:
    Routine FlowScript() final;
    /// Ends when the remark may come.
    virtual Routine Condition() = 0;
};

/// After the first audio log that the player hears to its end.
class ChipIn0 final : public ChipIn {
public:
    static void Describe(TypeInfo<ChipIn0>& type) { type.Extends<ChipIn>(); }

private:
    Routine Condition() override;
};

/// When the player's head first comes into an area.
class ChipIn6 final : public ChipIn {
public:
    Ref<Collider> TriggerArea;

    static void Describe(TypeInfo<ChipIn6>& type);

private:
    Routine Condition() override;
};

/// When the player first takes hold of a water fruit, with either hand.
class ChipIn11 final : public ChipIn {
public:
    static void Describe(TypeInfo<ChipIn11>& type) { type.Extends<ChipIn>(); }

private:
    Routine Condition() override;
};

/// When the player first arrives in a room, once the lift has stopped.
class ChipInWaitForPlatform final : public ChipIn {
public:
    PlatformRef WaitFor;

    static void Describe(TypeInfo<ChipInWaitForPlatform>& type);

private:
    Routine Condition() override;
};

}
