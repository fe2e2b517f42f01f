#pragma once

#include "engine/input/InputDevice.h"

namespace vessen::inline core {

/// Tells which device to read now. Nothing in the game holds a device: it holds a machine, and so reads live,
/// reconnected and replayed input alike. InputMachine<T> is the handle that knows the device's class.
class IInputMachine {
public:
    virtual ~IInputMachine() = default;

    /// Null while there is none.
    virtual const InputDevice* Device() const = 0;
    /// Empty while it does not know of any device.
    virtual std::string_view DeviceLayoutJSON() const = 0;
    virtual void Dispose() {}
};

/// Presents one live device.
class WrappingInputMachine final : public IInputMachine {
public:
    explicit WrappingInputMachine(const InputDevice& live) : wrapped(live), layoutJson(live.Layout().ToJson()) {}

    const InputDevice* Device() const override { return present ? &wrapped : nullptr; }
    std::string_view DeviceLayoutJSON() const override { return layoutJson; }
    const InputDevice& Wrapped() const { return wrapped; }
    /// Its device was removed, or added again.
    void SetPresent(bool value) { present = value; }

private:
    const InputDevice& wrapped;
    std::string layoutJson;
    bool present = true;
};

/// Forwards to another machine, which its device query replaces as devices come and go.
class SwappingInputMachine final : public IInputMachine {
public:
    /// May be null.
    std::shared_ptr<IInputMachine> CurrentDevice;

    const InputDevice* Device() const override { return CurrentDevice ? CurrentDevice->Device() : nullptr; }
    std::string_view DeviceLayoutJSON() const override {
        return CurrentDevice ? CurrentDevice->DeviceLayoutJSON() : std::string_view();
    }
    /// Closes its query, for everyone who shares it. It goes on forwarding to its last machine.
    void Dispose() override { disposed = true; }
    bool IsDisposed() const { return disposed; }

private:
    bool disposed = false;
};

}
