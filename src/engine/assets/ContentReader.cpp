/*
 * Turns the references in authored files into objects, and lays one description over another.
 * Resolve first finds the asset or object that a text names, then goes on to one of its components
 * when the text has a ":Class" suffix or the field does not take the object itself.
 */
#include "engine/assets/ContentReader.h"

#include "engine/assets/AssetLibrary.h"

#include <charconv>

namespace vessen::inline engine {

Object* ContentReader::Resolve(const Value& value, const RefTarget& target) {
    if (value.IsMap())
        return &Service<AssetLibrary>().LoadInPlace(value);

    const std::string_view text = value.AsText();
    const size_t colon = text.find(':');
    Object& named = FindNamed(text.substr(0, colon));
    const GameObject* object = named.As<GameObject>();
    // Anything but a GameObject goes back as it is, with its type not checked here. A GameObject
    // does so only if no component was asked for and the field accepts it.
    if (!object || (colon == text.npos && target.Accepts(named)))
        return &named;

    if (colon != text.npos) {
        if (Component* component = FindComponentByKey(*object, text.substr(colon + 1)))
            return component;
        throw ContentError("[{}] names a component that is not there", text);
    }
    for (const Ref<Component>& component : object->Components())
        if (target.Accepts(*component))
            return component.Get();
    throw ContentError("[{}] has no [{}]", text, ShortTypeName(target.Id));
}

Object& ContentReader::FindNamed(std::string_view path) const {
    if (path.starts_with("Assets/"))
        return Service<AssetLibrary>().Load(std::string(path));
    const Ref<Transform> found = !holder                 ? nullptr
                                 : path.starts_with('/') ? top->Find(path.substr(1))
                                                         : holder->Find(path);
    if (!found)
        throw ContentError("there is no object [{}]", path);
    return found->GetGameObject();
}

Component* FindComponentByKey(const GameObject& object, std::string_view key) {
    const std::string_view name = key.substr(0, key.find('#'));
    int number = 1;
    // "BoxMesh#2" gives number 2, so the countdown below passes the first BoxMesh and stops at the
    // second. Without a "#" the number stays 1.
    if (name != key && std::from_chars(key.begin() + name.size() + 1, key.end(), number).ptr != key.end())
        throw ContentError("[{}] needs a number after its '#'", key);
    for (const Ref<Component>& component : object.Components())
        if (component->Class().Name == name && --number == 0)
            return component.Get();
    return nullptr;
}

void MergeInto(Value& base, const Value& changes) {
    for (const auto& [name, change] : changes.AsMap()) {
        const Value* existing = base.Find(name);
        // Laying {"b": 3} over {"a": 1, "b": 2} keeps "a" and replaces "b". A change with its own
        // "$type" describes a new object, so nothing of the old one is mixed in.
        const bool merges = existing && existing->IsMap() && change.IsMap() && !change.Find("$type");
        Value result = merges ? *existing : change;
        if (merges)
            MergeInto(result, change);
        base.Set(name, std::move(result));
    }
}

}
