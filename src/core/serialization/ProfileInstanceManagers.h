#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// Beside a profile's IdentityManager and SaveManager: destroys a second set before it can wake.
class ProfileInstanceManagers final : public Component {
public:
    static void Describe(TypeInfo<ProfileInstanceManagers>& type);

private:
    void Awake() override;
};

}
