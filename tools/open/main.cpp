// Runs any scene by its path: in a window, or off screen for one picture.

#include "Options.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/system/Engine.h"
#include "game/lighting/VessenLightingManager.h"

#include <cstdlib>

namespace vessen {
namespace {

GameObject& FindByPath(const std::string& path) {
    if (const Ref<GameObject> found = Scenes::FindByPath(path))
        return *found;
    throw Error("there is no object [{}]", path);
}

/// The scene's own camera, unless it has none or the command line places one.
Camera& ChooseCamera(const Options& options) {
    Ref<Camera> camera = Camera::Main();
    if (!camera || options.Eye || options.Look) {
        // Without --eye the new camera stands where the scene's own one is, or, if there is none,
        // at 1.6 m height and 3 m back from the origin.
        const Vector3 eye = options.Eye.value_or(camera ? camera->GetTransform().Position() : Vector3(0, 1.6f, -3));
        camera = GameObject::Create("Viewer")->AddComponent<Camera>();
        // No other camera can have a higher priority.
        camera->Priority = std::numeric_limits<int>::max();
        camera->GetTransform().SetPosition(eye);
        // Without --look it faces along the world's forward axis, not the way the scene's camera
        // did.
        camera->GetTransform().LookAt(options.Look.value_or(eye + Axis::Forward));
    }
    camera->FieldOfView = options.FieldOfView.value_or(camera->FieldOfView);
    return *camera;
}

void Shoot(const Options& options) {
    // Divided as floats, since whole numbers would make 1 of 1280 / 720 instead of 1.78.
    const float aspect = static_cast<float>(options.Size.x) / static_cast<float>(options.Size.y);
    RenderStats stats;
    const Image image =
        Graphics::Capture(ChooseCamera(options).GetView(aspect), options.Size.x, options.Size.y, &stats);
    // A relative file name counts from the working directory.
    Files::Write(std::filesystem::absolute(*options.Shot), image.ToPng());
    const Value counters = Value::Map{{"draw_calls", stats.DrawCalls},
                                      {"triangles", stats.Triangles},
                                      {"passes", stats.Passes},
                                      {"vertices", stats.Vertices}};
    fmt::print("{}\n", counters.ToJson());
}

void Open(const Options& options) {
    EngineConfig config = EngineConfig::ForThisProgram("Vessen");
    config.Display = options.Shot ? DisplayMode::Offscreen : DisplayMode::Window;
    config.Sound = options.Shot ? SoundMode::None : SoundMode::Device;
    Engine engine(config);
    for (const std::string& path : options.ScenePaths)
        Scenes::LoadNow(path);
    // Comes after all scenes are loaded, so that a path may lead into any of them, and before the
    // first frame, so that the steps already run with the objects switched.
    for (const auto& [path, active] : options.Toggles)
        FindByPath(path).SetActive(active);
    for (int step = 0; step < options.Steps; ++step)
        engine.RunFrame(Time::FixedDeltaTime());
    // Set after the steps, so that it has the last word over a time of day that was set while they
    // ran.
    if (options.Lighting)
        VessenLightingManager::SetTimeOfDay(*options.Lighting);

    if (options.Shot) {
        Shoot(options);
    } else {
        // Called for its effects alone: it may add the viewer's camera, and it sets the field of
        // view.
        ChooseCamera(options);
        engine.Run();
    }
}

}
}

int main(int count, char** arguments) {
    try {
        // The first argument is the program's own name. An exception from parsing, loading or
        // drawing ends up below, as one message and a failing exit code.
        vessen::Open(vessen::Options::Parse({arguments + 1, arguments + count}));
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "vessen-open: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
