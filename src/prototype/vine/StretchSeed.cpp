/*
 * Grows, splits, shrinks and breaks a vine kept as a list of segments, each with a node and the
 * edge that leads to it. A physics step first lets a held root add a segment, then walks the list
 * to split held edges and ease released nodes back, and only then fits the edges to the nodes' new
 * places and sums their lengths. When the sum reaches EdgeBreakLength, the segments give way to a
 * fruit. Distance measures the unstretched vine and must not fall from root to tip, since rest
 * lengths are differences between neighbours.
 */
#include "prototype/vine/StretchSeed.h"

#include "kappel/grabbables/KVRInteractable.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline prototype {

namespace {

/// The first hand holding `from` lets go and takes `to`, which is put where the hand is.
void MoveHand(KVRInteractable& from, KVRInteractable& to) {
    const Ref<KVRHand> hand = from.AttachedHand();
    if (!hand)
        return;
    to.GetTransform().SetPosition(hand->GetTransform().Position());
    hand->EndInteraction();
    hand->BeginInteraction(to);
}

// The root counts as distance 0, so a segment's rest length is its Distance less this.
float DistanceBefore(const std::vector<StretchSeed::Segment>& segments, size_t index) {
    return index == 0 ? 0.0f : segments[index - 1].Distance;
}

}

VESSEN_REGISTER(StretchNode);
VESSEN_REGISTER(StretchEdge);
VESSEN_REGISTER(StretchSeed);
VESSEN_REGISTER_AS(StretchSeed::Params, "StretchSeedParams");

void StretchNode::Awake() {
    Interactable = GetComponent<KVRInteractable>();
}

bool StretchNode::IsHeld() const {
    return Interactable && Interactable->IsGrabbed();
}

void StretchEdge::Describe(TypeInfo<StretchEdge>& type) {
    type.Field("SpanStart", &StretchEdge::SpanStart).Field("SpanEnd", &StretchEdge::SpanEnd);
}

void StretchEdge::Awake() {
    Interactable = GetComponent<KVRInteractable>();
}

bool StretchEdge::IsHeld() const {
    return Interactable && Interactable->IsGrabbed();
}

float StretchEdge::Fit(const Vector3& from, const Vector3& to, float restLength, const Curve& widthByStretch) {
    const Vector3 span = to - from;
    const Vector3 model = SpanEnd->LocalPosition() - SpanStart->LocalPosition();
    const float length = Length(span);
    Transform& self = GetTransform();
    // Points that coincide give no direction, so the last rotation stays and the y scale below
    // becomes 0.
    if (length > 0.0f)
        self.SetRotation(FromToRotation(model, span));
    const float width = widthByStretch.Evaluate(StretchRatio(length, restLength));
    self.SetLocalScale({width, length / Length(model), width});
    // Turning and scaling move SpanStart, so the shift onto the starting point has to follow them.
    self.SetPosition(self.Position() + from - SpanStart->Position());
    return length;
}

void StretchSeed::Params::Describe(TypeInfo<Params>& type) {
    type.Field("DistanceToWidthScale", &Params::DistanceToWidthScale)
        .Field("NodeReleaseCurve", &Params::NodeReleaseCurve);
}

void StretchSeed::Describe(TypeInfo<StretchSeed>& type) {
    type.Field("NodePrefab", &StretchSeed::NodePrefab)
        .Field("EdgePrefab", &StretchSeed::EdgePrefab)
        .Field("FruitPrefab", &StretchSeed::FruitPrefab)
        .Field("RootNode", &StretchSeed::RootNode)
        .Field("EdgeBreakLength", &StretchSeed::EdgeBreakLength);
}

// Interactable is set in the node's Awake, and FixedUpdate uses it as soon as this returns.
StretchSeed::Segment StretchSeed::NewSegment(float distance) {
    Segment segment;
    segment.Node = Instantiate(NodePrefab, {.Parent = GetTransform()})->GetComponent<StretchNode>();
    segment.Edge = Instantiate(EdgePrefab, {.Parent = GetTransform()})->GetComponent<StretchEdge>();
    segment.Distance = distance;
    return segment;
}

void StretchSeed::DestroySegment(const Segment& segment) {
    for (const Ref<Component> part : {Ref<Component>(segment.Node), Ref<Component>(segment.Edge)})
        if (part) {
            // Hands let go before the object they hold is destroyed.
            if (const Ref<KVRInteractable> item = part->GetComponent<KVRInteractable>())
                item->DetachAllHands();
            DestroyImmediate(part->GetGameObject());
        }
}

// Where a released node is drawn to, from its neighbours as they stand now. The tip has no node
// beyond it and goes to the one before. Between neighbours at distances 1 and 3, a node at 2 gets
// a share of (2 - 1) / (3 - 1) = 0.5.
Vector3 StretchSeed::RestPosition(size_t index) const {
    const Vector3 previous = (index == 0 ? RootNode : segments[index - 1].Node)->GetTransform().Position();
    if (index + 1 == segments.size())
        return previous;
    const float before = DistanceBefore(segments, index);
    const float span = segments[index + 1].Distance - before;
    const float share = span > 0.0f ? std::clamp((segments[index].Distance - before) / span, 0.0f, 1.0f) : 0.0f;
    return Lerp(previous, segments[index + 1].Node->GetTransform().Position(), share);
}

void StretchSeed::FixedUpdate() {
    if (RootNode->IsHeld()) {
        // Makes room next to the root: distances 1 and 2 become 2 and 3, and the new node takes 1.
        for (Segment& segment : segments)
            segment.Distance += 1.0f;
        segments.insert(segments.begin(), NewSegment(1.0f));
        // Passing the hand on frees the root of it, so one grab draws out one node and not one a
        // step.
        MoveHand(*RootNode->Interactable, *segments.front().Node->Interactable);
    }

    const Curve& release = Params::Instance().NodeReleaseCurve;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].Edge->IsHeld()) {
            const Vector3 previous = (i == 0 ? RootNode : segments[i - 1].Node)->GetTransform().Position();
            const Vector3 node = segments[i].Node->GetTransform().Position();
            const Vector3 hand = segments[i].Edge->Interactable->AttachedHand()->GetTransform().Position();
            const float lengthSquared = LengthSquared(node - previous);
            // The hand's place along the edge, 0 at the previous node and 1 at this one. A quarter
            // of the way between distances 1 and 2 puts the new node at 1.25.
            const float t = lengthSquared > 0.0f ? Dot(hand - previous, node - previous) / lengthSquared : 0.0f;
            const float distance =
                std::lerp(DistanceBefore(segments, i), segments[i].Distance, std::clamp(t, 0.0f, 1.0f));
            segments.insert(segments.begin() + static_cast<ptrdiff_t>(i), NewSegment(distance));
            // After the insertion the old segment is at i + 1, and its edge now starts from the
            // new node. The walk goes on with that old segment.
            MoveHand(*segments[i + 1].Edge->Interactable, *segments[i].Node->Interactable);
            ++i;
        }
        // Bound only after the insertion, which can move the vector's elements.
        Segment& segment = segments[i];
        if (segment.Node->IsHeld()) {
            segment.Release.reset();
            continue;
        }
        Transform& node = segment.Node->GetTransform();
        // The first step without a hand fixes where and when the glide starts; a new grab clears
        // it.
        if (!segment.Release)
            segment.Release = ReleaseEvent{node.Position(), Time::Now()};
        const float elapsed = static_cast<float>(Time::Now() - segment.Release->Time);
        node.SetPosition(Lerp(segment.Release->Position, RestPosition(i), release.Evaluate(elapsed)));
        if (elapsed >= AnimationCurveExtensions::Duration(release)) {
            // Destroyed before the erase, which ends the reference. The next segment then takes up
            // the gap: with the node at 2 gone, the one at 3 has a rest length of 2 from the node
            // at 1.
            DestroySegment(segment);
            segments.erase(segments.begin() + static_cast<ptrdiff_t>(i));
            // At 0 this wraps round, and the loop's ++i brings it back to 0, as unsigned
            // arithmetic defines.
            --i;
        }
    }

    stretchedLength = FitEdges();
    // The limit is held against the whole vine, not a single edge.
    if (stretchedLength >= EdgeBreakLength)
        Break();
}

float StretchSeed::FitEdges() {
    const Curve& width = Params::Instance().DistanceToWidthScale;
    float sum = 0.0f;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Vector3 previous = (i == 0 ? RootNode : segments[i - 1].Node)->GetTransform().Position();
        sum += segments[i].Edge->Fit(previous, segments[i].Node->GetTransform().Position(),
                                     segments[i].Distance - DistanceBefore(segments, i), width);
    }
    return sum;
}

void StretchSeed::Break() {
    const Ref<GameObject> fruit = Instantiate(FruitPrefab, {.Parent = GetTransform()});
    // Comes before the segments go, since DestroySegment would detach the hand. Only a hand on the
    // tip is given the fruit.
    if (!segments.empty() && segments.back().Node->IsHeld())
        MoveHand(*segments.back().Node->Interactable, *fruit->GetComponent<KVRInteractable>());
    for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment)
        DestroySegment(*segment);
    segments.clear();
    stretchedLength = 0.0f;
}

}
