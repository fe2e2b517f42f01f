#pragma once

#include "engine/assets/Asset.h"

#include <set>

namespace vessen::inline engine {

/// What has been loaded, so that each path and each description is made once: the state behind Assets.
class AssetLibrary {
public:
    bool Exists(const std::string& path);
    Object& Load(const std::string& path);
    /// An asset that is described where it is used. Equal descriptions share one.
    Object& LoadInPlace(const Value& description);
    std::set<std::string> List(std::string_view folder);
    /// A file's JSON, parsed once.
    const Value& Json(const std::string& file);
    /// The files whose JSON is at hand.
    std::set<std::string> ParsedFiles() const;
    /// JSON parsed elsewhere, unless the file's is at hand already.
    void AddParsed(const std::string& file, Value json);

private:
    /// Whether the file's JSON is at hand or on disk.
    bool HasFile(const std::string& file) const;
    /// Null when the path names no asset.
    const Value* FindDescription(const std::string& path);
    Object& MakeAsset(const std::string& key, const std::string& path, const Value& description);
    /// The description with its "base", and that one's, folded in.
    Value Flatten(const Value& description, int depth);

    std::map<std::string, Ref<Object>> loaded;
    std::map<std::string, Value> files;
};

}
