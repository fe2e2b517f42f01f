#pragma once

#include "core/serialization/SavableBehaviour.h"

namespace vessen::inline core {

/// A room's own clock, which runs only while the room is loaded, so that its clones and machines keep their phase.
class PlatformTime final : public SavableBehaviour {
public:
    static void Describe(TypeInfo<PlatformTime>& type);
    /// Empty when no room is loaded.
    static Ref<PlatformTime> Instance();

    int CurrentFrame() const { return currentFrame; }

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;

    int currentFrame = 0;
};

}
