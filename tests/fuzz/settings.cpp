// The reader of the settings files, which a player may edit by hand.

#include "Fuzzing.h"
#include "core/harness/Paths.h"
#include "core/harness/SettingsFile.h"
#include "core/harness/VessenCoreSettings.h"
#include "core/harness/VessenInputSettings.h"
#include "engine/system/Engine.h"

using namespace vessen;

namespace {

template <class Settings>
void Read(std::string_view text) {
    Files::Write(Paths::Absolute().Settings / (ClassOf<Settings>().Name + ".json"), text);
    Settings settings;
    ReadSettingsFile(ClassOf<Settings>(), &settings);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine engine([] {
        EngineConfig config;
        config.DataFolder = fuzzing::Scratch();
        return config;
    }());
    // The first byte chooses the file.
    fuzzing::ReadEitherWay(
        data, size, [](std::string_view text) { Read<VessenCoreSettings>(text); },
        [](std::string_view text) { Read<VessenInputSettings>(text); });
    return 0;
}
