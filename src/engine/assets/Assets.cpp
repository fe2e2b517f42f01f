/*
 * Maps content paths to files under the configured roots and passes loading on to the AssetLibrary
 * service. ReadFile finds its file through FindFile, and ReadJson reads through ReadFile, so the
 * same rules for paths hold for both. Adopt hands an asset made in code, or by the library, to the
 * World service as its owner.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ContentReader.h"
#include "engine/scene/World.h"
#include "engine/system/Engine.h"

#include <set>

namespace vessen::inline engine {

std::string Asset::Name() const {
    return path.empty() ? Class().Name : path.substr(path.rfind('/') + 1);
}

std::string Asset::ToString() const {
    return fmt::format("{} ({})", Name(), Class().Name);
}

std::optional<Path> Assets::FindFile(std::string_view path) {
    return FindFileIn(Engine::Current().Config().AssetRoots, path);
}

std::optional<Path> Assets::FindFileIn(const std::vector<Path>& roots, std::string_view path) {
    // Saves name scenes and assets too, so a path must not lead out of the content.
    if (!path.starts_with("Assets/") || path.find("..") != path.npos)
        return std::nullopt;
    // The first root that has the file wins, so the order of the roots decides between copies. The
    // error_code turns a failed check into "not here" instead of an exception.
    for (const Path& root : roots)
        if (std::error_code missing; std::filesystem::is_regular_file(root / path, missing))
            return root / path;
    return std::nullopt;
}

std::string Assets::ReadFile(std::string_view path) {
    const std::optional<Path> file = FindFile(path);
    if (!file)
        throw ContentError("there is no file [{}]", path);
    return Files::Read(*file);
}

Value Assets::ReadJson(std::string_view path) {
    const std::string text = ReadFile(path);
    // The parser sees only the text, so the path is put in front of its errors here.
    return InContext(path, [&] { return Value::Parse(text); });
}

std::vector<std::string> Assets::ListFiles(std::string_view folder, std::string_view extension) {
    // The set sorts the paths and keeps one of each when several roots hold the same file.
    std::set<std::string> paths;
    for (const Path& root : Engine::Current().Config().AssetRoots) {
        std::error_code missing;
        // For a folder that a root lacks, the error_code makes this an empty range instead of an
        // exception.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, missing))
            if (entry.path().extension() == extension)
                paths.insert(entry.path().lexically_relative(root));
    }
    return {paths.begin(), paths.end()};
}

bool Assets::Exists(std::string_view path) {
    return Service<AssetLibrary>().Exists(std::string(path));
}

Object& Assets::LoadObject(std::string_view path) {
    return Service<AssetLibrary>().Load(std::string(path));
}

std::vector<Ref<Object>> Assets::LoadFolder(std::string_view folder) {
    std::vector<Ref<Object>> objects;
    for (const std::string& path : Service<AssetLibrary>().List(folder))
        objects.push_back(LoadObject(path));
    return objects;
}

void Assets::ReadField(const FieldType& type, void* target, const Value& value) {
    ContentReader().Read(type, target, value);
}

Object& Assets::Adopt(std::unique_ptr<Asset> asset) {
    return Service<World>().Own(std::move(asset));
}

}
