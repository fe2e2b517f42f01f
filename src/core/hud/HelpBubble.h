#pragma once

#include "engine/render/View.h"
#include "engine/scene/Component.h"
#include "utilities/general/ScriptParams.h"

#include <array>

namespace vessen::inline engine {
class LineRenderer;
}

namespace vessen::inline core {

/// A speech bubble that hovers near something, joined to it by a line. With a duration it hides itself.
class HelpBubble final : public Component {
public:
    enum class LineStartPosition { Bottom, Left };
    VESSEN_NESTED_ENUM(LineStartPosition, Bottom, Left);

    struct Params : ScriptParams<Params> {
        Ref<GameObject> HelpBubblePrefab_Grab, HelpBubblePrefab_DeleteClone, HelpBubblePrefab_GenericText;

        static void Describe(TypeInfo<Params>& type);
    };

    /// The line's end, and its two possible starts.
    Ref<Transform> Loc_Target, Loc_BubbleBottom, Loc_BubbleLeft;
    Ref<Transform> Bubble;
    /// What turns to the head, and grows or shrinks for a reader who is not at the reading distance.
    Ref<Transform> Facing;
    Ref<LineRenderer> Line;
    /// m from the eyes at which it has the size it was made with; nearer it shrinks and further it grows, within
    /// limits, so that a hint read close up does not fill the view nor one read from afar become too small. It also
    /// keeps within the view: never wider or taller than a share of it, and slid along its line towards what it points
    /// at where that brings it whole into the view. 0 keeps its size and place.
    float ReadingDistance = 0.0f;

    static void Describe(TypeInfo<HelpBubble>& type);

    static Ref<HelpBubble> Spawn(Ref<Transform> pointingAt, const Vector3& offset, Ref<GameObject> prefab,
                                 bool showTargetLine = true, bool followTarget = true,
                                 std::optional<float> duration = {}, bool offsetIsWorldSpace = true, float scale = 1.0f,
                                 LineStartPosition targetLineStartPos = LineStartPosition::Bottom,
                                 const Vector3& targetOffsetWorld = {});
    static Ref<HelpBubble> Spawn(Ref<Transform> pointingAt, const Vector3& offsetWorld, std::string_view helpText,
                                 bool showTargetLine = true, bool followTarget = true,
                                 std::optional<float> duration = {},
                                 LineStartPosition targetLineStartPos = LineStartPosition::Bottom);
    static Ref<HelpBubble> Spawn(const Vector3& pointingAt, const Vector3& offsetWorld, std::string_view helpText,
                                 bool showTargetLine = true, std::optional<float> duration = {},
                                 LineStartPosition targetLineStartPos = LineStartPosition::Bottom);

    /// It closes, and destroys itself half a second later.
    void Hide();

private:
    static Ref<HelpBubble> Create(Ref<GameObject> prefab, const Vector3& position, bool showTargetLine,
                                  std::optional<float> duration, LineStartPosition lineStart);

    void Awake() override;
    void FixedUpdate() override;
    void SetText(std::string_view text);
    void FitForReader();
    /// Drawn over everything while the reader can see it; behind scenery it is hidden as the scenery hides it, so that
    /// a hint in another part of the hub does not show through a wall, or over a board of this room.
    void DrawOverOnlyInSight();
    /// The scale that it takes with its bottom there, for the reader's distance and the view's share.
    float ScaleAt(const Vector3& bottom, const Vector3& eye, const std::optional<View>& view,
                  const std::array<Vector3, 4>& outline) const;
    /// Its body's corners at full size, in the axes of what turns to the head.
    std::array<Vector3, 4> Outline() const;

    LineStartPosition lineStart = LineStartPosition::Bottom;
    std::optional<float> closeTime;  ///< game seconds
    float slid = 0.0f;               ///< of the way along its line to what it points at
};

}
