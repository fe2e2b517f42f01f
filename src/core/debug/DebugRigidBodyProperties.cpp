/*
 * Writes one log line for each of a Rigidbody's listed properties. FixedUpdate finds the body and
 * its object's path, and a small lambda puts the step number, path and property name before each
 * value, so that lines from two runs can be matched.
 */
#include "core/harness/GameHarness.h"
#include "engine/math/Format.h"
#include "engine/physics/Rigidbody.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline core {

/// Logs all that physics knows of the body on its object in every fixed step, for comparing two runs.
class DebugRigidBodyProperties final : public Component {
public:
    static void Describe(TypeInfo<DebugRigidBodyProperties>& type) { type.ExecutionOrder(16000); }

private:
    void FixedUpdate() override {
        // There must be a Rigidbody on the same object, since the result is dereferenced at once.
        const Rigidbody& body = *GetComponent<Rigidbody>();
        const std::string path = AmbitUtils::GetPathString(GetGameObject());
        const auto log = [&](std::string_view name, const auto& value) {
            // A mass of 2.5 in step 120 reads: 120 [path] mass: [2.5].
            Log::Info("{} [{}] {}: [{}]", GameHarness::FixedFrameCount(), path, name, value);
        };
        // The order of these calls is the order of the lines, so after a change to it older logs
        // no longer line up.
        log("drag", body.Drag());
        log("interpolation", EnumName(body.Interpolation()));
        log("mass", body.Mass());
        log("position", body.Position());
        log("rotation", body.Rotation());
        log("velocity", body.Velocity());
        log("angularDrag", body.AngularDrag());
        log("angularVelocity", body.AngularVelocity());
        log("detectCollisions", body.DetectCollisions());
        log("freezeRotation", body.FreezeRotation());
        log("inertiaTensor", body.InertiaTensor());
        log("isKinematic", body.IsKinematic());
        log("useGravity", body.UseGravity());
        log("centerOfMass", body.CenterOfMass());
        log("inertiaTensorRotation", body.InertiaTensorRotation());
        log("maxAngularVelocity", body.MaxAngularVelocity());
        log("worldCenterOfMass", body.WorldCenterOfMass());
        log("maxDepenetrationVelocity", body.MaxDepenetrationVelocity());
    }
};

VESSEN_REGISTER(DebugRigidBodyProperties);

}
