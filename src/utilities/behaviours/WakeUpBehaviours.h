#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline utilities {

/// These three switch off, as it wakes, an object that is only wanted while editing.
class DisableOnPlay : public Component {
    void Awake() final { GetGameObject().SetActive(false); }
};
class DisableInRelease final : public DisableOnPlay {};
class HideInPlayMode final : public DisableOnPlay {};

/// For what a standalone headset cannot afford.
class DisableOnAndroid final : public Component {
    void Awake() override;
};

/// Its object becomes a root of its scene, where it stands.
class UnparentOnAwake final : public Component {
    void Awake() override { GetTransform().SetParent(nullptr); }
};

}
