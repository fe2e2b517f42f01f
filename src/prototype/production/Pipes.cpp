/*
 * Carries resources between rooms as loose fruit: one pipe turns another platform's generated rate
 * into spawned fruit, and the other turns fruit dropped in a bucket into reported output. The
 * input side works from the frame count of the shared clock and keeps no timer, so its pouring
 * stays tied to that clock. The output side acts only on trigger entries and judges each arrival
 * as a whole.
 */
#include "prototype/production/Pipes.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "core/clock/LoopingManager.h"
#include "core/clock/PlatformTime.h"
#include "core/serialization/CoreUtils.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/OutputTracker.h"
#include "game/economy/ResourceHelpers.h"
#include "game/plants/FloatFruit.h"
#include "game/platforms/Platform.h"
#include "game/platforms/PlatformManager.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(InputPipe);
VESSEN_REGISTER(OutputPipe);

void InputPipe::Describe(TypeInfo<InputPipe>& type) {
    type.Field("FruitSpeed", &InputPipe::FruitSpeed)
        .Field("FruitSpin", &InputPipe::FruitSpin)
        .Field("MeasuresPerPeriod", &InputPipe::MeasuresPerPeriod)
        .Field("MaxFruitPerMeasure", &InputPipe::MaxFruitPerMeasure)
        .Field("SourcePlatform", &InputPipe::SourcePlatform)
        .Field("Loc_SpawnFruit", &InputPipe::Loc_SpawnFruit);
}

int InputPipe::FruitPerPeriod(float ratePerSecond) const {
    constexpr double SecondsPerMeasure = 2.0;
    // At 2 measures of 2 seconds and a rate of 0.6 per second this is 2.4, rounded to 2. The clamp
    // then holds it to the number of slots, 10 with the default settings.
    const int made = RoundToInt(MeasuresPerPeriod * SecondsPerMeasure * ratePerSecond);
    return std::clamp(made, 0, MaxFruitPerMeasure * MeasuresPerPeriod);
}

int InputPipe::SlotFrames() const {
    const int most = MaxFruitPerMeasure * MeasuresPerPeriod;
    // Multiplies before dividing, so rounding down happens only once: 120 frames per measure over
    // 2 measures and 10 fruit gives 240 / 10 = 24. The result is 0 when there is less than one
    // frame per fruit.
    return most > 0 ? LoopingManager::FramesPerMeasure() * MeasuresPerPeriod / most : 0;
}

void InputPipe::FixedUpdate() {
    // A scene without a registry has no rooms to name.
    if (!platformObject && PlatformManager::Instance())
        platformObject = SourcePlatform.PlatformObject();
    if (!platformObject)
        return;
    const std::optional<ResourceRate>& rate = platformObject->Background.GeneratedRate;
    const Ref<PlatformTime> clock = PlatformTime::Instance();
    if (!rate || !clock)
        return;
    const int measureFrames = LoopingManager::FramesPerMeasure();
    const int period = measureFrames * MeasuresPerPeriod;
    // A positive slot also means a positive fruit limit, which the clamp in FruitPerPeriod needs,
    // and it keeps the modulo below from dividing by zero.
    const int slot = SlotFrames();
    // A pipe set to no periods or no fruit pours nothing.
    if (period <= 0 || slot <= 0)
        return;
    const int frame = clock->CurrentFrame();
    const int inPeriod = frame % period;
    // With 2 fruit and slots of 24 frames, fruit comes at frames 0 and 24 of the period; frame 48
    // fails the first test, and the rest of the period stays empty.
    if (inPeriod < FruitPerPeriod(rate->RatePerSecond) * slot && inPeriod % slot == 0)
        Emit(rate->Flavor);
    // Comes after Emit, so a fruit poured on this very frame still draws from the old sequence and
    // the next one starts the new.
    if (frame % (SpinRepeatMeasures * measureFrames) == 0)
        rand = Random(SpinSeed);
}

void InputPipe::Emit(ResourceFlavor flavor) {
    const Ref<GameObject> prefab = ResourceHelpers::GetPrefab(flavor);
    if (!prefab)
        return;
    const Vector3 mouth = Loc_SpawnFruit->Position();
    const Ref<GameObject> fruit = CoreUtils::SpawnPrefab(prefab, mouth, IdentityRotation);
    if (const Ref<FloatFruit> floating = fruit->GetComponentInChildren<FloatFruit>())
        floating->StartIdleTimer();
    if (const Ref<Rigidbody> body = fruit->GetComponentInChildren<Rigidbody>()) {
        // The square scales the first two axes and the plain value the third: with a spin of 3 and
        // draws of 0.5, the result is (4.5, 4.5, 1.5).
        const float spinSquared = FruitSpin * FruitSpin;
        const float r1 = rand.Next(), r2 = rand.Next(), r3 = rand.Next();
        body->SetAngularVelocity({spinSquared * r1, spinSquared * r2, FruitSpin * r3});
        body->SetVelocity(Loc_SpawnFruit->Forward() * FruitSpeed);
    }
    FmodAudio::PlayOneShot(FmodEvents::Platforms_FuelBeast_SpoutSpawnFruit, mouth);
}

void OutputPipe::Describe(TypeInfo<OutputPipe>& type) {
    type.Field("InBucketTrigger", &OutputPipe::InBucketTrigger)
        .Field("DesignatedFlavor", &OutputPipe::DesignatedFlavor)
        .Field("Output", &OutputPipe::Output);
}

void OutputPipe::Awake() {
    TriggerStreams::Of(*InBucketTrigger).OnEnter.Subscribe(this, [this](Ref<Collider> other) { Take(*other); });
    if (!Output)
        Output = GetComponentInParent<OutputTracker>();
}

void OutputPipe::Take(const Collider& entering) {
    if (!arrival.Notice(*InBucketTrigger, entering))
        return;
    // One wrong flavor or a compound sends the whole arrival back, not just the part that does not
    // fit.
    if (!arrival.IsAllOf(DesignatedFlavor) || arrival.IsCompound()) {
        arrival.TossOut();
        return;
    }
    // Counted before Swallow, while the arrival still holds its resources; three fruit make an
    // amount of 3. Without an Output the fruit is still swallowed, but nothing is reported.
    const ResourceAmount delivered{static_cast<float>(arrival.Resources().size()), arrival.Resources().front()->Flavor};
    arrival.Swallow();
    if (Output)
        Output->ResourceGeneration.Emit(delivered);
}

}
