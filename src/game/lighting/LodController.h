#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class LodGroup;
}

namespace vessen::inline game {

/// Something besides the teleport that makes the view jump, such as a performance test's tour.
class ICameraChanger {
public:
    Signal<> OnChangeCamera;

protected:
    ~ICameraChanger() = default;
};

/// Holds its object's LodGroup at the first level that is seen until the view jumps, so that nothing pops while the
/// player leans or walks.
class LodController final : public Component {
public:
    bool OnlySwapLodsOnPlayerTeleport = true;

    static void Describe(TypeInfo<LodController>& type);
    void ResetLods();
    void OnActivateLodLevel(int lodLevel);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<LodGroup> lods;
    bool disabled = false;
    Subscription teleportEventListener, profilerEventListener;
};

/// On each renderer of a level: tells the controller above it when it is seen.
class LODRenderer final : public Component {
public:
    int LodLevel = 0;
    Ref<LodController> Controller;

    static void Describe(TypeInfo<LODRenderer>& type);
    void OnBecameVisible() override { Controller->OnActivateLodLevel(LodLevel); }

private:
    void Awake() override { Controller = GetComponentInParent<LodController>(); }
};

}
