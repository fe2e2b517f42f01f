#pragma once

#include "engine/scene/Component.h"

#include <deque>

namespace vessen::inline engine {

/// Turns a scene or template file into objects that lie in no scene: first all the objects and components, then their
/// fields, so that a reference may point anywhere in the file. docs/content.md gives the format.
class HierarchyBuilder {
public:
    /// Picks components by the name of their class.
    using ComponentFilter = bool (*)(std::string_view);

    /// The scene's roots are the children of the object that this answers. A filter leaves other components unread.
    static GameObject& BuildScene(const std::string& file, ComponentFilter wanted = nullptr);
    /// `known` is set before any field is read, since a field may lead back to the template.
    static GameObject& BuildTemplate(const std::string& path, Ref<Object>& known);

private:
    /// Where a description was written.
    struct Source {
        std::string_view File;
        Transform* Top;  ///< what "/" means there
    };

    struct PendingFields {
        Ref<Component> Target;
        Value Fields;
        Source From;
    };

    HierarchyBuilder(GameObject& root, const std::string& file) : root(root), file(file) {}

    GameObject& Finish(const std::function<void()>& describe);
    void Apply(GameObject& object, const Value& description, Source source);
    void ApplyTemplate(GameObject& object, const std::string& path);
    void ApplyProperty(GameObject& object, std::string_view name, const Value& value, Source source);
    void ApplyComponent(GameObject& object, const std::string& key, const Value& fields, Source source);
    void ApplyOverride(GameObject& object, const std::string& path, const Value& description, Source source);
    void AddChild(GameObject& parent, const Value& description, Source source);
    void DropReplacedFields();
    void ReadFields(const PendingFields& pending) const;
    std::string Place(const GameObject& object, Source source) const;

    GameObject& root;
    const std::string& file;
    std::deque<std::string> templateFiles;
    ComponentFilter wanted = nullptr;
    int templateDepth = 0;
    std::vector<PendingFields> pending;
};

}
