#pragma once

#include "core/coroutines/CoroutineBehaviour.h"

namespace vessen::inline engine {
class PlayableDirector;
}

namespace vessen::inline kappel {
class KVRLetterSpinner;
}

namespace vessen::inline prototype {

/// A letter dial that changes rooms at once, without the lift, for test scenes beside the hub. Turned to a letter, it
/// plays its holder's timeline; while that timeline shows the swap zone, the room of the letter's place in the hub's
/// list comes in, saved first. Letters past the list do nothing, and turning back to the room that stands forgets the
/// change that was waiting.
class PuzzleSelector final : public CoroutineBehaviour {
public:
    Ref<KVRLetterSpinner> LetterSpinner;
    Ref<PlayableDirector> PuzzleHolderDirector;
    Ref<GameObject> ValidSwapTimelineZone;

    PuzzleSelector() : CoroutineBehaviour(Settings::NoSaving) {}
    static void Describe(TypeInfo<PuzzleSelector>& type);

    int CurrentRoomIndex() const { return currentIndex; }
    std::optional<int> NextRoomIndex() const { return nextIndex; }

private:
    void FixedUpdate() override;

    int currentIndex = 0;
    std::optional<int> nextIndex;
};

}
