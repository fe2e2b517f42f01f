#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/simulation/Solid.h"

struct btDbvtNode;

namespace vessen::inline engine {
class Joint;
}

namespace vessen::inline engine::simulation {

class Space;

/// A Rigidbody or a collider of the scenery, as the simulation has it.
struct Body {
    /// Null while it is not simulated.
    Space* Home = nullptr;
    /// Null for scenery.
    Rigidbody* Owner = nullptr;
    Transform* Node = nullptr;
    /// The transform's versions that Pose stands for.
    uint32_t SeenVersion = 0, SeenLocalVersion = 0;
    /// It moves in this step, or was changed: its pairs need another look.
    bool Stirred = true;
    bool Asleep = false;
    /// Forces and contacts move it.
    bool IsFree = false;
    /// Its shapes need building and its mass measuring.
    bool Outdated = true;
    /// The next change of its transform is a jump, however small.
    bool Jumps = true;
    /// Oldest first.
    std::vector<Shape*> Shapes;
    /// Where a body that is not free will be after the step.
    std::optional<Frame> Target;

    Frame Pose;
    Vector3 Scale{1.0f};
    Vector3 Velocity, Spin;
    /// The forces and torques that wait for the step, by ForceMode.
    std::array<Vector3, 4> Pushes, Twists;
    float RestingTime = 0.0f;

    Vector3 LocalCenter;
    Vector3 Inertia{1.0f};
    Quaternion InertiaRotation;
    /// As the step sees them: in the world, and zero where the body cannot yield.
    Vector3 InverseMass;
    glm::mat3 InverseInertia{0.0f};

    /// A joint holds it.
    bool Jointed = false;
    /// How many objects lie above it.
    int Depth = 0;
    /// Scratch of the step: its place among the free bodies, and among the solver's.
    int Index = 0, Slot = -1;

    Vector3 Center() const { return Pose * LocalCenter; }
    Vector3 VelocityAt(const Vector3& point) const { return Velocity + Cross(Spin, point - Center()); }
    Frame TransformPose() const { return {Node->Position(), Node->Rotation()}; }
    bool IsAwake() const { return IsFree && !Asleep; }

    void Wake();
    void Stop();
    void ApplyImpulse(const Vector3& impulse, const Vector3& point);
    /// Turns what waits for the step into velocity.
    void ApplyForces(float seconds);
    void ApplyGravityAndDrag(const Vector3& gravity, float seconds);
    /// Moves by the velocities, the linear one for a share of the time only.
    void Advance(float seconds, float share);
    /// Takes the velocities that reach Target in the time.
    void AimAtTarget(float seconds);
    void MarkTransformSeen();

    /// Whether a collider has moved within the body. Notes changed layers on the way, for its space to pair anew.
    bool CheckShapes();
    void Rebuild();
    void UpdateInverseMass();
    /// The axes of inertia in the world, and the inverse inertia about each.
    std::pair<Quaternion, Vector3> InverseInertiaAxes() const;

private:
    void MeasureMass();
};

/// A collider, as the simulation has it.
struct Shape {
    Collider* Owner = nullptr;
    /// Null while it is not simulated.
    Body* Carrier = nullptr;
    uint64_t Serial = 0;
    /// The sum of the local versions of the transforms between it and its body.
    uint32_t SeenVersions = 0;
    int Layer = 0;
    bool IsTrigger = false;
    /// Rises whenever it leaves a body, which ends all that it touched.
    uint32_t Epoch = 0;

    Solid InBody, InWorld;
    /// What the broad phase holds of it, and the layer under which it holds it.
    Bounds Roomy;
    btDbvtNode* Leaf = nullptr;
    int LeafLayer = 0;
    bool Queued = false;
    int PairCount = 0;

    /// The callback flags of the components that hear of it, and which components those were.
    uint8_t Callbacks = 0;
    uint64_t ListenerStamp = 0;

    std::vector<Ref<Collider>> Ignored;
    Body Scenery;
};

}
