/*
 * Bakes the light of each scene under Assets that asks for it and writes one file per hour into
 * the output folder. BakeScene reads the stage, finds its cache folder by fingerprint, bakes only
 * if an hour is absent there, and copies the results out. A standard exception inside one scene
 * removes that scene's results and prints a warning, and the remaining scenes still get their
 * turn.
 */
#include "Bake.h"
#include "engine/assets/Assets.h"
#include "engine/render/BakedLighting.h"
#include "engine/system/Engine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vessen::baking {
namespace {

namespace fs = std::filesystem;

/// Bakes are kept by their fingerprint, for every checkout and preset to share. It may be emptied at any time.
Path CacheFolder(const Path& fallback) {
    const char *cache = std::getenv("XDG_CACHE_HOME"), *home = std::getenv("HOME");
    // An empty XDG_CACHE_HOME counts as unset.
    const Path folder = (cache && *cache ? Path(cache) : home ? Path(home) / ".cache" : fallback) / "vessen";
    std::error_code failure;
    fs::create_directories(folder, failure);
    // A failure to create the folder needs no check of its own, since access then fails too.
    return access(folder.c_str(), W_OK) == 0 ? folder : fallback / "cache";
}

/// Makes a second build that needs the same bake wait for the first.
class FolderLock {
public:
    explicit FolderLock(const Path& folder) {
        fs::create_directories(folder);
        handle = open(folder.c_str(), O_RDONLY | O_CLOEXEC);
        // Blocks until the other holder closes its handle, which the system also does when a
        // process ends.
        flock(handle, LOCK_EX);
    }
    FolderLock(const FolderLock&) = delete;
    ~FolderLock() { close(handle); }

private:
    int handle;
};

void BakeScene(const std::string& scene, const Path& output, std::string_view version) {
    const auto resultFor = [&](std::string_view hour) {
        return (output / scene).replace_extension(fmt::format(".{}.lighting", hour));
    };
    // Names both hours itself, because it also runs when there is no stage to list them. Removing
    // an absent file does nothing.
    const auto forget = [&] {
        for (const std::string_view hour : {"day", "night"})
            fs::remove(resultFor(hour));
    };
    try {
        const std::optional<Stage> stage = Stage::Read(scene);
        if (!stage)
            return forget();
        const Path kept = CacheFolder(output) / fmt::format("light-{:016x}", stage->Fingerprint(version));
        const FolderLock lock(kept);
        // Looked at only under the lock, so a build that had to wait finds the finished files. One
        // absent hour bakes them all again.
        if (!std::ranges::all_of(stage->Hours, [&](const Hour& hour) { return fs::exists(kept / hour.Name); })) {
            const std::vector<std::string> files = Bake(*stage);
            for (size_t i = 0; i < files.size(); ++i)
                Files::WriteSafely(kept / stage->Hours[i].Name, files[i]);
            fmt::print("Baked {}\n", scene);
        }
        // Clears out an hour that an earlier bake had and this stage lacks.
        forget();
        for (const Hour& hour : stage->Hours)
            Files::Write(resultFor(hour.Name), Files::Read(kept / hour.Name));
    } catch (const std::exception& error) {
        forget();
        fmt::print(stderr, "warning: {} goes without baked light: {}\n", scene, error.what());
    }
}

}
}

int main(int count, char** arguments) try {
    using namespace vessen;
    if (count < 3)
        throw Error("usage: vessen-bake-light CHECKOUT OUTPUT [FILES WHOSE CHANGE CALLS FOR A NEW BAKE...]");
    const Path output = arguments[2];
    const Engine engine({{arguments[1], output}, output / "data", "vessen-bake-light"});
    std::string version = Assets::Create<BakedLighting>()->Encode();
    // The contents of the listed files go into every scene's fingerprint, so a change in them
    // leads away from the old bakes.
    for (const char* source : std::span(arguments + 3, count - 3))
        version += Files::Read(source);
    for (const std::string& scene : Assets::ListFiles("Assets", Scene::Extension))
        baking::BakeScene(scene, output, version);
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
