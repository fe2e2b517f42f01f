/*
 * Opens a window with device sound, loads the bootstrap scene and hands control to the engine's
 * loop; a standard exception from any of these steps is printed and becomes a failing exit code.
 */
#include "core/loading/SceneLoadingManager.h"
#include "engine/scene/Scene.h"
#include "engine/system/Engine.h"

#include <cstdlib>

int main() {
    using namespace vessen;
    try {
        EngineConfig config = EngineConfig::ForThisProgram("Vessen");
        config.Display = DisplayMode::Window;
        config.Sound = SoundMode::Device;
        Engine engine(config);
        Scenes::LoadNow(SceneLoadingManager::BootstrapScenePath);
        engine.Run();
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "Vessen cannot start. {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
