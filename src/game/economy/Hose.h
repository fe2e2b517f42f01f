#pragma once

#include "engine/effects/LineRenderer.h"

namespace vessen::inline game {

/// Hangs the line on its object from there to another object. It leaves each along that one's forward axis.
class Hose final : public Component {
public:
    Ref<Transform> End;
    float Stiffness = 0.15f;  ///< m that it keeps its direction at each end
    float Sag = 0.35f;        ///< as a share of the distance

    static void Describe(TypeInfo<Hose>& type);

private:
    void LateUpdate() override;
};

}
