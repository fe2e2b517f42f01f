#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
class Collider;
}

namespace vessen::inline game {
class DialogueSceneAsset;
class DialogueScroller;
class FixedUpdatePlayableDirector;
}

namespace vessen::inline prototype {

/// The floorboards room: answers the first level token laid in its slot by showing the puzzle, and the second by
/// introducing its character. A second token laid before the first means nothing.
class SimpleScene final : public Component {
public:
    static constexpr std::string_view FirstToken = "Level1Token", SecondToken = "Level2Token";

    Ref<Collider> TokenInput;
    Ref<DialogueScroller> Dialogue;
    Ref<FixedUpdatePlayableDirector> ShowPuzzle;
    Ref<DialogueSceneAsset> PlaceholderTutorial, FirstTokenPlaced, IntroduceCharacter;

    static void Describe(TypeInfo<SimpleScene>& type);

private:
    void Awake() override;

    Routine Sequence();
    void Play(const Ref<DialogueSceneAsset>& scene);
};

}
