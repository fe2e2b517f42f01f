#pragma once

#include "engine/scene/Layers.h"
#include "engine/ui/EventSystem.h"

namespace vessen::inline engine {
class LineRenderer;
class VectorSprite;
}

namespace vessen::inline kappel {

class KVRHand;

/// Pointers pass through its object and all below it.
class KVRUIIgnoreRaycast final : public Component, public IRaycastFilter {
public:
    bool IsRaycastLocationValid(const Vector3&) const override { return false; }
};

/// Lets the player's hands, but no clone's, point at the canvas on its object, and press and drag with the trigger.
class KVRCanvasInput final : public InputModule {
public:
    bool GeometryBlocksLaser = false;
    LayerMask LayersThatBlockLaser;
    Ref<VectorSprite> CursorSprite;
    /// Without them, the canvas's and the line's own.
    Ref<Material> CursorMaterial, LaserMaterial;
    float NormalCursorScale = 20.0f;  ///< the cursor's width, in the canvas's units
    bool LaserEnabled = true;
    Color LaserColor = Color::White;
    float LaserStartWidth = 0.004f, LaserEndWidth = 0.002f;  ///< m
    int PointerSortingOrder = 100;
    /// In the latest pass: a hand pointed at an element; a hand pressed one.
    bool OnCanvas = false, CanvasUsed = false;

    static void Describe(TypeInfo<KVRCanvasInput>& type);

    void Process(EventSystem& system) override;

private:
    enum class Edge { Down, Up };

    struct HandPointer {
        Ref<GameObject> Cursor;
        Ref<LineRenderer> Laser;
        PointerEvent Event;
        /// The trigger's since the last pass: a frame may have had several steps, or none.
        std::vector<Edge> Edges;
        bool TriggerHeld = false;
    };

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

    void MakeCursor(HandPointer& pointer, size_t index);
    void Point(HandPointer& pointer, const KVRHand& hand, EventSystem& system);
    bool CanReach(const PointerEvent& event) const;
    void PlaceCursor(const HandPointer& pointer) const;
    void Press(PointerEvent& event, EventSystem& system);

    /// Left, then right.
    std::array<HandPointer, 2> pointers;
};

}
