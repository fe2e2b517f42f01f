#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline utilities {

/// Dresses a copy of a template for an editing tool, which keeps the copy in this object's first child. The running
/// game never constructs.
class ConstructionScript : public Component {
public:
    Ref<GameObject> ConstructedPrefab;

    static void Describe(TypeInfo<ConstructionScript>& type);

    /// The copy.
    GameObject& Child();
    virtual void Construct() {}

private:
    Ref<GameObject> child;
};

/// Marks what a construction script made.
class ConstructionScriptGenerated final : public Component {
public:
    Ref<ConstructionScript> Parent;

    static void Describe(TypeInfo<ConstructionScriptGenerated>& type);
};

/// Labels its object with its place in the world.
class ShowPositionConstruct final : public ConstructionScript {
public:
    void Construct() override;
};

/// For editing tools: the object is only another's looks; the object is picked in place of its children.
class GameObjectVisuals final : public Component {};
class SelectionBaseObject final : public Component {};

}
