#pragma once

#include "engine/assets/Asset.h"
#include "engine/system/Files.h"

namespace vessen::inline engine {

/// Content by its path. "Assets/A/B" is the file B.asset, the template B.template, or the member B of A.assets.
/// What cannot be read throws ContentError, naming the file, the object and the field.
namespace Assets {

/// Where a path with its extension lies on disk: in the checkout, or else among what the build baked.
std::optional<Path> FindFile(std::string_view path);
/// The same among the given roots, for a thread that must not ask the engine.
std::optional<Path> FindFileIn(const std::vector<Path>& roots, std::string_view path);
std::string ReadFile(std::string_view path);
Value ReadJson(std::string_view path);
/// The files with an extension in and below a folder, as sorted paths that begin "Assets/".
std::vector<std::string> ListFiles(std::string_view folder, std::string_view extension);

bool Exists(std::string_view path);
/// An asset, or a template's root. A path is loaded once.
Object& LoadObject(std::string_view path);
/// The assets and templates in and below a folder, in the order of their paths.
std::vector<Ref<Object>> LoadFolder(std::string_view folder);
/// Fills a field as a file would: for references to assets and templates.
void ReadField(const FieldType& type, void* target, const Value& value);
/// Hands an asset made in code to the engine, which keeps it until it is given to Destroy.
Object& Adopt(std::unique_ptr<Asset> asset);

/// An asset, a template, or a component on a template's root.
template <class T>
Ref<T> Load(std::string_view path) {
    Ref<T> loaded;
    ReadField(TypeOf<Ref<T>>(), &loaded, path);
    return loaded;
}

template <class T>
Ref<T> Create() {
    return Ref<T>::FromId(Adopt(std::make_unique<T>()).Id());
}

}

/// Assets that code asks for by name. They lie below "Assets/Resources".
namespace Resources {

inline std::string PathOf(std::string_view name) {
    return "Assets/Resources/" + std::string(name);
}

/// Empty when there is none.
template <class T>
Ref<T> Load(std::string_view name) {
    return Assets::Exists(PathOf(name)) ? Assets::Load<T>(PathOf(name)) : Ref<T>();
}

template <class T>
std::vector<Ref<T>> LoadAll(std::string_view folder) {
    std::vector<Ref<T>> all;
    for (const Ref<Object>& object : Assets::LoadFolder(PathOf(folder)))
        if (const Ref<T> match = object.As<T>())
            all.push_back(match);
    return all;
}

}

}
