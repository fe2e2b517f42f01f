#pragma once

#include "game/plants/PlanterSpot.h"
#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline game {

/// A plant that the player, but no clone, can pull out, which turns it back into its seed. An override of Awake must
/// call this class's.
class RemovablePlant : public Component, public IGrowable {
public:
    Ref<GameObject> OriginalSeed;
    bool CanBeRemoved = true;
    Ref<KVRInteractableItem> RemovalGrabSpot;

    static void Describe(TypeInfo<RemovablePlant>& type);

    void SetCanBeRemoved(bool can);

protected:
    void Awake() override;
    /// Where pulling it out is heard; none for at the player's head.
    virtual std::optional<Vector3> RemovalSoundPosition(const Vector3& seedPosition) const { return seedPosition; }

private:
    void PullOut();
};

}
