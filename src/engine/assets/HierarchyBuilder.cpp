/*
 * Builds the object tree of a scene or template from its JSON in two passes. The first makes
 * objects, sets their transforms and flags and attaches components, while the components' fields
 * are only queued in pending together with their source. Finish then drops queued fields that
 * later ones replace and reads the rest, when every object that a reference may name exists. Apply
 * is the recursive centre: templates, children and overrides all come back to it. If anything
 * throws, the whole tree is destroyed.
 */
#include "engine/assets/HierarchyBuilder.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ContentReader.h"
#include "engine/reflect/Guard.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/system/FrameProfile.h"

namespace vessen::inline engine {
namespace {

/// Copies of an object, each turned about the parent's origin and moved once more than the last.
struct Repetition {
    int Count = 1;
    Vector3 Move;
    Quaternion Turn;

    static void Describe(TypeInfo<Repetition>& type) {
        type.Field("count", &Repetition::Count).Field("move", &Repetition::Move).Field("turn", &Repetition::Turn);
    }
};

std::string LastWord(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

}

GameObject& HierarchyBuilder::BuildScene(const std::string& file, ComponentFilter wanted) {
    // The reference stays valid during the build, though loading other content may parse more
    // files: the library's map does not move its elements.
    const Value& description = Service<AssetLibrary>().Json(file);
    HierarchyBuilder builder(Service<World>().NewObject(""), file);
    builder.wanted = wanted;
    return builder.Finish([&] {
        const Value::List* objects = InContext(file, [&] {
            // Unknown members are refused, so a misspelt one is reported and not silently ignored.
            for (const Value::Member& member : description.AsMap())
                if (member.Name != "objects")
                    throw ContentError("a scene has no field [{}]", member.Name);
            return &description.At("objects").AsList();
        });
        for (const Value& object : *objects)
            builder.AddChild(builder.root, object, {file, &builder.root.GetTransform()});
    });
}

GameObject& HierarchyBuilder::BuildTemplate(const std::string& path, Ref<Object>& known) {
    const std::string file = path + ".template";
    HierarchyBuilder builder(Service<World>().NewObject(LastWord(path)), file);
    // Made known before its content is built, so a field that refers back to this template gets
    // this root and does not start a second build.
    known = builder.root;
    GameObject& root = builder.Finish([&] { builder.ApplyTemplate(builder.root, path); });
    // Runs after Finish, so a component finds the fields of the whole tree read. The list was
    // taken beforehand, and an earlier OnLoaded may have destroyed a component in it, hence the
    // test.
    for (const Ref<Component>& component : root.GetComponentsInChildren<Component>(Inactive::Include))
        if (component)
            Guard(component.Get(), "OnLoaded", [&] { component->OnLoaded(); });
    return root;
}

GameObject& HierarchyBuilder::Finish(const std::function<void()>& describe) {
    try {
        {
            const FrameProfile::Scope timed("MakeObjects");
            describe();
        }
        const FrameProfile::Scope timed("ReadFields");
        // Must come before the reading: a replaced field could name something that is gone, and
        // resolving it would throw.
        DropReplacedFields();
        for (const PendingFields& fields : pending)
            ReadFields(fields);
    } catch (...) {
        // The root holds all that was built so far, so destroying it leaves no half-made tree
        // behind.
        DestroyImmediate(root);
        throw;
    }
    return root;
}

// The order decides who wins. The template comes first, the object's own properties go over it,
// its children are added, and overrides come last, since they may address objects from the
// template as well as the children just added.
void HierarchyBuilder::Apply(GameObject& object, const Value& description, Source source) {
    const auto here = [&](const auto& work) -> decltype(auto) {
        try {
            return work();
        } catch (const Error& error) {
            throw ContentError("{}: {}", Place(object, source), error.what());
        }
    };

    if (const Value* path = here([&] { return description.Find("template"); }))
        here([&] { ApplyTemplate(object, path->AsText()); });
    for (const auto& [name, value] : description.AsMap())
        here([&] { ApplyProperty(object, name, value, source); });
    // This runs outside the wrapper above because AddChild and ApplyOverride name the place
    // themselves. The kind of value was already checked by ApplyProperty, which does run inside
    // it.
    if (const Value* children = description.Find("children"))
        for (const Value& child : children->AsList())
            AddChild(object, child, source);
    if (const Value* overrides = description.Find("overrides"))
        for (const auto& [path, changes] : overrides->AsMap())
            ApplyOverride(object, path, changes, source);
}

void HierarchyBuilder::ApplyTemplate(GameObject& object, const std::string& path) {
    // Counts templates nested in one another, not templates in total, since it is lowered again on
    // the way out. The 33rd level throws, which stops a template that contains itself.
    if (++templateDepth > 32)
        throw ContentError("the template [{}] contains itself", path);
    // The source made from this name goes into pending and is used after this call has returned,
    // so the name is kept in the builder and not in a local.
    const std::string& templateFile = templateFiles.emplace_back(path + ".template");
    Apply(object, Service<AssetLibrary>().Json(templateFile), {templateFile, &object.GetTransform()});
    --templateDepth;
}

void HierarchyBuilder::ApplyProperty(GameObject& object, std::string_view name, const Value& value, Source source) {
    // Handled before the wrapper below, because component errors name the component and need no
    // "field" in front.
    if (name == "components") {
        for (const auto& [key, fields] : value.AsMap())
            ApplyComponent(object, key, fields, source);
        return;
    }
    InContext(fmt::format("field [{}]", name), [&] {
        // Objects from the template exist by now, so "static" walks the whole tree, whereas
        // "layer" and "tag" touch this object alone. Children from this description are added
        // later and copy the static flag and the layer in AddChild.
        Transform& transform = object.GetTransform();
        if (name == "position")
            transform.SetLocalPosition(FromValue<Vector3>(value));
        else if (name == "rotation")
            transform.SetLocalRotation(FromValue<Quaternion>(value));
        else if (name == "scale")
            transform.SetLocalScale(FromValue<Vector3>(value));
        else if (name == "active")
            object.activeSelf = value.AsBool();
        else if (name == "tag")
            object.tag = value.AsText();
        else if (name == "layer")
            object.layer = Layers::Find(value.AsText());
        else if (name == "static")
            object.ForEachInTree([&](GameObject& below) { below.isStatic = value.AsBool(); });
        // The rest are read elsewhere; here they are only checked.
        else if (name == "children")
            value.AsList();
        else if (name == "overrides")
            value.AsMap();
        else if (name != "name" && name != "template" && name != "repeat")
            throw ContentError("objects have no such field");
    });
}

void HierarchyBuilder::ApplyComponent(GameObject& object, const std::string& key, const Value& fields, Source source) {
    const std::string_view className = std::string_view(key).substr(0, key.find('#'));
    // Skipped before the class is looked up, so a component that the filter refuses may even be of
    // an unknown class.
    if (wanted && !wanted(className))
        return;
    // Finds a component that a template or an earlier description attached. Its new fields are
    // then queued behind the old ones, and no second component is made.
    Component* component = FindComponentByKey(object, key);
    // Null removes a component. Fields already queued for it stay in pending, where an empty
    // Target makes both later steps skip them.
    if (fields.IsNull()) {
        if (!component)
            throw ContentError("there is no component [{}] to remove", key);
        return DestroyImmediate(component);
    }
    if (!component) {
        const ClassInfo* type = ClassInfo::Find(className);
        if (!type)
            throw ContentError("there is no kind of component [{}]", key);
        component = &object.Attach(*type);
    }
    // Nothing is read yet, since a field may refer to an object that is only made further on. The
    // queue's order is the order of precedence, the last entry winning.
    pending.push_back({component, fields.AsMap(), source});
}

void HierarchyBuilder::ApplyOverride(GameObject& object, const std::string& path, const Value& description,
                                     Source source) {
    const Ref<Transform> target = object.GetTransform().Find(path);
    // A path such as ".." can lead out of the object or back to it, so finding something is not
    // enough: it must lie strictly below.
    if (!target || target == &object.GetTransform() || !target->IsChildOf(object.GetTransform()))
        throw ContentError("{}: field [overrides]: there is no object [{}] below it", Place(object, source), path);
    // Null removes the object with all below it. Otherwise the overriding file stays the source,
    // so "/" in its references starts at the top of that file's tree, not of the template's.
    if (description.IsNull())
        DestroyImmediate(target->GetGameObject());
    else
        Apply(target->GetGameObject(), description, source);
}

void HierarchyBuilder::AddChild(GameObject& parent, const Value& description, Source source) {
    std::string name;
    Repetition repetition;
    InContext(Place(parent, source) + ": a child", [&] {
        const Value* path = description.Find("template");
        // A child made from "Assets/Kit/Lamp" is called "Lamp" unless it gives a name. Without a
        // template the name is required.
        name = path && !description.Find("name") ? LastWord(path->AsText()) : description.At("name").AsText();
        if (const Value* repeat = description.Find("repeat"))
            repetition = FromValue<Repetition>(*repeat);
    });

    Quaternion turn;
    // The turn builds up by one more factor for each copy. With count 3, move (2, 0, 0), no turn
    // and the name "Post" at (1, 0, 0), this makes "Post", "Post2" and "Post3" at x = 1, 3 and 5.
    // A count of 0 makes none.
    for (int index = 0; index < repetition.Count; ++index, turn = repetition.Turn * turn) {
        GameObject& child =
            Service<World>().NewObject(index == 0 ? name : name + std::to_string(index + 1), &parent.GetTransform());
        // Copied before Apply, so that the child's template or its own description can still
        // change them.
        child.isStatic = parent.isStatic;
        child.layer = parent.layer;
        Apply(child, description, source);
        Transform& transform = child.GetTransform();
        // Apply has just set the pose that the description gives, and the repetition is laid over
        // that. The first copy keeps it unchanged.
        if (index > 0)
            transform.SetLocalPose(turn * transform.LocalPosition() + repetition.Move * static_cast<float>(index),
                                   turn * transform.LocalRotation());
    }
}

void HierarchyBuilder::DropReplacedFields() {
    // What an override replaces is never read, so it may name an object that the override removed.
    std::set<std::pair<uint32_t, std::string>> replaced;
    // Going backwards, the last value of a field is met first and its key noted, and earlier ones
    // are erased. If a template sets speed 1 and an override sets speed 3, only the 3 is read.
    for (auto entry = pending.rbegin(); entry != pending.rend(); ++entry) {
        // The component was removed, so its fields will not be read and must not count as
        // replacing anything.
        if (!entry->Target)
            continue;
        // A map is erased only if a later plain value replaces it. It does not note its own key,
        // so earlier values of that field are still read and the map's members go over them.
        std::erase_if(entry->Fields.AsMap(), [&](const Value::Member& field) {
            const std::pair key(entry->Target.Id().Index, field.Name);
            // Records are merged member by member.
            return field.Content.IsMap() ? replaced.contains(key) : !replaced.insert(key).second;
        });
    }
}

void HierarchyBuilder::ReadFields(const PendingFields& entry) const {
    // An override may have removed the component or its object.
    Component* component = entry.Target.Get();
    if (!component)
        return;
    try {
        // Relative references start at the component's own object, and those with a leading "/" at
        // the top of the file or template that the fields came from.
        ContentReader reader(&component->GetTransform(), entry.From.Top);
        component->Class().ReadFields(InstanceOf(*component), entry.Fields, reader);
    } catch (const Error& error) {
        throw ContentError("{}: component [{}]: {}", Place(component->GetGameObject(), entry.From),
                           component->Class().Name, error.what());
    }
}

std::string HierarchyBuilder::Place(const GameObject& object, Source source) const {
    std::string path;
    // Stops at the object without a parent and leaves its name out, so a lever under a lift reads
    // "/Lift/Lever" and the root itself "/".
    for (Ref<Transform> at = object.GetTransform(); at->Parent(); at = at->Parent())
        path.insert(0, "/" + at->Name());
    // The file being built comes first; the source is added only when it differs, as for a
    // template used inside a scene.
    return fmt::format("{}{}: object [{}]", file, source.File == file ? "" : fmt::format(" (from {})", source.File),
                       path.empty() ? "/" : path);
}

}
