/*
 * Turns a body touching a string's trigger into a note and a visible pluck. HarpString hands its
 * index and the body's velocity to the Harp above it, which lights that string and kicks its
 * spring. FixedUpdate then fades and steps the strings and uploads their state to two textures,
 * one pixel a string, which Awake has bound to the mesh once.
 */
#include "game/props/Harp.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "core/audio/FmodParameters.h"
#include "engine/assets/Assets.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/system/Time.h"

namespace vessen::inline game {

VESSEN_REGISTER(Harp);
VESSEN_REGISTER(HarpString);

void Harp::Describe(TypeInfo<Harp>& type) {
    type.Field("StringMesh", &Harp::StringMesh)
        .Field("FadeDecay", &Harp::FadeDecay)
        .Field("VelocityScale", &Harp::VelocityScale)
        .Field("MaxVelocity", &Harp::MaxVelocity)
        .Field("PluckMovementRange", &Harp::PluckMovementRange);
}

void Harp::Awake() {
    stringFadesTex = Assets::Create<Texture>();
    stringPosTex = Assets::Create<Texture>();
    // Filled before they are bound, so the shader starts from strings at rest: fade 0 and position
    // 0.5.
    WriteTextures();
    PropertyBlock& block = StringMesh->Properties();
    block.SetTexture("StringFades", stringFadesTex);
    block.SetTexture("StringPositions", stringPosTex);
    block.SetFloat("PluckMovementRange", PluckMovementRange);
}

void Harp::OnDestroy() {
    Destroy(stringFadesTex);
    Destroy(stringPosTex);
}

void Harp::StrikeString(int index, const Vector3& handVelocity) {
    // An index outside 0 to 6 throws here, so each HarpString's Index must stay in that range.
    String& string = strings.at(index);
    string.Fade = 1.0f;
    // The clamp comes before the scale: at a scale of 2, a hand at 3 m/s counts as 1.5 and gives
    // 3. The new velocity replaces the old one but the offset is kept, so a string struck again
    // moves on from where it is.
    string.Offset.CurrentVelocity = ClampLength(handVelocity, MaxVelocity) * VelocityScale;
}

void Harp::FixedUpdate() {
    // By then a string has stopped moving too, and a harp at rest need not be sent to the GPU again.
    constexpr float Faded = 1e-6f;
    // One string still glowing keeps all seven stepping. At the default decay of 0.95 a struck
    // string falls below the limit after 270 steps.
    if (std::ranges::all_of(strings, [](const String& string) { return string.Fade < Faded; }))
        return;
    for (String& string : strings) {
        string.Fade *= FadeDecay;
        string.Offset.Step(Time::FixedDeltaTime());
    }
    WriteTextures();
}

void Harp::WriteTextures() const {
    std::array<uint8_t, Strings> fades;
    std::array<Vector4, Strings> positions;
    for (int i = 0; i < Strings; ++i) {
        fades[i] = static_cast<uint8_t>(RoundToInt(strings[i].Fade * 255.0f));
        // Maps an offset from -range to +range onto 0 to 1, with rest at 0.5. With a range of 0.1,
        // an offset of 0.05 is stored as 0.75. The shader gets the same range in Awake to undo
        // this.
        positions[i] = Vector4(strings[i].Offset.CurrentValue / (2.0f * PluckMovementRange) + 0.5f, 0.0f);
    }
    stringFadesTex->SetPixels(Strings, 1, PixelFormat::Single, fades);
    stringPosTex->SetHdrPixels(Strings, 1, positions);
}

void HarpString::Describe(TypeInfo<HarpString>& type) {
    type.Field("Index", &HarpString::Index);
}

void HarpString::OnTriggerEnter(Collider& other) {
    // A collider without a rigidbody has no velocity to pluck with, so it makes neither note nor
    // glow.
    const Ref<Rigidbody> body = other.AttachedRigidbody();
    if (!body)
        return;
    GetComponentInParent<Harp>()->StrikeString(Index, body->Velocity());
    FmodAudio::PlayOneShot(
        FmodEvents::Instruments_Harp_Note_Sequential, other.GetTransform().Position(),
        {{FmodParameters::Instruments_Harp_Note_Sequential_SequentialTone_Piano, static_cast<float>(Index)}});
}

}
