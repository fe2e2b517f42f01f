#pragma once

#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {

/// Writes down what physics tells it, and may act on it.
class ContactRecorder final : public Component {
public:
    std::vector<std::string> Heard;
    Collision LastEnter;
    std::function<void(Collider&)> OnAny;

private:
    void Hear(std::string_view what, Collider& other);
    void OnCollisionEnter(const Collision& hit) override;
    void OnCollisionStay(const Collision& hit) override { Hear({}, *hit.OtherCollider); }
    void OnCollisionExit(const Collision& hit) override { Hear("part", *hit.OtherCollider); }
    void OnTriggerEnter(Collider& other) override { Hear("enter", other); }
    void OnTriggerStay(Collider& other) override { Hear({}, other); }
    void OnTriggerExit(Collider& other) override { Hear("exit", other); }
};

/// 72 steps a second, and a shelf 2 cm thick whose top is at height 0.
class PhysicsTest : public EngineTest {
protected:
    PhysicsTest();
    /// A body of 200 g with these further components.
    Ref<Rigidbody> AddBody(std::string_view name, const Vector3& position,
                           std::string_view components = R"("SphereCollider": {"Radius": 0.04})");
};

}
