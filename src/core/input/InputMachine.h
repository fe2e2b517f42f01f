#pragma once

#include "core/input/ReplayInputMachine.h"
#include "engine/input/Devices.h"
#include "engine/system/Error.h"

namespace vessen::inline core {

/// A shared handle to a machine whose device is always a TDevice. An empty one presents no device.
/// Live ones come from VessenInputSystem::QueryMachine.
template <class TDevice = InputDevice>
class InputMachine {
public:
    InputMachine() = default;
    template <std::derived_from<TDevice> Derived>
    InputMachine(const InputMachine<Derived>& other) : machine(other.machine) {}

    /// A new machine that plays the recording. Throws unless that is of a TDevice.
    static InputMachine FromRecording(const InputRecording& recording) {
        const auto replay = std::make_shared<ReplayInputMachine>(recording);
        if (!dynamic_cast<const TDevice*>(&replay->FakeDevice()))
            throw Error("A recording of [{}] cannot be cast to [{}].", recording.DeviceLayoutName,
                        ShortTypeName(typeid(TDevice)));
        return InputMachine(replay);
    }

    /// The device to read in this step, or null.
    const TDevice* Device() const { return machine ? static_cast<const TDevice*>(machine->Device()) : nullptr; }
    std::string_view DeviceLayoutJSON() const { return machine ? machine->DeviceLayoutJSON() : std::string_view(); }

    bool IsReplay() const { return dynamic_cast<ReplayInputMachine*>(machine.get()); }
    /// Throws for a live machine.
    ReplayInputMachine& AsReplay() const {
        if (!IsReplay())
            throw Error("The input machine cannot be cast to a replay machine.");
        return static_cast<ReplayInputMachine&>(*machine);
    }

    /// Ends a replay, or closes a query. A machine's memory goes with its last handle either way.
    void Dispose() const {
        if (machine)
            machine->Dispose();
    }

    bool operator==(const InputMachine&) const = default;

private:
    template <class>
    friend class InputMachine;
    friend class InputQueryManager;
    friend class VessenInputSystem;

    explicit InputMachine(std::shared_ptr<IInputMachine> machine) : machine(std::move(machine)) {}

    std::shared_ptr<IInputMachine> machine;
};

}
