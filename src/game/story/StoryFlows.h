#pragma once

#include "core/serialization/WeakRef.h"
#include "game/story/Flow.h"

namespace vessen::inline engine {
class Animator;
}

namespace vessen::inline game {

class DialogueSceneAsset;
class FrogBeast;
class FuelBeast;

/// A radio call that follows one moment of play: it waits for the moment, then a few seconds, then queues its scene.
/// A moment that passed before the flow began, or before a load began it again, is not seen.
class RadioCallFlow : public Flow {
public:
    static void Describe(TypeInfo<RadioCallFlow>& type) { type.Extends<Flow>(); }

protected:
    /// By day, to ring until the player answers.
    static void Call(Ref<DialogueSceneAsset> scene);
    /// Three seconds after that tape has been heard to its end from a recorder.
    static Routine CallAfterTape(Ref<DialogueSceneAsset> tape, Ref<DialogueSceneAsset> scene);
    /// Five seconds after the room of that name comes by on the stream.
    static Routine CallAfterRoom(const Signal<Ref<class Platform>>& rooms, std::string_view name,
                                 Ref<DialogueSceneAsset> scene);
};

/// The end of act one: some seconds after the frog is full, a call by day, and once it is heard, one at night.
/// It resumes where a save left it.
class Act1BridgeFlow final : public RadioCallFlow {
public:
    enum class State { Start = 0, Scene1 = 1, Scene2 = 2, Scene3 = 3 };
    VESSEN_NESTED_ENUM(State, Start, Scene1, Scene2, Scene3);

    static constexpr float SecondsAfterFrog = 13.0f;

    Ref<DialogueSceneAsset> Part1, Part2;
    /// Found only while its room is loaded.
    WeakRef<game::FrogBeast> FrogBeast;

    static void Describe(TypeInfo<Act1BridgeFlow>& type);
    void Save(SaveState& saved) override;
    void Restore(SaveState& saved) override;
    State Progress() const { return state; }

private:
    Routine FlowScript() override;

    State state = State::Start;
};

/// When no room is on its way, a second later.
class BalconyFlow_Act23Transition final : public RadioCallFlow {
public:
    Ref<DialogueSceneAsset> Scene;

    static void Describe(TypeInfo<BalconyFlow_Act23Transition>& type);

private:
    Routine FlowScript() override;
};

/// Three seconds after the player has heard a particular audio log.
class BalconyFlow_AreYouTired final : public RadioCallFlow {
public:
    Ref<DialogueSceneAsset> RequiredAudiolog, AreYouTired;

    static void Describe(TypeInfo<BalconyFlow_AreYouTired>& type);

private:
    Routine FlowScript() override;
};

/// Once the player has stepped back from the fuel beast and it has risen to its feet.
class BalconyFlow_FindingTheFuelBeast final : public RadioCallFlow {
public:
    Ref<Collider> TriggerArea;
    Ref<DialogueSceneAsset> DialogueScene;
    Ref<engine::Animator> FuelBeastAnimator;

    static void Describe(TypeInfo<BalconyFlow_FindingTheFuelBeast>& type);

private:
    Routine FlowScript() override;
    bool BeastUp() const;
};

/// Five seconds after the fuel beast has reached a stage.
class BalconyFlow_FuelBeastStage final : public RadioCallFlow {
public:
    Ref<DialogueSceneAsset> Scene;
    Ref<game::FuelBeast> FuelBeast;
    int32_t Stage = 0;

    static void Describe(TypeInfo<BalconyFlow_FuelBeastStage>& type);

private:
    Routine FlowScript() override;
};

/// The same, before the launch.
class BalconyFlow_LaunchingTheShip final : public RadioCallFlow {
public:
    Ref<DialogueSceneAsset> RequiredAudiolog, DialogueScene;

    static void Describe(TypeInfo<BalconyFlow_LaunchingTheShip>& type);

private:
    Routine FlowScript() override;
};

/// Five seconds after the player has left the Sanctuary.
class BalconyFlow_UsedToFit final : public RadioCallFlow {
public:
    Ref<DialogueSceneAsset> UsedToFit;

    static void Describe(TypeInfo<BalconyFlow_UsedToFit>& type);

private:
    Routine FlowScript() override;
};

/// Some seconds into act two, on the next arrival in an ordinary room. The pause is counted over saves.
class BalconyFlow_WhatWasSheLike final : public RadioCallFlow {
public:
    float SecondsAfterStartingAct2 = 5.0f;
    Ref<DialogueSceneAsset> WhatWasSheLike;

    static void Describe(TypeInfo<BalconyFlow_WhatWasSheLike>& type);
    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;
    int Progress() const { return state; }

private:
    Routine FlowScript() override;

    float alreadyWaited = 0.0f;   ///< s, in runs before this one
    float startedWaiting = 0.0f;  ///< game time, s
    bool didStartWaiting = false;
    /// 0 waits for act two, 1 pauses, 2 waits for an arrival, 3 is done.
    int state = 0;
};

/// When the player's head first leaves the play area.
class ReminiscenceFlow final : public RadioCallFlow {
public:
    Ref<DialogueSceneAsset> Reminiscence;
    Ref<Collider> PlayAreaTrigger;

    static void Describe(TypeInfo<ReminiscenceFlow>& type);

private:
    Routine FlowScript() override;
};

/// Five seconds after the player first comes to the Kitchen.
class TravelGamesFlow final : public RadioCallFlow {
public:
    Ref<DialogueSceneAsset> TravelGames;

    static void Describe(TypeInfo<TravelGamesFlow>& type);

private:
    Routine FlowScript() override;
};

}
