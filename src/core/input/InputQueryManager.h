#pragma once

#include "core/input/InputMachine.h"

namespace vessen::inline core {

/// A question for a device: its class and, unless empty, its usage.
struct DeviceQuery {
    const std::type_info* Class;
    bool (*IsOfClass)(const InputDevice&);
    std::string Usage;

    template <class TDevice>
    static DeviceQuery For(std::string_view usage) {
        return {&typeid(TDevice), [](const InputDevice& device) { return !!dynamic_cast<const TDevice*>(&device); },
                std::string(usage)};
    }

    bool Accepts(const InputDevice& device) const {
        return IsOfClass(device) && (Usage.empty() || device.HasUsage(Usage));
    }
    std::string ToString() const;
};

/// Keeps the machines that it hands out connected, whatever devices come and go.
class InputQueryManager {
public:
    /// Gives a machine whose device the query accepts now, or null.
    using MachineSource = std::function<std::shared_ptr<IInputMachine>(const DeviceQuery&)>;

    explicit InputQueryManager(MachineSource getMachine) : getMachine(std::move(getMachine)) {}

    /// Those who ask the same question share one machine.
    template <class TDevice>
    InputMachine<TDevice> QueryMachine(std::string_view usage = {}) {
        return InputMachine<TDevice>(Open(DeviceQuery::For<TDevice>(usage)));
    }

    /// Once a step. A machine that has a device is left alone.
    void SearchForInputDevices();

private:
    struct Query {
        DeviceQuery Question;
        std::shared_ptr<SwappingInputMachine> Machine;
        bool IsSearching = false;
    };

    std::shared_ptr<IInputMachine> Open(DeviceQuery question);
    void DropClosedQueries();
    void TryConnectDevice(Query& query) const;

    MachineSource getMachine;
    std::vector<Query> currentQueries;
};

}
