#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "game/economy/TollBoothDescriptor.h"

namespace vessen::inline game {

/// Remembers which tolls are active, and charges the continuous ones wherever the player is.
class TollBoothManager final : public SavableBehaviour {
public:
    static constexpr int DeductEveryXBeats = 8;

    static void Describe(TypeInfo<TollBoothManager>& type);
    /// Throws unless exactly one is loaded.
    static TollBoothManager& Instance();
    /// The first step of every eight beats of the global clock.
    static bool IsDeductionFrame();

    /// No toll is active until it has been restored.
    bool TollActive(const TollBoothDescriptor& descriptor) const;
    void SetTollActive(const TollBoothDescriptor& descriptor, bool active);

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;
    void FixedUpdate() override;

    std::vector<Ref<TollBoothDescriptor>> tolls;
    std::map<std::string, bool, std::less<>> activeStates;
};

}
