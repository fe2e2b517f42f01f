/*
 * Finds, makes and remembers content. Load looks a path up among what is loaded, then as a
 * template, then as an asset description, which MakeAsset flattens over its bases, turns into an
 * object of its "$type" and fills field by field. Parsed JSON and made objects sit in two maps;
 * the objects are keyed by path or, when described in place, by their JSON text. An asset is
 * entered before its fields are read, so references that run in a circle end at the same object.
 */
#include "engine/assets/AssetLibrary.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ContentReader.h"
#include "engine/assets/HierarchyBuilder.h"
#include "engine/system/FrameProfile.h"

namespace vessen::inline engine {

const Value& AssetLibrary::Json(const std::string& file) {
    const auto found = files.find(file);
    // The right side of the assignment is evaluated first, so a file that fails to parse leaves no
    // entry. References handed out stay valid as files are added, because a std::map does not move
    // its elements.
    return found != files.end() ? found->second : files[file] = Assets::ReadJson(file);
}

std::set<std::string> AssetLibrary::ParsedFiles() const {
    std::set<std::string> names;
    for (const auto& [file, json] : files)
        names.insert(names.end(), file);
    return names;
}

void AssetLibrary::AddParsed(const std::string& file, Value json) {
    files.try_emplace(file, std::move(json));
}

bool AssetLibrary::HasFile(const std::string& file) const {
    return files.contains(file) || Assets::FindFile(file);
}

const Value* AssetLibrary::FindDescription(const std::string& path) {
    if (HasFile(path + ".asset"))
        return &Json(path + ".asset");
    // Without a file of its own, "Assets/Kit/Brass" is looked up as the member "Brass" of
    // "Assets/Kit.assets".
    const size_t slash = path.rfind('/');
    const std::string collection = path.substr(0, slash) + ".assets";
    return HasFile(collection) ? Json(collection).Find(path.substr(slash + 1)) : nullptr;
}

bool AssetLibrary::Exists(const std::string& path) {
    return HasFile(path + ".template") || FindDescription(path);
}

std::set<std::string> AssetLibrary::List(std::string_view folder) {
    const auto withoutExtension = [](const std::string& file) { return file.substr(0, file.rfind('.')); };
    std::set<std::string> paths;
    for (const std::string_view extension : {".asset", ".template"})
        for (const std::string& file : Assets::ListFiles(folder, extension))
            paths.insert(withoutExtension(file));

    std::vector<std::string> collections = Assets::ListFiles(folder, ".assets");
    // The members of "Assets/Kit.assets" count as lying in the folder "Assets/Kit", but the file
    // lies beside that folder, where the listing above does not reach.
    if (const std::string own = std::string(folder) + ".assets"; Assets::FindFile(own))
        collections.push_back(own);
    for (const std::string& file : collections)
        for (const Value::Member& member : Json(file).AsMap())
            paths.insert(withoutExtension(file) + "/" + member.Name);
    return paths;
}

Object& AssetLibrary::Load(const std::string& path) {
    // An entry whose object has been destroyed, as after a failed load, tests as empty, and the
    // object is made again.
    if (const Ref<Object> known = loaded[path])
        return *known;
    if (HasFile(path + ".template")) {
        const FrameProfile::Scope timed("BuildTemplate");
        return HierarchyBuilder::BuildTemplate(path, loaded[path]);
    }
    const FrameProfile::Scope timed("LoadAsset");
    const Value* description = FindDescription(path);
    if (!description)
        throw ContentError("there is no asset or template [{}]", path);
    return InContext(path, [&]() -> Object& { return MakeAsset(path, path, *description); });
}

Object& AssetLibrary::LoadInPlace(const Value& description) {
    const FrameProfile::Scope timed("LoadAssetInPlace");
    const std::string key = description.ToJson();
    const Ref<Object> known = loaded[key];
    return known ? *known : MakeAsset(key, "", description);
}

Value AssetLibrary::Flatten(const Value& description, int depth) {
    const Value* base = description.Find("$base");
    if (!base)
        return description;
    const Value* inherited = FindDescription(base->AsText());
    // A chain of bases that leads back to itself would never end, so it is cut off by its depth.
    if (!inherited || depth > 16)
        throw ContentError("[$base]: [{}] is missing or its own base", base->AsText());
    // The base is flattened first and the description laid over it, so the nearest value wins:
    // size 1 in the base and size 2 in the description give 2.
    Value merged = Flatten(*inherited, depth + 1);
    MergeInto(merged, description);
    return merged;
}

Object& AssetLibrary::MakeAsset(const std::string& key, const std::string& path, const Value& description) {
    const Value fields = Flatten(description, 0);
    const std::string& typeName = fields.At("$type").AsText();
    const ClassInfo* type = ClassInfo::Find(typeName);
    std::unique_ptr<Object> made = type && type->NewObject ? type->NewObject() : nullptr;
    if (!made || !made->As<Asset>())
        throw ContentError("there is no kind of asset [{}]", typeName);

    auto& asset = static_cast<Asset&>(Assets::Adopt(std::unique_ptr<Asset>(static_cast<Asset*>(made.release()))));
    asset.path = path;
    // Known before its fields are read, since they may lead back to it.
    loaded[key] = asset;
    try {
        ContentReader reader;
        type->ReadFields(InstanceOf(asset), fields, reader);
        asset.OnLoaded();
    } catch (...) {
        DestroyImmediate(asset);
        throw;
    }
    return asset;
}

}
