/*
 * Keeps scene paths in one form, with the extension, so that equality and lookups match whether or
 * not it was written.
 */
#include "utilities/scene/SceneReference.h"

namespace vessen {

void SceneReference::SetScenePath(std::string_view path) {
    scenePath = std::string(path).append(path.empty() || path.ends_with(Scene::Extension) ? "" : Scene::Extension);
}

std::string SceneReference::SceneName() const {
    // Without a slash, rfind gives npos and adding one wraps to 0, which keeps the whole path.
    const std::string file = scenePath.substr(scenePath.rfind('/') + 1);
    return file.substr(0, file.find('.'));
}

void Codec<SceneReference>::Read(SceneReference& target, const Value& value, Reader& reader) {
    target.SetScenePath(value.AsText());
    if (reader.RefusesUnknownFields && target.IsValid() && !Scenes::Exists(target.ScenePath()))
        throw ContentError("there is no scene [{}]", target.ScenePath());
}

Value Codec<SceneReference>::Write(const SceneReference& source, Writer&) {
    return source.ScenePath();
}

}
