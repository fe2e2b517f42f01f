/*
 * Drives a rig from the keyboard and mouse in two modes that the space key toggles: walking, where
 * the mouse turns the view, and placing, where it moves one hand in front of the camera. Awake
 * schedules SetUp, which fetches the devices, rig and camera that the fixed steps read. Walking
 * hands axes and a heading to the movement controller and does not move the body itself.
 */
#include "core/player/desktop/DesktopRigController.h"

#include "core/harness/VessenSystemScheduler.h"
#include "core/input/VessenInputSystem.h"
#include "core/player/desktop/DesktopMovementController.h"
#include "engine/render/AppWindow.h"
#include "engine/render/Camera.h"

namespace vessen::inline core {

VESSEN_REGISTER(DesktopRigController);

void DesktopRigController::Describe(TypeInfo<DesktopRigController>& type) {
    type.Field("Movement", &DesktopRigController::Movement)
        .Field("CharacterHead", &DesktopRigController::CharacterHead)
        .Field("KinematicCharacterMovement", &DesktopRigController::KinematicCharacterMovement)
        .Field("MouseSensitivity", &DesktopRigController::MouseSensitivity)
        .Field("DefaultInteractionDistance", &DesktopRigController::DefaultInteractionDistance)
        .Field("CameraYOffset", &DesktopRigController::CameraYOffset)
        .Field("CameraFloorOffsetObject", &DesktopRigController::CameraFloorOffsetObject);
}

void DesktopRigController::Awake() {
    // RunOnce matters, because a second run would put ActiveHand back to the left hand and
    // overwrite the heading gathered from the mouse.
    VessenSystemScheduler::ScheduleSystem(this, SystemExecutionTimeslot::BeforeFixedUpdate, [this] { SetUp(); },
                                          {.RunOnce = true});
}

void DesktopRigController::SetUp() {
    keyboardInputMachine = VessenInputSystem::Instance().QueryMachine<Keyboard>();
    mouseInputMachine = VessenInputSystem::Instance().QueryMachine<Mouse>();
    Service<AppWindow>().ConfineMouse();
    rig = GetComponent<PlayerRig>();
    ActiveHand = rig->LeftHand;
    playerCamera = GetComponentInChildren<Camera>();
    // Starting from the rig's present heading keeps the first inputs from swinging the body round
    // to zero degrees.
    cameraLateralRotation = GetTransform().EulerAngles().y;
    RaiseCamera();
    if (KinematicCharacterMovement)
        KinematicCharacterMovement->SetActive(true);
}

void DesktopRigController::UpdatePose() {
    Log::Warning("DesktopRigController does not support loading a saved recording.");
    RaiseCamera();
}

void DesktopRigController::RaiseCamera() const {
    // Only the height is replaced, so repeating the call adds nothing to it.
    if (const Ref<Transform> floor = CameraFloorOffsetObject)
        floor->SetLocalPosition({floor->LocalPosition().x, CameraYOffset, floor->LocalPosition().z});
}

void DesktopRigController::FixedUpdate() {
    const Keyboard* keyboard = keyboardInputMachine.Device();
    const Mouse* mouse = mouseInputMachine.Device();
    // With either device missing the whole step is skipped, so space is not watched and the mode
    // stays as it is.
    if (!keyboard || !mouse)
        return;
    if (currentMode == Mode::Movement)
        Walk(*keyboard, *mouse);
    else
        PlaceHand(*mouse);
    // Stepped after the mode has done its work, so a press takes effect from the next step on.
    space.Step(&(*keyboard)[Key::Space]);
    if (space.WasPressedThisFrame())
        ToggleMode();
}

void DesktopRigController::Walk(const Keyboard& keyboard, const Mouse& mouse) {
    if (!Movement)
        return;
    const Vector2 turn = mouse.Delta.ReadValue() * MouseSensitivity;
    cameraLateralRotation += turn.x;
    // Opposite keys cancel out: W and S together give 1 - 1 = 0.
    Movement->SetInputs({keyboard[Key::W].ReadValue() - keyboard[Key::S].ReadValue(),
                         keyboard[Key::D].ReadValue() - keyboard[Key::A].ReadValue(),
                         AngleAxis(cameraLateralRotation, Axis::Up)});
    // Pitch goes to the head alone and yaw to the heading above, so looking up or down does not
    // alter the walking direction.
    CharacterHead->SetLocalRotation(CharacterHead->LocalRotation() * AngleAxis(-turn.y, Axis::Right));
}

void DesktopRigController::PlaceHand(const Mouse& mouse) {
    // A clone has no camera to point through.
    if (playerCamera) {
        const Vector2 size = playerCamera->PixelSize();
        const View view = playerCamera->GetView(size.x / size.y);
        // The mouse position as a share of the picture: at x = 480 in a picture 1920 pixels wide
        // the share is 0.25, a quarter of the way from view.Left to view.Right.
        const Vector2 share = mouse.Position.ReadValue() / size;
        const Vector3 inView(Lerp(view.Left, view.Right, share.x), Lerp(view.Bottom, view.Top, share.y),
                             DefaultInteractionDistance);
        ActiveHand->GetTransform().SetPosition(view.Position + view.Rotation * inView);
    }
    // A step after the release, so that the hand which held something has seen it.
    if (leftButton.WasReleasedThisFrame())
        ActiveHand = ActiveHand == rig->LeftHand ? rig->RightHand : rig->LeftHand;
    leftButton.Step(&mouse.LeftButton);
}

void DesktopRigController::ToggleMode() {
    currentMode = currentMode == Mode::Movement ? Mode::Interaction : Mode::Movement;
    // The movement controller keeps its last inputs, so leaving the walk with W held would let the
    // body walk on. Zero axes stop it, and the heading is passed along to keep it facing the same
    // way.
    if (Movement)
        Movement->SetInputs({.CameraRotation = AngleAxis(cameraLateralRotation, Axis::Up)});
    if (playerCamera) {
        // An orthographic view has the same extent at every depth, which is what lets PlaceHand
        // map the mouse between the view's edges at any interaction distance.
        playerCamera->Orthographic = currentMode == Mode::Interaction;
        playerCamera->OrthographicSize = 0.56f;
    }
}

}
