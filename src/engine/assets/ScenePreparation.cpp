/*
 * Reads and parses a scene's file, and the files its text leads to, on a worker thread, then gives
 * the results to the main thread. Begin starts one task per scene file and keeps its future in a
 * shared map; Finish waits for that future, takes the entry out and hands the results over. The
 * worker writes only to its own Prepared, which the main thread touches once the future is ready,
 * so no lock is needed.
 */
#include "engine/assets/ScenePreparation.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Assets.h"
#include "engine/system/Engine.h"

#include <future>
#include <set>

namespace vessen::inline engine {
namespace {

/// What one scene's preparation made.
struct Prepared {
    std::map<std::string, Value> Files;
    std::vector<std::function<void()>> HandOvers;
};

// The worker gets copies of what it needs from here, so this stays with the thread that calls the
// functions below.
struct Preparations {
    std::vector<ScenePreparation::Preparer> Preparers;
    std::map<std::string, std::shared_future<std::shared_ptr<Prepared>>> Running;
};

Preparations& State() {
    return Service<Preparations>();
}

/// Reads, off the main thread, each file that a text of the description may name and that nobody has parsed yet.
class FileWalk {
public:
    // Starting `seen` with the files already parsed makes the walk skip them, along with whatever
    // they name.
    FileWalk(const ScenePreparation::ContentFiles& files, std::set<std::string> known, Prepared& into)
        : files(files), seen(std::move(known)), into(into) {}

    // The file is marked before it is read, so files that name each other end the walk, and a
    // missing one is looked for once. Walk holds a reference into Files while nested reads add
    // entries, which a std::map allows; a container that moves its elements would break it.
    void Read(const std::string& file) {
        if (!seen.insert(file).second)
            return;
        try {
            if (const std::optional<std::string> text = files.Read(file))
                Walk(into.Files[file] = Value::Parse(*text));
        } catch (const std::exception&) {
            // The load reads it again, and reports it where it is used.
            into.Files.erase(file);
        }
    }

private:
    // Only the contents of a map are searched, not its keys.
    void Walk(const Value& value) {
        if (value.IsText() && value.AsText().starts_with("Assets/"))
            return Named(value.AsText());
        if (value.IsList())
            for (const Value& item : value.AsList())
                Walk(item);
        else if (value.IsMap())
            for (const Value::Member& member : value.AsMap())
                Walk(member.Content);
    }

    /// The ways in which the library finds a path.
    void Named(const std::string& path) {
        // "Assets/Props/Lamp" tries "Assets/Props/Lamp.template", "Assets/Props/Lamp.asset" and
        // "Assets/Props.assets".
        Read(path + ".template");
        Read(path + ".asset");
        if (const size_t slash = path.rfind('/'); slash != path.npos)
            Read(path.substr(0, slash) + ".assets");
    }

    const ScenePreparation::ContentFiles& files;
    std::set<std::string> seen;
    Prepared& into;
};

std::shared_ptr<Prepared> Prepare(const std::string& sceneFile, std::vector<Path> roots, std::set<std::string> known,
                                  const std::vector<ScenePreparation::Preparer>& preparers) {
    auto prepared = std::make_shared<Prepared>();
    const ScenePreparation::ContentFiles files(std::move(roots));
    FileWalk(files, std::move(known), *prepared).Read(sceneFile);
    // Each preparer has its own try, so one that throws doesn't cost the others their results.
    for (const ScenePreparation::Preparer& preparer : preparers)
        try {
            if (std::function<void()> handOver = preparer(sceneFile, files))
                prepared->HandOvers.push_back(std::move(handOver));
        } catch (const std::exception&) {
            // What it would have prepared is read when the load asks for it, and fails there with its reason.
        }
    return prepared;
}

// Dropping the last future of a std::async task blocks until the task ends, so work still running
// is left for a later call.
void DropUnused(const std::string& keep) {
    std::erase_if(State().Running, [&keep](const auto& entry) {
        return entry.first != keep && entry.second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

}

std::optional<std::string> ScenePreparation::ContentFiles::Read(std::string_view file) const {
    const std::optional<Path> found = Assets::FindFileIn(roots, file);
    return found ? std::optional(Files::Read(*found)) : std::nullopt;
}

void ScenePreparation::AddPreparer(Preparer preparer) {
    State().Preparers.push_back(std::move(preparer));
}

void ScenePreparation::Begin(const std::string& sceneFile) {
    DropUnused(sceneFile);
    if (State().Running.contains(sceneFile))
        return;
    // The arguments are evaluated here and copied into the task, so the engine and the library are
    // asked on the calling thread.
    State().Running[sceneFile] =
        std::async(std::launch::async, Prepare, sceneFile, Engine::Current().Config().AssetRoots,
                   Service<AssetLibrary>().ParsedFiles(), State().Preparers)
            .share();
}

bool ScenePreparation::IsAnyWaiting() {
    return !State().Running.empty();
}

void ScenePreparation::Finish(const std::string& sceneFile) {
    // Makes sure that the entry exists, so the find below can't miss.
    Begin(sceneFile);
    const auto found = State().Running.find(sceneFile);
    // This pointer keeps the results alive when the entry is erased. With the entry gone, a later
    // load of the same scene prepares afresh.
    const std::shared_ptr<Prepared> prepared = found->second.get();
    State().Running.erase(found);
    for (auto& [file, json] : prepared->Files)
        Service<AssetLibrary>().AddParsed(file, std::move(json));
    for (const std::function<void()>& handOver : prepared->HandOvers)
        handOver();
}

}
