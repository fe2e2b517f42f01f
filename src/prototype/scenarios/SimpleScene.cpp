/*
 * Runs the scene as one coroutine started in Awake: a pause, the tutorial dialogue, then two waits
 * on the same trigger, with a dialogue after each. Every wait listens only from the moment it is
 * reached, so the steps can't overlap or run out of order.
 */
#include "prototype/scenarios/SimpleScene.h"

#include "core/coroutines/WaitUtils.h"
#include "engine/physics/Collider.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/dialogue/DialogueScroller.h"
#include "game/timeline/FixedUpdatePlayableDirector.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline prototype {

namespace {

/// Until the first collider of that name enters the trigger, from now on.
Routine WaitForColliderNamed(Ref<Collider> trigger, std::string_view name) {
    // Shared by the trigger callback, which only sets it, and the wait below, which polls it on
    // fixed steps. The name is a view held across the suspension, so it must outlive the wait; the
    // callers pass static constants.
    const auto seen = std::make_shared<bool>(false);
    ScopedSubscription subscription;
    // Without a trigger the flag is never set, so the wait never ends and the sequence stays at
    // this step.
    if (trigger)
        subscription = TriggerStreams::Of(*trigger).OnEnter.Subscribe([seen, name](const Ref<Collider>& other) {
            if (other && other->GetGameObject().Name() == name)
                *seen = true;
        });
    co_await WaitUtils::WaitUntilFixed([seen] { return *seen; });
}

}

VESSEN_REGISTER(SimpleScene);

void SimpleScene::Describe(TypeInfo<SimpleScene>& type) {
    type.Field("TokenInput", &SimpleScene::TokenInput)
        .Field("Dialogue", &SimpleScene::Dialogue)
        .Field("ShowPuzzle", &SimpleScene::ShowPuzzle)
        .Field("PlaceholderTutorial", &SimpleScene::PlaceholderTutorial)
        .Field("FirstTokenPlaced", &SimpleScene::FirstTokenPlaced)
        .Field("IntroduceCharacter", &SimpleScene::IntroduceCharacter);
}

void SimpleScene::Awake() {
    StartCoroutine(Sequence());
}

void SimpleScene::Play(const Ref<DialogueSceneAsset>& scene) {
    if (Dialogue && scene)
        Dialogue->PlayDialogueScene(scene);
}

Routine SimpleScene::Sequence() {
    co_await WaitUtils::WaitForSecondsFixed(5.0f);
    Play(PlaceholderTutorial);
    // A token that entered during the opening pause was not heard and has to enter again.
    co_await WaitForColliderNamed(TokenInput, FirstToken);
    Play(FirstTokenPlaced);
    if (ShowPuzzle)
        ShowPuzzle->Play();
    co_await WaitForColliderNamed(TokenInput, SecondToken);
    Play(IntroduceCharacter);
}

}
