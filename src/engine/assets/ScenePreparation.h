#pragma once

#include "engine/reflect/Value.h"
#include "engine/system/Files.h"

#include <functional>
#include <string>

namespace vessen::inline engine {

/// What a scene's load reads and parses before it is due, on a thread of its own: the scene's file, the templates and
/// asset files that its text names, and whatever the registered preparers read. None of it is game state, so the
/// world that the load then builds is the same whether the work was ready early or is finished when the load is due.
namespace ScenePreparation {

/// The content's files, for a thread that must not ask the engine.
class ContentFiles {
public:
    explicit ContentFiles(std::vector<Path> roots) : roots(std::move(roots)) {}
    /// Empty when there is no such file.
    std::optional<std::string> Read(std::string_view file) const;

private:
    std::vector<Path> roots;
};

/// Runs off the main thread with the scene's file path, so it must touch no game state nor the log. What it gives
/// back runs on the main thread as the load begins, and is dropped unrun when no load comes for that scene.
using Preparer = std::function<std::function<void()>(const std::string& sceneFile, const ContentFiles& files)>;

/// For the whole run; at start-up.
void AddPreparer(Preparer preparer);
/// Starts the work for a load of this scene file to come, unless it has begun. Work for other scenes that nobody
/// loaded is dropped once it is done.
void Begin(const std::string& sceneFile);
/// Waits for the work that Begin started, beginning it if nobody did, and hands it over: the parsed files to the
/// asset library, then the preparers' results. Anything that failed is left for the load to read again and report.
void Finish(const std::string& sceneFile);
/// Whether work that Begin started waits to be handed over: a load is on its way.
bool IsAnyWaiting();

}

}
