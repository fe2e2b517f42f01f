#pragma once

#include "core/player/PlayerRig.h"
#include "engine/input/Devices.h"

namespace vessen::inline engine {
class Camera;
}

namespace vessen::inline core {

class DesktopMovementController;

/// The developers' rig. Space switches between walking, and placing one hand at a time with the mouse.
/// It always reads the live keyboard and mouse, so its clones replay their buttons only.
class DesktopRigController final : public RigController {
public:
    enum class Mode { Interaction, Movement };

    Ref<DesktopMovementController> Movement;
    /// Pitched by the mouse.
    Ref<Transform> CharacterHead;
    /// The walking body, which is activated only on a desktop rig.
    Ref<GameObject> KinematicCharacterMovement;
    float MouseSensitivity = 0.01f;           ///< degrees a pixel
    float DefaultInteractionDistance = 1.0f;  ///< m from the camera
    float CameraYOffset = 1.6f;               ///< m
    Ref<Transform> CameraFloorOffsetObject;
    /// The one that the mouse moves.
    Ref<PlayerHand> ActiveHand;

    static void Describe(TypeInfo<DesktopRigController>& type);

    Mode CurrentMode() const { return currentMode; }
    void UpdatePose() override;

private:
    void Awake() override;
    void FixedUpdate() override;
    void SetUp();
    void RaiseCamera() const;
    void Walk(const Keyboard& keyboard, const Mouse& mouse);
    void PlaceHand(const Mouse& mouse);
    void ToggleMode();

    Mode currentMode = Mode::Movement;
    InputMachine<Keyboard> keyboardInputMachine;
    InputMachine<Mouse> mouseInputMachine;
    ButtonWatcher space, leftButton;
    float cameraLateralRotation = 0.0f;  ///< degrees
    Ref<PlayerRig> rig;
    Ref<Camera> playerCamera;
};

}
