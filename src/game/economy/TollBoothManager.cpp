/*
 * Keeps the active flag of each toll by asset name and, at each deduction step, takes the price of
 * the active continuous ones from the stockpile. Awake loads the descriptors that FixedUpdate and
 * Restore loop over. Booths write the flags through SetTollActive and read them back to learn of a
 * failed charge.
 */
#include "game/economy/TollBoothManager.h"

#include "core/audio/FmodAudio.h"
#include "core/clock/LoopingManager.h"
#include "core/serialization/IdentityManager.h"
#include "engine/assets/Assets.h"
#include "game/economy/Stockpile.h"

namespace vessen::inline game {
namespace {

/// Asset::Name without the copy, since booths ask in every step.
std::string_view NameOf(const TollBoothDescriptor& descriptor) {
    const std::string_view path = descriptor.AssetPath();
    // For "TollBooths/Gate" this gives "Gate". Without a slash, rfind returns npos, and adding 1
    // wraps to 0, which keeps the whole path. The result must equal Name(), the key used for
    // writing.
    return path.substr(path.rfind('/') + 1);
}

}

VESSEN_REGISTER(TollBoothManager);

void TollBoothManager::Describe(TypeInfo<TollBoothManager>& type) {
    type.Extends<SavableBehaviour>().ExecuteAfter<Stockpile>();
}

TollBoothManager& TollBoothManager::Instance() {
    return FindSingle<TollBoothManager>();
}

bool TollBoothManager::IsDeductionFrame() {
    return LoopingManager::Instance().ProgressWithinPeriod(DeductEveryXBeats * LoopingManager::FramesPerBeat(), 0) == 0;
}

bool TollBoothManager::TollActive(const TollBoothDescriptor& descriptor) const {
    const auto entry = activeStates.find(NameOf(descriptor));
    return entry != activeStates.end() && entry->second;
}

void TollBoothManager::SetTollActive(const TollBoothDescriptor& descriptor, bool active) {
    // Booths call this in every step, so the string key is built only when the flag really
    // changes.
    if (TollActive(descriptor) != active)
        activeStates[descriptor.Name()] = active;
}

void TollBoothManager::Awake() {
    SavableBehaviour::Awake();
    tolls = Resources::LoadAll<TollBoothDescriptor>("TollBooths");
    for (const Ref<TollBoothDescriptor>& toll : tolls)
        IdentityManager::Instance()->Register(toll->Name(), toll);
}

void TollBoothManager::FixedUpdate() {
    if (!IsDeductionFrame())
        return;
    // Tolls draw on one stock in load order, so when it runs short the earlier ones are paid and a
    // later one may fail. A charge is taken whole or not at all, and a failure ends that toll
    // alone.
    for (const Ref<TollBoothDescriptor>& toll : tolls) {
        if (!toll->IsContinuous() || !TollActive(*toll))
            continue;
        if (Stockpile::Instance().TryDeductResources(toll->ChargePerDeduction()))
            continue;
        SetTollActive(*toll, false);
        FmodAudio::PlayOneShot(FmodEvents::Tools_Harvester_PumpFailure);
        FmodAudio::PlayOneShot(FmodEvents::Platforms_FrogBeast_EatReject);
    }
}

void TollBoothManager::Save(SaveState& state) {
    state.Put("activeStates", activeStates);
}

void TollBoothManager::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    state.GetInto("activeStates", activeStates);
    // Adds tolls that have no entry yet as inactive; try_emplace leaves existing flags as they
    // are.
    for (const Ref<TollBoothDescriptor>& toll : tolls)
        activeStates.try_emplace(toll->Name(), false);
}

}
