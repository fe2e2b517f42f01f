#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline utilities {

/// Complains at wake-up when its object has been moved, turned or scaled.
class AssertIdentityTransform final : public Component {
public:
    enum class TransformType { LocalTransform, WorldTransform };
    VESSEN_NESTED_ENUM(TransformType, LocalTransform, WorldTransform);

    TransformType Type = TransformType::LocalTransform;

    static void Describe(TypeInfo<AssertIdentityTransform>& type);

private:
    void Awake() override;
};

/// Complains at wake-up when an object that should begin hidden is active.
class AssertComponentDisabledOnStart final : public Component {
public:
    Ref<GameObject> TargetObject;

    static void Describe(TypeInfo<AssertComponentDisabledOnStart>& type);

private:
    void Awake() override;
};

}
