/*
 * Keeps baked sounds on disk, each as a FLAC file with a JSON file of facts beside it, named by a
 * hash of salt and recipe. Fill looks for missing ones, takes the folder's lock, looks again, and
 * renders the rest in child processes. These share no memory with the parent afterwards, so their
 * results come back only as files and exit codes. FactsOf reads what an earlier Fill has written.
 */
#include "SoundCache.h"

#include "Recipe.h"
#include "Sampler.h"
#include "engine/audio/AudioIds.h"
#include "engine/system/Error.h"

#include <fcntl.h>
#include <functional>
#include <sndfile.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vessen::inline baking {
namespace {

// A relative XDG_CACHE_HOME is ignored, as the XDG standard asks.
Path UserCacheFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return cache;
    const char* home = std::getenv("HOME");
    return home ? Path(home) / ".cache" : std::filesystem::temp_directory_path();
}

/// Lets one baker at a time fill the cache; the next then finds its work done.
class FolderLock {
public:
    // Blocks until no other process holds the lock. Closing the handle gives it up, so a copy,
    // which would close it twice, is forbidden.
    explicit FolderLock(const Path& folder) : handle(open(folder.c_str(), O_RDONLY)) { flock(handle, LOCK_EX); }
    FolderLock(const FolderLock&) = delete;
    ~FolderLock() { close(handle); }

private:
    int handle;
};

// Interleaves the channels frame by frame. The first one's length counts for all, so the others
// must not be shorter.
void WriteFlac(const Path& path, const std::vector<Mono>& channels) {
    Mono samples;
    for (size_t i = 0; i < channels[0].size(); ++i)
        for (const Mono& channel : channels)
            samples.push_back(channel[i]);

    SF_INFO format{0, Rate, static_cast<int>(channels.size()), SF_FORMAT_FLAC | SF_FORMAT_PCM_16};
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &format);
    if (!file || sf_write_float(file, samples.data(), std::ssize(samples)) != std::ssize(samples) || sf_close(file))
        throw Error("[{}] cannot be written.", path.string());
}

/// A process for each job: the speech library is not safe in threads, and every job starts from the same sampler.
void RunInParallel(size_t count, const std::function<void(size_t)>& job) {
    unsigned running = 0;
    int failures = 0;
    // Takes whichever child ends first; a non-zero exit code or a signal makes a failure.
    const auto waitForOne = [&] {
        int status = 0;
        failures += wait(&status) < 0 || status != 0;
        --running;
    };
    for (size_t i = 0; i < count; ++i, ++running) {
        if (running == std::max(1u, std::thread::hardware_concurrency()))
            waitForOne();
        // Only the child gets 0 and goes on. A failed fork gives -1 and is counted as running too,
        // so that a later wait, finding no child, adds it to the failures.
        if (fork() != 0)
            continue;
        try {
            job(i);
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}\n", error.what());
            _exit(1);
        }
        // Leaves at once, without running the exit handlers or flushing the buffers that were
        // copied from the parent.
        _exit(0);
    }
    while (running > 0)
        waitForOne();
    if (failures > 0)
        throw Error("{} of the sounds could not be baked.", failures);
}

}

SoundCache::SoundCache(std::string salt) : salt(std::move(salt)), folder(UserCacheFolder() / "vessen/sounds") {
    std::filesystem::create_directories(folder);
}

size_t SoundCache::Fill(const std::vector<const Line*>& recipes, const Path& soundFont) const {
    // Keyed by path, so that recipes with the same hash are baked once and no two children write
    // the same file.
    const auto findMissing = [&] {
        std::map<Path, const Line*> missing;
        for (const Line* recipe : recipes)
            if (!exists(FactsFile(*recipe)) || !exists(SoundOf(*recipe)))
                missing.emplace(SoundOf(*recipe), recipe);
        return std::vector<std::pair<Path, const Line*>>(missing.begin(), missing.end());
    };
    if (findMissing().empty())
        return 0;
    const FolderLock lock(folder);
    // Another process may have baked them while this one waited for the lock.
    const auto missing = findMissing();
    if (missing.empty())
        return 0;

    // Loaded before the forks, so every child inherits the font instead of reading it again.
    Sampler sampler(soundFont);
    RunInParallel(missing.size(), [&](size_t index) {
        const auto& [path, recipe] = missing[index];
        const Rendering rendering = Render(*recipe, sampler);
        Value::Map subtitles;
        for (const auto& [speaker, text] : rendering.Subtitles)
            subtitles.push_back({speaker, text});
        const Value facts =
            Value::Map{{"Seconds", static_cast<double>(rendering.Channels[0].size()) / Rate}, {"Subtitles", subtitles}};
        // The facts come last: a sound without them was left half written.
        std::filesystem::remove(FactsFile(*recipe));
        // The old facts are gone by now. Had they stayed, a write broken off here would leave both
        // files in place, and the sound would pass for finished.
        WriteFlac(path, rendering.Channels);
        Files::WriteSafely(FactsFile(*recipe), facts.ToJson());
    });
    return missing.size();
}

Path SoundCache::SoundOf(const Line& recipe) const {
    return folder / (AudioGuid::FromName(salt + recipe.Canonical()).ToString() + ".flac");
}

Value SoundCache::FactsOf(const Line& recipe) const {
    return Value::Parse(Files::Read(FactsFile(recipe)));
}

}
