#pragma once

#include "game/plants/PlanterSpot.h"

namespace vessen::inline game {

/// Shows an animated stand-in while a new plant grows in. The stand-in's animator has the parameter "RandIndex", and
/// marks "Notify" the state that follows its grow-in states.
class PlantAnimations final : public Component, public IGrowable {
public:
    /// How many variants the animator has.
    int GrowInAnimations = 3;
    Ref<GameObject> StaticMesh, SkinnedMesh;
    Ref<Component> DisableWhileAnimating;

    static void Describe(TypeInfo<PlantAnimations>& type);

    void OnPlant() override;

private:
    void ShowAnimating(bool animating);

    ScopedSubscription onGrownIn;
};

}
