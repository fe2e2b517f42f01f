#pragma once

#include "engine/math/Curve.h"
#include "utilities/general/ScriptParams.h"

namespace vessen::inline kappel {
class KVRInteractable;
}

namespace vessen::inline prototype {

/// A joint of the vine, which a hand can hold.
class StretchNode final : public Component {
public:
    Ref<KVRInteractable> Interactable;

    static void Describe(TypeInfo<StretchNode>&) {}

    bool IsHeld() const;

private:
    void Awake() override;
};

/// A length of vine between two nodes. Its model spans from SpanStart to SpanEnd, along its y axis.
class StretchEdge final : public Component {
public:
    Ref<KVRInteractable> Interactable;
    Ref<Transform> SpanStart, SpanEnd;

    static void Describe(TypeInfo<StretchEdge>& type);

    bool IsHeld() const;
    /// Stretches it from one point to the other, as wide as the curve makes it for its stretch over its rest length.
    /// Answers the straight length.
    float Fit(const Vector3& from, const Vector3& to, float restLength, const Curve& widthByStretch);
    /// |d| over the rest length: 0 for no rest length, where the vine has not yet grown.
    static float StretchRatio(float length, float restLength) { return restLength > 0.0f ? length / restLength : 0.0f; }

private:
    void Awake() override;
};

/// A seed from which hands pull a vine: taking the seed draws out a node, taking an edge splits it, a node let go
/// glides back into line and goes, and a vine stretched far enough turns into a fruit in the hand.
class StretchSeed final : public Component {
public:
    struct ReleaseEvent {
        Vector3 Position;
        double Time = 0.0;  ///< s of game time
    };

    struct Segment {
        Ref<StretchNode> Node;
        /// From the node before to Node.
        Ref<StretchEdge> Edge;
        std::optional<ReleaseEvent> Release;
        /// The rest distance of Node from the root, along the vine.
        float Distance = 0.0f;
    };

    struct Params : ScriptParams<Params> {
        /// From the stretch, length over rest length, to the width of an edge.
        Curve DistanceToWidthScale;
        /// By seconds since a node was let go: 0 where it was, 1 in line.
        Curve NodeReleaseCurve;

        static void Describe(TypeInfo<Params>& type);
    };

    Ref<GameObject> NodePrefab, EdgePrefab;
    /// Carries a KVRInteractable.
    Ref<GameObject> FruitPrefab;
    Ref<StretchNode> RootNode;
    float EdgeBreakLength = 4.0f;  ///< m of vine

    static void Describe(TypeInfo<StretchSeed>& type);

    /// Root side first.
    const std::vector<Segment>& Segments() const { return segments; }
    /// m, node to node, as the last step fitted it.
    float StretchedLength() const { return stretchedLength; }

private:
    void FixedUpdate() override;
    Segment NewSegment(float distance);
    void DestroySegment(const Segment& segment);
    Vector3 RestPosition(size_t index) const;
    float FitEdges();
    void Break();

    std::vector<Segment> segments;
    float stretchedLength = 0.0f;
};

}
