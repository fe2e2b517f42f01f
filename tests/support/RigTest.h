/*
 * Puts the player's rig into a running profile and gives tests short ways to its hands and to the
 * simulated body that moves them. Input can be recorded step by step with Record and handed to
 * Replay, which plays it on a second rig.
 */
#pragma once

#include "core/player/RealPlayer.h"
#include "core/serialization/CoreUtils.h"
#include "engine/xr/SimulatedHeadset.h"
#include "kappel/hands/KVRPlayer.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {

/// A profile with its clock, and the player's rig at the origin with both hands ready.
class RigTest : public ProfileTest {
protected:
    RigTest() {
        // The managers inside the profile template are overridden with null because ProfileTest
        // has already loaded them in a scene of their own.
        LoadObjects(R"({"template": "Assets/Core/Profile", "overrides": {"ProfileInstanceManagers": null}},
                       {"template": "Assets/Core/Player/Player"})",
                    "Main");
        Step(3);
    }

    SimulatedBody& Body() const { return headset->Body; }
    static PlayerRig& Rig() { return *RealPlayer::Instance()->Rig; }
    static KVRHand& Left(const PlayerRig& rig = Rig()) { return *rig.LeftHand->GetComponent<KVRHand>(); }
    static KVRHand& Right(const PlayerRig& rig = Rig()) { return *rig.RightHand->GetComponent<KVRHand>(); }

    /// Records so many steps, each after a call with its number.
    std::shared_ptr<IRigInputRecording> Record(int steps, const std::function<void(int)>& act = {},
                                               ClockType clock = ClockType::Global) {
        // Started after the first step, so that step's input is the first frame saved. Record(3)
        // calls act with 0, 1 and 2 and saves three frames. At least one step is needed, since
        // without one there is no recorder to ask for the recording.
        std::unique_ptr<RigInputRecorder> recorder;
        for (int step = 0; step < steps; ++step) {
            if (act)
                act(step);
            Step();
            if (!recorder)
                recorder = Rig().Input->StartRecording(clock, {});
            recorder->SaveNewInputFrame();
        }
        return recorder->GetRecording();
    }

    /// A bare rig that replays it.
    static Ref<PlayerRig> Replay(const IRigInputRecording& recording,
                                 const PlaybackOptions& options = {.ClampInputFrames = true}) {
        // Spawned disabled so that the recording is set before the rig becomes active.
        const auto rig = CoreUtils::SpawnPrefab(Assets::Load<PlayerRig>("Assets/Core/Player/Rig"), {}, IdentityRotation,
                                                {.SpawnDisabled = true});
        rig->PlayRecording(recording, options);
        rig->GetGameObject().SetActive(true);
        return rig;
    }
};

}
