/*
 * Runs a creature that takes medicine to open its spouts and fruit sponges to meet five supply
 * rates. Eat sorts whatever touches the mouth: new medicine joins a queue that HandleMedicine
 * works off, raising the stage and sending a radio scene each time, while a sponge's contents go
 * to one throughput analyzer per fruit. The analyzers report to OnRate, which updates the displays
 * and the set of met goals. When all goals are met at once, FixedUpdate marks the beast solved for
 * good. Stage, queue and awaited scene are saved, so Restore can resume between two steps of the
 * digestion.
 */
#include "game/beasts/FuelBeast.h"

#include "core/audio/FmodAudio.h"
#include "core/coroutines/WaitUtils.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/TextBlock.h"
#include "game/achievements/AchievementManager.h"
#include "game/beasts/FuelBeastDisplays.h"
#include "game/beasts/FuelBeastFeeding.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/economy/ObjectSpawner.h"
#include "game/economy/Resource.h"
#include "game/economy/ResourceHelpers.h"
#include "game/story/BalconyRadio.h"
#include "utilities/numbers/NumUtils.h"
#include "utilities/physics/CollisionStreams.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {
namespace {

// Save and Restore must name the same strategy for a key, so both take it from here.
constexpr auto SavedAs = SaveState::SerializationStrategy::TypedJson;

}

VESSEN_REGISTER(FuelBeast);

// Each entry ties a fruit to its analyzer, gauge and display row through member pointers, so the
// loops below need no code per fruit. A further fruit needs an entry here and a case in
// GetRequiredRate. The beast is solved when as many goals are met as this table has entries.
const std::array<FuelBeast::Goal, 5> FuelBeast::Goals{{
    {ResourceFlavor::PluckPlantFruit, &FuelBeast::pluckPlantThroughput, &FuelBeast::PluckPlantRate,
     &FuelBeast::PluckPlantRow},
    {ResourceFlavor::CutPlantFruit, &FuelBeast::cutPlantThroughput, &FuelBeast::CutPlantRate, &FuelBeast::CutPlantRow},
    {ResourceFlavor::PopPlantFruit, &FuelBeast::popPlantThroughput, &FuelBeast::PopPlantRate, &FuelBeast::PopPlantRow},
    {ResourceFlavor::WaterPlantFruit, &FuelBeast::waterPlantThroughput, &FuelBeast::WaterPlantRate,
     &FuelBeast::WaterPlantRow},
    {ResourceFlavor::FloatFruit, &FuelBeast::floatPlantThroughput, &FuelBeast::FloatPlantRate,
     &FuelBeast::FloatPlantRow},
}};

void FuelBeast::Stage::Describe(TypeInfo<Stage>& type) {
    type.Field("Spouts", &Stage::Spouts);
}

void FuelBeast::SavableAnimationState::Layer::Describe(TypeInfo<Layer>& type) {
    type.Field("StateHash", &Layer::StateHash).Field("Time", &Layer::Time);
}

void FuelBeast::SavableAnimationState::Describe(TypeInfo<SavableAnimationState>& type) {
    type.Field("Layers", &SavableAnimationState::Layers);
}

// Layers are stored in order, and the position in the list is the layer number that Restore plays
// them on.
FuelBeast::SavableAnimationState FuelBeast::SavableAnimationState::Create(engine::Animator& animator) {
    SavableAnimationState saved;
    for (int layer = 0; layer < animator.LayerCount(); ++layer) {
        const AnimatorStateInfo info = animator.CurrentState(layer);
        saved.Layers.push_back({info.FullPathHash, info.NormalizedTime});
    }
    return saved;
}

void FuelBeast::Describe(TypeInfo<FuelBeast>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("RejectSpeed", &FuelBeast::RejectSpeed)
        .Field("GravityWellVelocity", &FuelBeast::GravityWellVelocity)
        .Field("RequiredPluckPlantRate", &FuelBeast::RequiredPluckPlantRate)
        .Field("RequiredCutPlantRate", &FuelBeast::RequiredCutPlantRate)
        .Field("RequiredPopPlantRate", &FuelBeast::RequiredPopPlantRate)
        .Field("RequiredWaterPlantRate", &FuelBeast::RequiredWaterPlantRate)
        .Field("RequiredFloatPlantRate", &FuelBeast::RequiredFloatPlantRate)
        .Field("StageDialogueScenes", &FuelBeast::StageDialogueScenes)
        .Field("EatCollider", &FuelBeast::EatCollider)
        .Field("GravityWellTrigger", &FuelBeast::GravityWellTrigger)
        .Field("Loc_RejectTransform", &FuelBeast::Loc_RejectTransform)
        .Field("PluckPlantRate", &FuelBeast::PluckPlantRate)
        .Field("CutPlantRate", &FuelBeast::CutPlantRate)
        .Field("PopPlantRate", &FuelBeast::PopPlantRate)
        .Field("WaterPlantRate", &FuelBeast::WaterPlantRate)
        .Field("FloatPlantRate", &FuelBeast::FloatPlantRate)
        .Field("SpongeDispensers", &FuelBeast::SpongeDispensers)
        .Field("SpoutStages", &FuelBeast::SpoutStages)
        .Field("WaterSpoutAndToken", &FuelBeast::WaterSpoutAndToken)
        .Field("Animator", &FuelBeast::Animator)
        .Field("Loc_DigestionSounds", &FuelBeast::Loc_DigestionSounds)
        .Field("PluckPlantRow", &FuelBeast::PluckPlantRow)
        .Field("CutPlantRow", &FuelBeast::CutPlantRow)
        .Field("PopPlantRow", &FuelBeast::PopPlantRow)
        .Field("WaterPlantRow", &FuelBeast::WaterPlantRow)
        .Field("FloatPlantRow", &FuelBeast::FloatPlantRow)
        .Field("BlockageIcons", &FuelBeast::BlockageIcons);
}

// Returns null for a flavor without a goal. Eat uses that to ignore such contents, while
// GetDisplayRow and Analyzer turn it into an exception.
const FuelBeast::Goal* FuelBeast::FindGoal(ResourceFlavor flavor) const {
    const auto found = std::ranges::find(Goals, flavor, &Goal::Flavor);
    return found == Goals.end() ? nullptr : &*found;
}

// The flavors in Goals each have a case. Any other gets 0, a requirement that OnRate would take as
// met by a rate of 0.
float FuelBeast::GetRequiredRate(ResourceFlavor flavor) const {
    switch (flavor) {
    case ResourceFlavor::PluckPlantFruit:
        return RequiredPluckPlantRate;
    case ResourceFlavor::CutPlantFruit:
        return RequiredCutPlantRate;
    case ResourceFlavor::PopPlantFruit:
        return RequiredPopPlantRate;
    case ResourceFlavor::WaterPlantFruit:
        return RequiredWaterPlantRate;
    case ResourceFlavor::FloatFruit:
        return RequiredFloatPlantRate;
    default:
        Log::Error("Passed the wrong resource type!");
        return 0.0f;
    }
}

Ref<FuelBeastDisplayRow> FuelBeast::GetDisplayRow(ResourceFlavor flavor) const {
    const Goal* goal = FindGoal(flavor);
    if (!goal)
        throw std::invalid_argument(fmt::format("No display row for {}", EnumName(flavor)));
    // The exception above concerns unknown flavors; a known one whose row was not assigned still
    // yields a null reference.
    return this->*goal->Row;
}

ThroughputAnalyzer& FuelBeast::Analyzer(ResourceFlavor flavor) {
    const Goal* goal = FindGoal(flavor);
    if (!goal)
        throw std::invalid_argument(fmt::format("No analyzer for {}", EnumName(flavor)));
    return this->*goal->Analyzer;
}

void FuelBeast::Awake() {
    CoroutineBehaviour::Awake();
    music = FmodAudio::CreateEvent(FmodEvents::Music_Act3_Act3_FuelBeast_V2f_FuelBeast_V2f, this,
                                   GetTransform().Position());
    music.Start();
    // The mouth answers to solid collisions and the gravity well to trigger overlaps, so the two
    // colliders have to be set up differently.
    if (EatCollider)
        CollisionStreams::Of(*EatCollider).OnEnter.Subscribe(this, [this](const Collision& hit) { Eat(hit); });
    if (GravityWellTrigger) {
        TriggerStreams& well = TriggerStreams::Of(*GravityWellTrigger);
        well.OnEnter.Subscribe(this, [this](const Ref<Collider>& other) {
            if (other)
                ObjectEnterGravityWell(*other);
        });
        well.OnExit.Subscribe(this, [this](const Ref<Collider>& other) {
            if (other)
                ObjectExitGravityWell(*other);
        });
    }
    for (const Goal& goal : Goals)
        StartUpdateGoal(goal);
    BalconyRadio::Instance()->OnSceneFinish.Subscribe(
        this, [this](const BalconyRadio::RadioScene& finished) { OnBalconySceneFinish(finished.Scene); });
}

// Shows the requirement and an empty measurement before the first rate arrives. The subscription
// keeps a reference to the goal, which stays valid because Goals is static; a temporary must not
// be passed here.
void FuelBeast::StartUpdateGoal(const Goal& goal) {
    if (const Ref<FuelBeastOutputGauge> gauge = this->*goal.Gauge) {
        gauge->Flavor = goal.Flavor;
        gauge->MoveFillSurface(0.0f);
    }
    if (const Ref<FuelBeastDisplayRow> row = this->*goal.Row) {
        row->RequiredRate = {GetRequiredRate(goal.Flavor), goal.Flavor};
        row->SetMeasuredRate({0.0f, goal.Flavor});
        row->Rerender();
    }
    (this->*goal.Analyzer).ThroughputPerSecond.Subscribe(this, [this, &goal](const std::optional<float>& rate) {
        OnRate(goal, rate);
    });
}

void FuelBeast::OnRate(const Goal& goal, const std::optional<float>& rate) {
    const Ref<FuelBeastOutputGauge> gauge = this->*goal.Gauge;
    const ResourceRate measured{rate.value_or(0.0f), goal.Flavor};
    if (gauge && gauge->Rate)
        gauge->Rate->SetText(measured.ToRichTextString());
    // No value means nothing was measured, which differs from a measured rate of 0: the latter
    // goes on below and can remove the goal from the solved set.
    if (!rate) {
        // Silence keeps the goal as it was; only the gauge empties.
        if (gauge) {
            gauge->MoveFillSurface(0.0f);
            gauge->SetPipeOn(false);
        }
        return;
    }
    if (const Ref<FuelBeastDisplayRow> row = this->*goal.Row)
        row->UpdateRate(measured);
    const float required = GetRequiredRate(goal.Flavor);
    const bool met = *rate >= required;
    if (gauge) {
        // Below the goal the fill is scaled by 0.88, so a near miss does not look full. With 10
        // required, a rate of 5 enters the mapping as 4.4 and 9.9 as about 8.7; at 10 the surface
        // goes to 1.
        gauge->MoveFillSurface(met ? 1.0f : NumUtils::MapValueToUnit(0.88f * *rate, 0.0f, required));
        gauge->SetPipeOn(met);
    }
    // A goal can be lost again while others are still open, so all five have to hold together.
    // Inserting a flavor twice changes nothing, which keeps the size a true count of met goals.
    if (met)
        solved.insert(goal.Flavor);
    else
        solved.erase(goal.Flavor);
}

void FuelBeast::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    if (EatCollider) {
        const Vector3 mouth = EatCollider->GetTransform().Position();
        // Going by distinct bodies pulls a sponge with several colliders once per step, not once
        // per collider.
        for (const Ref<Rigidbody>& body : gravityWellColliding.GetDistinctRigidbodies()) {
            if (!body)
                continue;
            const Vector3 toMouth = mouth - body->WorldCenterOfMass();
            const float distance = Length(toMouth);
            // A body exactly at the mouth has no direction to it; the test avoids a division by
            // zero that would put NaN into its velocity.
            const Vector3 pull = distance > 0.0f ? toMouth / distance * GravityWellVelocity : Vector3(0.0f);
            const Vector3 velocity = body->Velocity();
            // Each step closes 5 percent of the gap to the wanted velocity. With a
            // GravityWellVelocity of 2, a body at rest gets 0.1, then 0.195, and nears 2 without
            // passing it. The share is per step, so a different fixed step length changes how hard
            // the pull feels.
            body->SetVelocity(velocity + 0.05f * (pull - velocity));
        }
    }
    for (const Goal& goal : Goals)
        (this->*goal.Analyzer).Step();
    // The flag lets this run once and keeps the beast solved when rates fall later. A beast
    // restored as solved skips it, which is why Restore shows the water spout itself.
    if (!isSolved && solved.size() == Goals.size()) {
        isSolved = true;
        if (WaterSpoutAndToken)
            WaterSpoutAndToken->SetActive(true);
        UpdateMusic();
        AchievementManager::Unlock(AchievementID::FuelBeastComplete);
    }
}

void FuelBeast::ObjectEnterGravityWell(Collider& collider) {
    // Enter and exit apply the same test, so what is started for a collider is also ended.
    // Anything that is no sponge drifts through without being pulled.
    if (collider.GetComponentInParent<FruitSponge>())
        gravityWellColliding.StartCollision(collider);
}

void FuelBeast::ObjectExitGravityWell(const Collider& collider) {
    if (collider.GetComponentInParent<FruitSponge>())
        gravityWellColliding.EndCollision(collider);
}

// Tries medicine, then sponge, then rejection, and each collision ends in one of them. Medicine of
// a flavor eaten before fails the first test, so unless the object is also a sponge it is thrown
// back.
void FuelBeast::Eat(const Collision& collision) {
    GameObject& object = collision.OtherObject();
    const Vector3 where = object.GetTransform().Position();
    if (const Ref<Resource> resource = object.GetComponentInChildren<Resource>();
        resource && ResourceHelpers::IsMedicine(resource->Flavor) &&
        std::ranges::find(eatenMedicine, resource->Flavor) == eatenMedicine.end()) {
        FmodAudio::PlayOneShot(FmodEvents::Platforms_FuelBeast_EatMedicine, where);
        // The queue is what still has to be digested and shrinks in CallStageScene. The second
        // list only grows and stops a flavor from raising the stage twice.
        queuedMedicine.push_back(resource->Flavor);
        eatenMedicine.push_back(resource->Flavor);
        resource->OnMarkForDestroy.Emit();
        Destroy(resource->GetGameObject());
        if (Animator)
            Animator->SetTrigger("FlashLights");
        return;
    }
    if (const Ref<FruitSponge> sponge = object.GetComponent<FruitSponge>()) {
        FmodAudio::PlayOneShot(FmodEvents::Platforms_FuelBeast_EatSponge, where);
        if (Animator)
            Animator->SetTrigger("FlashLights");
        // Amounts are rounded to whole fruits before they are counted. Flavors without a goal are
        // skipped, though the sponge is eaten all the same.
        for (const ResourceAmount amount : sponge->Resources)
            if (const Goal* goal = FindGoal(amount.Flavor))
                (this->*goal->Analyzer).Next(static_cast<float>(amount.RoundedNumber()));
        Destroy(sponge->GetGameObject());
        return;
    }
    Reject(object, collision.OtherBody);
}

void FuelBeast::Reject(GameObject& object, const Ref<Rigidbody>& body) {
    // Taken before the body is moved, so the sound comes from where the object touched the mouth
    // and not from where it is thrown out.
    const Vector3 where = object.GetTransform().Position();
    if (body && Loc_RejectTransform) {
        body->GetTransform().SetPosition(Loc_RejectTransform->Position());
        body->SetVelocity(Loc_RejectTransform->Forward() * RejectSpeed);
    }
    FmodAudio::PlayOneShot(FmodEvents::Platforms_FuelBeast_Reject, where);
}

void FuelBeast::IncrementStage() {
    FmodAudio::PlayOneShot(FmodEvents::Platforms_FuelBeast_SpoutBurstOpenPrepare,
                           Loc_DigestionSounds ? Loc_DigestionSounds->Position() : GetTransform().Position());
    UpdateStage(stage + 1);
}

// Applies the whole state of a stage and not just the difference from the last, so Restore can use
// it to rebuild the spouts, rows and icons from the number alone.
void FuelBeast::UpdateStage(int newStage) {
    stage = newStage;
    UpdateMusic();
    if (stage > 0) {
        for (const Ref<ObjectSpawner>& dispenser : SpongeDispensers)
            if (dispenser)
                dispenser->SetEnabled(true);
        if (Animator)
            Animator->SetInteger(AnimationState, 2);
    }
    // Stage 1 opens entries 0 and 1, and stage -1 opens none. A stage beyond the list opens all
    // there are.
    for (int i = 0; i < static_cast<int>(SpoutStages.size()) && i <= stage; ++i) {
        for (const Ref<FruitSpout>& spout : SpoutStages[i].Spouts) {
            if (!spout)
                continue;
            spout->TurnOn();
            // The animator parameter bears the name of the enum value, so renaming a flavor means
            // renaming the parameter too.
            if (Animator)
                Animator->SetBool(EnumName(spout->Resource), true);
            if (const Goal* goal = FindGoal(spout->Resource); goal && this->*goal->Row)
                (this->*goal->Row)->SetJammed(false);
            FmodAudio::PlayOneShot(FmodEvents::Platforms_FuelBeast_PipeRaise, GetTransform().Position());
        }
        // Icons match the spout stages by index; a shorter icon list is allowed.
        if (i < static_cast<int>(BlockageIcons.size()) && BlockageIcons[i])
            BlockageIcons[i]->ShowUnblocked();
    }
}

// Being solved outranks the stage. Otherwise stage -1, before any medicine, is silent and stages 0
// to 2 grow louder in size from 0.1 to 0.6; any stage past 2 needs its own case, or it logs an
// error and falls back to 0.
void FuelBeast::UpdateMusic() {
    if (isSolved) {
        musicSize = 1.0f;
    } else {
        switch (stage) {
        case -1:
            musicSize = 0.0f;
            break;
        case 0:
            musicSize = 0.1f;
            break;
        case 1:
            musicSize = 0.3f;
            break;
        case 2:
            musicSize = 0.6f;
            break;
        default:
            Log::Error("Couldn't update music. Invalid stage: {}", stage);
            musicSize = 0.0f;
            break;
        }
    }
    if (music.IsValid())
        music.SetParameter(FmodParameters::Music_Act3_Act3_FuelBeast_V2f_FuelBeast_V2f_Size, musicSize);
}

// A scene counts as gone when the radio's queue no longer holds it, whether or not it was played
// to its end.
bool FuelBeast::AwaitedSceneGone() const {
    if (!waitingForBalconyScene)
        return true;
    const Ref<BalconyRadio> radio = BalconyRadio::Instance();
    return std::ranges::none_of(radio->Queue(), [this](const BalconyRadio::RadioScene& queued) {
        return queued.Scene == waitingForBalconyScene;
    });
}

// Clears the wait on the radio's own signal, while PollBalconySceneFinish does the same by looking
// at the queue. Whichever comes second finds nothing awaited and returns, so the end is logged
// once.
void FuelBeast::OnBalconySceneFinish(const Ref<DialogueSceneAsset>& scene) {
    if (!waitingForBalconyScene || scene != waitingForBalconyScene)
        return;
    Log::Info("(FuelBeast) Waiting balcony scene [{}] is finished.", waitingForBalconyScene->Identifier);
    waitingForBalconyScene = {};
}

void FuelBeast::PollBalconySceneFinish() {
    if (!waitingForBalconyScene || !AwaitedSceneGone())
        return;
    Log::Info("(FuelBeast) Waiting balcony scene [{}] is finished.", waitingForBalconyScene->Identifier);
    waitingForBalconyScene = {};
}

// Digests one medicine per round: the stage rises 5 s after the sound and the scene goes out 3 s
// later. Medicine eaten meanwhile, or during the scene, waits in the queue, so scenes do not
// overtake each other. The medicine stays queued through the whole round; a save in the first 5 s
// therefore starts its digestion over.
Routine FuelBeast::HandleMedicine() {
    while (true) {
        // A scene that left the radio without finishing, cut short by a quit, say, ends the wait as well.
        co_await WaitUtils::WaitUntilFixed([this] {
            PollBalconySceneFinish();
            return !waitingForBalconyScene;
        });
        co_await WaitUtils::WaitUntilFixed([this] { return !queuedMedicine.empty(); });
        FmodAudio::PlayOneShot(FmodEvents::Platforms_FuelBeast_DigestMedicine,
                               Loc_DigestionSounds ? Loc_DigestionSounds->Position() : GetTransform().Position());
        co_await WaitUtils::WaitForSecondsFixed(5.0f);
        IncrementStage();
        // No wait separates this from the raised stage, so a save cannot catch one without the
        // other. Without the flag, a restore in the next 3 s would find the medicine still queued
        // and raise the stage a second time.
        stageRaisedForQueued = true;
        co_await WaitUtils::WaitForSecondsFixed(3.0f);
        CallStageScene();
    }
}

// Finishes a round, called by HandleMedicine or by Restore. Flag and queue are settled before the
// early return, because a stage without a scene must still use up its medicine; nothing is awaited
// then, and the next one can begin at once.
void FuelBeast::CallStageScene() {
    stageRaisedForQueued = false;
    if (!queuedMedicine.empty())
        queuedMedicine.erase(queuedMedicine.begin());
    if (stage < 0 || stage >= static_cast<int>(StageDialogueScenes.size()) || !StageDialogueScenes[stage])
        return;
    // The stage is the index: the first medicine takes it from -1 to 0 and so calls scene 0.
    waitingForBalconyScene = StageDialogueScenes[stage];
    BalconyRadio::Instance()->SetNextScene({waitingForBalconyScene, false});
    Log::Info("(FuelBeast) Waiting for balcony scene [{}] to finish.", waitingForBalconyScene->Identifier);
}

// The met goals and measured rates are not written, so an unsolved beast has to be supplied again
// after loading. Without an animator its key is left out, and Restore treats it as optional.
void FuelBeast::Save(SaveState& state) {
    CoroutineBehaviour::Save(state);
    state.Put("Stage", stage, SavedAs);
    state.Put("EatenMedicine", eatenMedicine, SavedAs);
    if (Animator)
        state.Put("AnimatorState", SavableAnimationState::Create(*Animator), SavedAs);
    state.Put("IsSolved", isSolved, SavedAs);
    state.Put("WaitingForBalconyScene", waitingForBalconyScene, SaveState::AllowNull);
    state.Put("QueuedMedicine", queuedMedicine, SavedAs);
    state.Put("StageRaisedForQueued", stageRaisedForQueued, SavedAs);
}

void FuelBeast::Restore(SaveState& state) {
    CoroutineBehaviour::Restore(state);
    state.GetInto("Stage", stage, SavedAs);
    state.GetInto("EatenMedicine", eatenMedicine, SavedAs);
    state.GetInto("IsSolved", isSolved, SavedAs);
    state.GetInto("WaitingForBalconyScene", waitingForBalconyScene, SaveState::AllowNull);
    state.GetInto("QueuedMedicine", queuedMedicine, SavedAs);
    state.GetInto("StageRaisedForQueued", stageRaisedForQueued, SavedAs);
    if (const auto animation = state.Get<SavableAnimationState>("AnimatorState", SavedAs); animation && Animator)
        for (int layer = 0; layer < static_cast<int>(animation->Layers.size()); ++layer)
            Animator->Play(animation->Layers[layer].StateHash, layer, animation->Layers[layer].Time);
    // Comes after all the reads because it uses both the stage and isSolved, the latter through
    // UpdateMusic.
    UpdateStage(stage);
    UpdateMusic();
    if (isSolved && WaterSpoutAndToken)
        WaterSpoutAndToken->SetActive(true);
    // The awaited scene may no longer be in the radio's queue after loading. This has to precede
    // CallStageScene, which may put a new scene in the same field.
    PollBalconySceneFinish();
    // Saved in the moments between a stage rising and its scene going out: the medicine has done its work.
    if (stageRaisedForQueued)
        CallStageScene();
    // The old loop is ended first; two of them would digest the same queue and raise the stage
    // twice.
    medicineRoutine.Dispose();
    medicineRoutine = RunCoroutine(HandleMedicine());
}

void FuelBeast::OnDestroy() {
    CoroutineBehaviour::OnDestroy();
    // Fades the music that Awake started, as nothing else here stops it.
    if (music.IsValid())
        music.Stop(StopMode::AllowFadeOut);
}

}
