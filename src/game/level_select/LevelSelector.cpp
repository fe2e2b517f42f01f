/*
 * Runs the console: it measures the current room's output, shows it, and decides whether the lever
 * may send the lift to the selected room. A newly activated room replaces the analyzers and
 * subscriptions; deliveries feed the analyzers, whose changes reach UpdateEstimators, which
 * records the rate on the room and enters Ready. SetState updates the display and then the flap,
 * which frees the lever in Ready while another room is selected. A pull checks again, takes any
 * payment due and asks PlatformTransition to move. Separately, a swallowed token starts a
 * coroutine that turns the globe and reveals the token's room.
 */
#include "game/level_select/LevelSelector.h"

#include "core/audio/FmodAudio.h"
#include "core/harness/GameHarness.h"
#include "core/harness/VessenCoreSettings.h"
#include "core/hud/HelpBubble.h"
#include "core/serialization/SaveManager.h"
#include "engine/physics/HingeJoint.h"
#include "game/economy/OutputTracker.h"
#include "game/economy/Stockpile.h"
#include "game/economy/ThroughputAnalyzer.h"
#include "game/level_select/EstimationDisplay.h"
#include "game/level_select/LevelSelectIngest.h"
#include "game/level_select/LevelSelectPointer.h"
#include "game/level_select/LevelSelectSphere.h"
#include "game/level_select/LevelSelectSpot.h"
#include "game/level_select/LevelToken.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/platforms/PlatformContent.h"
#include "game/platforms/PlatformCost.h"
#include "game/platforms/PlatformManager.h"
#include "game/platforms/PlatformTransition.h"
#include "game/platforms/PuzzleArea.h"
#include "kappel/controls/KVRLever.h"

namespace vessen::inline game {
namespace {

constexpr float NoInputTimeout = 10.0f;  ///< s
constexpr float MedianSpan = 0.1f;       ///< s
constexpr float GraphInterval = 5.0f;    ///< s between the graph's points while an estimate stands
constexpr float KeyInsertSeconds = 1.25f, ShowSpotSeconds = 1.0f;

/// An act's rooms stay shut while the creature that closes the act before is not done.
struct Gate {
    std::string_view RoomMark, IncompleteKey, Refusal;
};
// A mark matches anywhere in a room's name, so Act2_Well and Old_Act2_Well would both meet the
// first gate.
constexpr Gate Gates[] = {
    {"Act2_", "FrogBeastIncomplete", "This room is underwater and can't be accessed yet."},
    {"Act3_", "BellBeastIncomplete", "This room is tangled in the roots and can't be accessed yet."},
};

std::unique_ptr<ThroughputAnalyzer> MakeAnalyzer() {
    return std::make_unique<ThroughputAnalyzer>(ThroughputAnalyzer::WindowType::ExpandingWindow, NoInputTimeout,
                                                MedianSpan);
}

Ref<Platform> CurrentRoom() {
    return PlatformManager::Instance()->CurrentPlatform;
}

std::string CurrentRoomName() {
    const Ref<Platform> room = CurrentRoom();
    return room ? room->Name() : std::string();
}

}

VESSEN_REGISTER(LevelSelector);

LevelSelector::LevelSelector() : CoroutineBehaviour(Settings::NoSaving) {}
// Defined here, where ThroughputAnalyzer is a complete type, as unique_ptr needs that to delete
// one.
LevelSelector::~LevelSelector() = default;

void LevelSelector::Describe(TypeInfo<LevelSelector>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("Sphere", &LevelSelector::Sphere)
        .Field("Ingest", &LevelSelector::Ingest)
        .Field("Pointer", &LevelSelector::Pointer)
        .Field("Display", &LevelSelector::Display)
        .Field("ChangePlatformsLever", &LevelSelector::ChangePlatformsLever)
        .Field("LeverFlipper", &LevelSelector::LeverFlipper)
        .Field("Loc_ErrorDebugSpot", &LevelSelector::Loc_ErrorDebugSpot)
        .Field("Loc_AnalysisDebugTarget", &LevelSelector::Loc_AnalysisDebugTarget)
        .Field("FlipperRotation", &LevelSelector::FlipperRotation)
        .Method("OnChangePlatformsLeverPull", &LevelSelector::OnChangePlatformsLeverPull);
    // The lever takes its travel from the hinge before this narrows it.
    type.ExecuteAfter<KVRLever>();
}

LevelSelector& LevelSelector::Instance() {
    return FindSingle<LevelSelector>();
}

// The map is built anew at each call, so it suits single events rather than every step. Inactive
// spots are included, nameless ones are left out, and of two spots with the same name the first
// one found stays.
std::map<std::string, Ref<LevelSelectSpot>> LevelSelector::Spots() {
    std::map<std::string, Ref<LevelSelectSpot>> spots;
    for (const Ref<LevelSelectSpot>& spot :
         Instance().Sphere->SpotsParent->GetComponentsInChildren<LevelSelectSpot>(Inactive::Include)) {
        const std::string name = spot->RoomName();
        if (name.empty())
            continue;
        if (!spots.emplace(name, spot).second)
            Log::Error("There are multiple spots with the same level name: [{}]", name);
    }
    return spots;
}

Ref<LevelSelectSpot> LevelSelector::FindSpot(const std::string& room) {
    // Instance throws without a selector; this test lets code elsewhere, such as the globe's, ask
    // anyway and get an empty result.
    if (!FindObjectOfType<LevelSelector>())
        return nullptr;
    const auto spots = Spots();
    const auto found = spots.find(room);
    return found == spots.end() ? nullptr : found->second;
}

void LevelSelector::Awake() {
    CoroutineBehaviour::Awake();
    PlatformManager::Instance()->OnPlatformActivated.Subscribe(
        this, [this](Ref<Platform> room) { OnPlatformActivated(room); });
    PlatformManager::Instance()->OnChangeRefused.Subscribe(this, [this](const std::string& reason) {
        ShowPaymentError(fmt::format("The lift stays: this room's clones could not be saved, because {}.", reason), {},
                         0.3f, false);
    });
    Pointer->OnSelectionChange.Subscribe(this, [this](Ref<LevelSelectSpot>) { UpdateFlipper(); });
    // Comes last, as it reaches the display, the pointer and the lever's hinge. It also gives the
    // flap and the hinge their first positions and limits.
    SetState(State::Idle);
}

// Entering the current state again is not skipped, because UpdateEstimators relies on that to show
// a new rate while already Ready. The state is stored before UpdateFlipper reads it; the other way
// round, the flap would lag one state behind.
void LevelSelector::SetState(State value) {
    switch (value) {
    case State::Idle:
        Display->ClearDisplay();
        break;
    case State::Estimating:
        Display->SetAnalyzing();
        break;
    case State::Ready:
        Display->SetEstimate(CurrentEstimate.value_or(ResourceRate{0.0f, ResourceFlavor::Mush}));
        break;
    }
    state = value;
    UpdateFlipper();
}

void LevelSelector::OnPlatformActivated(Ref<Platform> room) {
    const Ref<PlatformContent> content = room->Content();
    currentOutput = content->GetComponentInChildren<OutputTracker>();
    // The last room's measurement is dropped first. The delivery callbacks use the analyzers
    // without a null check, so analyzers and subscriptions are cleared and rebuilt together.
    outputAnalyzer.reset();
    pumpAnalyzer.reset();
    roomSubscriptions.clear();
    outputEstimate = {};
    pumpEstimate = {};
    CurrentEstimate.reset();

    if (!currentOutput || room->NoEstimation) {
        Log::Info("(LevelSelector) Disabling analysis on platform ({}). platform.NoEstimation: [{}], "
                  "currentOutput==null: [{}]",
                  room->Name(), room->NoEstimation, !currentOutput);
        Display->ClearDisplay();
        // Ready without an estimate shows a rate of 0 Mush and leaves the lever usable, as there
        // is no analysis to wait for. A puzzle area in such a room is not listened to.
        return SetState(State::Ready);
    }

    outputAnalyzer = MakeAnalyzer();
    // The estimate moves before the delivery's flavor is noted.
    roomSubscriptions.emplace_back(currentOutput->ResourceGeneration.Subscribe(this, [this](ResourceAmount amount) {
        outputAnalyzer->Next(amount.Number);
        lastFlavor = amount.Flavor;
    }));
    if (currentOutput->UsesPump) {
        pumpAnalyzer = MakeAnalyzer();
        roomSubscriptions.emplace_back(currentOutput->ResourceUsagePump.Subscribe(
            this, [this](ResourceAmount amount) { pumpAnalyzer->Next(amount.Number); }));
    }

    // A recorded rate makes the console Ready at once. The analyzers still take deliveries, but
    // UpdateEstimators is not subscribed to their results until RestartEstimation runs, so the
    // recorded rate stands until then.
    if (room->Background.GeneratedRate) {
        CurrentEstimate = room->Background.GeneratedRate;
        Log::Info("(LevelSelector) Restoring platform analysis for [{}]: [{}]", room->Name(),
                  CurrentEstimate->ToString());
        Display->ClearDisplay();
        SetState(State::Ready);
    } else {
        RestartEstimation();
    }

    // Entering the area goes to Idle, which blanks the display and blocks the lever. Leaving it
    // measures afresh, since the earlier rate may no longer fit what was changed inside.
    if (const Ref<PuzzleArea> area = content->GetComponentInChildren<PuzzleArea>()) {
        roomSubscriptions.emplace_back(area->OnPlayerExit.Subscribe(this, [this](auto) { RestartEstimation(); }));
        roomSubscriptions.emplace_back(area->OnPlayerEnter.Subscribe(this, [this](auto) { SetState(State::Idle); }));
    }
}

void LevelSelector::RestartEstimation() {
    Log::Info("(LevelSelector) Starting analysis for platform [{}]", CurrentRoomName());
    for (ThroughputAnalyzer* analyzer : {outputAnalyzer.get(), pumpAnalyzer.get()})
        if (analyzer)
            analyzer->ResetExpandingWindow();
    Display->ClearDisplay();
    SetState(State::Estimating);

    outputEstimate = {};
    pumpEstimate = {};
    if (outputAnalyzer)
        outputEstimate = outputAnalyzer->ThroughputPerSecond.Subscribe(this, [this](auto) { UpdateEstimators(); });
    if (pumpAnalyzer)
        pumpEstimate = pumpAnalyzer->ThroughputPerSecond.Subscribe(this, [this](auto) { UpdateEstimators(); });

    const Ref<Platform> room = CurrentRoom();
    // A room without assistants is not measured: it gets a zero on the graph and is Ready at once.
    // Waiting for a throughput instead could keep the lever blocked.
    if (room && !room->NoEstimation && !room->Content()->AssistantsRoot()->Children().empty()) {
        UpdateEstimators();
    } else {
        Display->AddDataPoint(0.0f);
        SetState(State::Ready);
    }
}

void LevelSelector::UpdateEstimators() {
    const auto stopEstimating = [this] {
        CurrentEstimate.reset();
        SetState(State::Estimating);
    };
    // A throughput may still be empty. With a pump both must be known before the record is
    // written, so that its two rates belong together; until then the estimate is dropped, the
    // lever is blocked, and the room's record stays as it was.
    if (!outputAnalyzer || !outputAnalyzer->ThroughputPerSecond.Value())
        return stopEstimating();
    const float output = *outputAnalyzer->ThroughputPerSecond.Value();
    const ResourceFlavor flavor = lastFlavor.value_or(ResourceFlavor::Mush);
    // A reference, so that the writes below reach the room itself. OnPlatformActivated reads the
    // rate back from there when the room is activated again.
    Platform::BackgroundData& record = CurrentRoom()->Background;
    if (pumpAnalyzer) {
        if (!pumpAnalyzer->ThroughputPerSecond.Value())
            return stopEstimating();
        record.GeneratedRate = ResourceRate{output, flavor};
        record.PumpRatePerSec = *pumpAnalyzer->ThroughputPerSecond.Value();
    } else {
        record.GeneratedRate = ResourceRate{output, flavor};
        record.PumpRatePerSec.reset();
    }
    CurrentEstimate = ResourceRate{output, flavor};
    Log::Info("(LevelSelector) New output estimate for [{}]: [{}]", CurrentRoomName(), CurrentEstimate->ToString());
    Display->AddDataPoint(static_cast<float>(CurrentEstimate->RatePerMinute()));
    SetState(State::Ready);
}

void LevelSelector::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    FlipperRotation.Step(Time::FixedDeltaTime(), true);
    LeverFlipper->SetLocalRotation(Euler(FlipperRotation.CurrentValue, 0.0f, 0.0f));
    for (ThroughputAnalyzer* analyzer : {outputAnalyzer.get(), pumpAnalyzer.get()})
        if (analyzer)
            analyzer->Step();
    // At 60 fixed steps a second the interval is 300 frames, so the graph moves on between
    // deliveries. The test for more than zero keeps a very low target, which rounds to 0, from
    // causing a division by zero.
    const int interval = RoundToInt(GraphInterval * GameHarness::FixedFPSTarget());
    if (CurrentEstimate && interval > 0 && GameHarness::FixedFrameCount() % interval == 0)
        Display->AddDataPoint(static_cast<float>(CurrentEstimate->RatePerMinute()));

    // By night the lever is out of reach; by day it keeps its own rest after a pull.
    const bool day = VessenLightingManager::TimeOfDay() == TimeOfDay::Day;
    if (!day)
        ChangePlatformsLever->Handle->CanBeGrabbed = false;
    else if (!wasDay)
        ChangePlatformsLever->Handle->CanBeGrabbed = true;
    wasDay = day;
}

void LevelSelector::UpdateFlipper() {
    const Ref<LevelSelectSpot> selection = Pointer ? Pointer->CurrentSelection() : nullptr;
    // Called on changes of state and selection. A change of room needs no call of its own, since
    // each path through OnPlatformActivated passes SetState. With no current room, its name is
    // empty and differs from that of a named selection.
    const bool down = selection && selection->RoomName() != CurrentRoomName() && state == State::Ready;
    FlipperRotation.TargetValue = down ? FlapDownDegrees : FlapUpDegrees;
    JointLimits limits = ChangePlatformsLever->Hinge->Limits();
    limits.Max = down ? LeverFreeDegrees : LeverBlockedDegrees;
    ChangePlatformsLever->Hinge->SetLimits(limits);
    // Many calls leave the flap where it is, so the sound is tied to a change of side.
    if (down != flipperDown)
        FmodAudio::PlayOneShot(down ? FmodEvents::UI_ButtonHighlight : FmodEvents::Utilities_Materials_Glass2,
                               LeverFlipper->Position());
    flipperDown = down;
}

bool LevelSelector::Refuses(const std::string& room) {
    if (!VessenCoreSettings::Get().PlayFromBeginningOfGame)
        return false;
    for (const Gate& gate : Gates) {
        if (room.find(gate.RoomMark) == std::string::npos)
            continue;
        // Starts true, so the room stays shut unless the save supplies false. A gate that has been
        // passed does not end the loop, and the next mark is still looked for.
        bool incomplete = true;
        SaveManager::Instance()->CurrentSaveState.GetIntoGlobal(gate.IncompleteKey, incomplete);
        if (incomplete) {
            ShowPaymentError(gate.Refusal, {}, 0.3f, false);
            return true;
        }
    }
    return false;
}

void LevelSelector::OnChangePlatformsLeverPull() {
    // The lift has left and takes no more requests: a pull now would pay for nothing.
    if (const Ref<PlatformTransition> lift = PlatformTransition::Instance(); lift && !lift->TakesRequests()) {
        Log::Info("(LevelSelector) Ignoring the lever while the lift is under way");
        return;
    }
    // The conditions that the flap stands for are tested again here, ahead of the payment, so that
    // a refused pull costs nothing.
    if (state != State::Ready)
        return ShowPaymentError("Please wait for the analysis to finish.", Loc_AnalysisDebugTarget->Position(), 0.5f,
                                true);
    const Ref<LevelSelectSpot> selection = Pointer->CurrentSelection();
    if (!selection)
        return ShowPaymentError("No room selected.", {}, 0.3f, false);
    const std::string room = selection->RoomName();
    if (room == CurrentRoomName())
        return ShowPaymentError("You are already in this room.", {}, 0.3f, false);
    if (Refuses(room))
        return;
    // While a price stays satisfied, further trips skip this block. SetSatisfied follows a
    // successful deduction, as the spot's label listens for it and then hides the price.
    if (const Ref<PlatformCost> price = selection->GetCost(); price && !price->Satisfied()) {
        if (!Stockpile::Instance().TryDeductResources(price->Cost))
            return ShowPaymentError("The lift requires " + price->Cost.ToRichTextString() + " to move.", {}, 0.3f,
                                    false);
        price->SetSatisfied(true);
        HelpBubble::Spawn(Loc_ErrorDebugSpot, {}, price->Cost.ToRichTextString() + " juice spent.", false, false, 2.4f,
                          HelpBubble::LineStartPosition::Bottom);
    }
    FmodAudio::PlayOneShot(FmodEvents::Misc_LeverArm_EngageLever, LeverFlipper->Position());
    ChangePlatformLeverEngaged.Emit();
    PlatformTransition::Instance()->ChangePlatform(room);
}

void LevelSelector::ShowPaymentError(std::string_view text, std::optional<Vector3> target, float height,
                                     bool lineFromLeft) {
    FmodAudio::PlayOneShot(FmodEvents::UI_ButtonHighlight, LeverFlipper->Position());
    const Vector3 bubble = Loc_ErrorDebugSpot->Position();
    // Without a target the line points straight below the bubble: with the bubble at y = 1.5 and a
    // height of 0.3, the point is at y = 1.2 and the offset is 0.3 upwards. With a target the
    // height is not used.
    const Vector3 point = target.value_or(bubble + Axis::Down * height);
    HelpBubble::Spawn(point, bubble - point, text, true, 5.0f,
                      lineFromLeft ? HelpBubble::LineStartPosition::Left : HelpBubble::LineStartPosition::Bottom);
}

void LevelSelector::IngestToken(Ref<LevelToken> token) {
    RunCoroutine(Ingesting(token));
}

Routine LevelSelector::Ingesting(Ref<LevelToken> token) {
    // Taken before the first wait, so that nothing after it has to read the token.
    const std::string room = token->PlatformRef.Name();
    OnIngestLevelToken.Emit(token);
    FmodAudio::PlayOneShot(FmodEvents::Misc_Navigator_Key_Insert, Ingest->Loc_Slot->Position());
    co_await WaitUtils::WaitForSecondsFixed(KeyInsertSeconds);
    const auto spots = Spots();
    const auto found = spots.find(room);
    if (found == spots.end()) {
        Log::Error("Couldn't find level spot for platform id: [{}]", room);
        co_return;
    }
    const Ref<LevelSelectSpot> spot = found->second;
    if (const Ref<LevelSelectSphere> sphere = GetComponentInParent<LevelSelectSphere>()) {
        sphere->RotateToLevelSpot(*spot, false);
        // A fixed wait, not a test that the turn has ended. Reveal starts 1.25 + 1.0 = 2.25 s
        // after the insertion, and a spot with a groove begins to rise 2.25 s later, at about 4.5
        // s.
        co_await WaitUtils::WaitForSecondsFixed(ShowSpotSeconds);
    }
    co_await spot->Reveal(false);
}

}
