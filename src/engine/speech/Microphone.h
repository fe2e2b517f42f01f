#pragma once

#include "engine/speech/SoundInput.h"

#include <memory>

namespace vessen::inline engine {

/// The system's default recording device. It records from the moment it opens until it is destroyed.
class Microphone final : public SoundInput {
public:
    /// Nothing when there is no device to record from.
    static std::unique_ptr<Microphone> Open();
    ~Microphone() override;

    std::string Name() const override { return name; }
    std::vector<int16_t> Take() override;

private:
    struct Device;
    Microphone(Device* device, std::string name) : device(device), name(std::move(name)) {}

    Device* device;
    std::string name;
};

}
