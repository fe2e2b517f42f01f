/*
 * Compares the spinner's index with the current room on each fixed step, keeps a differing one as
 * a pending request and plays the holder's timeline. The room is swapped only once the zone object
 * is active.
 */
#include "prototype/tools/PuzzleSelector.h"

#include "engine/animation/PlayableDirector.h"
#include "game/platforms/PlatformManager.h"
#include "kappel/controls/Dials.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(PuzzleSelector);

void PuzzleSelector::Describe(TypeInfo<PuzzleSelector>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("LetterSpinner", &PuzzleSelector::LetterSpinner)
        .Field("PuzzleHolderDirector", &PuzzleSelector::PuzzleHolderDirector)
        .Field("ValidSwapTimelineZone", &PuzzleSelector::ValidSwapTimelineZone);
}

void PuzzleSelector::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    const Ref<PlatformManager> rooms = PlatformManager::Instance();
    const int index = LetterSpinner->GetIndex();
    if (index == currentIndex) {
        // Turning back to the current room withdraws the request, though a timeline already
        // playing is not stopped.
        nextIndex.reset();
    } else if (rooms && index < static_cast<int>(rooms->PlatformList().size())) {
        nextIndex = index;
        // A playing timeline is not restarted: going from 2 to 3 and then 5 before the swap
        // changes only the target, and room 5 is loaded.
        if (!PuzzleHolderDirector->IsPlaying()) {
            PuzzleHolderDirector->SetTime(0.0);
            PuzzleHolderDirector->Play();
        }
    }

    if (nextIndex && rooms && ValidSwapTimelineZone->IsActiveInHierarchy()) {
        // Emptying the request as it is taken makes each one swap rooms once, however long the
        // zone stays active.
        currentIndex = *std::exchange(nextIndex, std::nullopt);
        RunCoroutine(rooms->ChangePlatformImmediateIndex(currentIndex, {}, true));
    }
}

}
