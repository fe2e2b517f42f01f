/*
 * Lends floating labels from a pool and takes them back, so that cards are reused rather than
 * built for each text. Spawn takes a card, fills it in and either fixes its direction or lets it
 * face the head. SpawnTemporary can also start an animation, which ends by returning the card. On
 * the way back a card passes through Reset, which wipes what its last user set before the next one
 * gets it.
 */
#include "core/hud/TextCard.h"

#include "core/harness/GameHarness.h"
#include "core/hud/FaceHead.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Scene.h"
#include "utilities/numbers/NumUtils.h"
#include "utilities/springs/Followers.h"

namespace vessen::inline core {

VESSEN_REGISTER(TextCard);
VESSEN_REGISTER(TextCardPool);
VESSEN_REGISTER_AS(TextCardPool::Params, "TextCardPoolParams");

namespace {

// Made on first use when none is found. It is placed under the harness, which must therefore exist
// by then.
TextCardPool& Pool() {
    if (const Ref<TextCardPool> pool = FindCached<TextCardPool>())
        return *pool;
    return *GameObject::Create("TextCardPool", GameHarness::Instance()->GetTransform())->AddComponent<TextCardPool>();
}

/// Never cuts a character of several bytes in two.
std::string_view FirstCharacters(std::string_view text, int count) {
    // In UTF-8 only the later bytes of a character have the form 10xxxxxx, so the count falls at
    // first bytes alone. With a count of 2, "aéb" is cut before the b, after three bytes; a
    // shorter text stays whole.
    const auto end = std::ranges::find_if(text, [&](char byte) { return (byte & 0xC0) != 0x80 && count-- == 0; });
    return {text.begin(), end};
}

}

void TextCard::Describe(TypeInfo<TextCard>& type) {
    type.Field("Text", &TextCard::Text);
}

Ref<TextCard> TextCard::Spawn(std::string_view text, const Vector3& worldPos, float fontSize,
                              std::optional<Vector3> forwardDirection, std::optional<Color> color) {
    constexpr int NameLength = 15;
    const Ref<TextCard> card = Pool().Create();
    card->GetGameObject().SetName(fmt::format("TextCard: \"{}\"", FirstCharacters(text, NameLength)));
    card->Text->SetText(text);
    card->Text->SetFontSize(fontSize);
    card->Text->GetComponent<LayoutRect>()->SetSize(0, NumUtils::MapBetweenRanges(fontSize, 36, 200, 50, 300));
    card->Text->SetColor(color.value_or(Color::White));
    card->GetTransform().SetPosition(worldPos);

    const Ref<FaceHead> faceHead = card->GetComponent<FaceHead>();
    // Switched off for a given direction, so that it does not turn the card away from it again.
    faceHead->SetEnabled(!forwardDirection);
    if (forwardDirection)
        card->GetTransform().SetRotation(LookRotation(*forwardDirection));
    else
        faceHead->Face();
    return card;
}

Ref<TextCard> TextCard::SpawnTemporary(std::string_view text, const Vector3& worldPos, float duration, float fontSize,
                                       std::optional<Vector3> forwardDirection, std::optional<Color> color,
                                       bool animate) {
    const Ref<TextCard> card = Spawn(text, worldPos, fontSize, forwardDirection, color);
    // Without the animation the duration goes unused and nothing returns the card, so the caller
    // has to.
    if (animate)
        card->Animate(worldPos, duration);
    return card;
}

void TextCard::Animate(const Vector3& worldPos, float duration) {
    constexpr float StartDepth = 0.15f, DriftHeight = 0.17f, EndHeight = 0.27f;  ///< m
    constexpr float RiseTime = 1.2f, VanishTime = 0.8f;                          ///< s
    Transform& transform = GetTransform();
    transform.SetPosition(worldPos + Axis::Down * StartDepth);
    Sequence::Create()
        .Append(Tweens::MoveY(transform, worldPos.y, RiseTime))
        .Join(Tweens::Scale(transform, Vector3(1.0f), RiseTime))
        .Append(Tweens::MoveY(transform, worldPos.y + DriftHeight, duration))
        .Append(Tweens::MoveY(transform, worldPos.y + EndHeight, VanishTime))
        .Join(Tweens::Scale(transform, Vector3(), VanishTime))
        .SetTarget(this)
        .OnComplete([this] { Return(); });
}

void TextCard::Return(Ref<TextCard> card) {
    if (card)
        Pool().Return(card);
}

void TextCard::Reset() {
    // A card that is returned early must not go on rising, and then return itself, under its next user.
    Tweens::Kill(this);
    GetGameObject().SetActive(true);
    GetTransform().SetParent(Pool().GetTransform());
    // The animation ends at scale zero, which would leave the next user's card invisible.
    GetTransform().SetLocalScale(Vector3(1.0f));
    GetTransform().SetPose({}, {});
    GetComponent<FollowTransform>()->Reset();
    GetComponent<FaceHead>()->SetEnabled(true);
    Text->SetText("");
    Text->SetColor(Color::White);
}

void TextCardPool::Params::Describe(TypeInfo<Params>& type) {
    type.Field("Prefab", &Params::Prefab);
}

void TextCardPool::Awake() {
    constexpr size_t UsualMost = 32;
    freeCards.reserve(UsualMost);
}

Ref<TextCard> TextCardPool::Create() {
    // A new card comes as the prefab has it, without a Reset.
    if (freeCards.empty())
        return Instantiate(Params::Instance().Prefab, {.Parent = GetTransform()});
    const Ref<TextCard> card = freeCards.back();
    freeCards.pop_back();
    return card;
}

// The card must not be null. Duplicates are not looked for: a card returned twice would be lent to
// two users at once.
void TextCardPool::Return(Ref<TextCard> card) {
    card->GetGameObject().SetActive(false);
    // Reset switches the card on again, so it waits active but without text, and Create need not
    // activate it.
    card->Reset();
    freeCards.push_back(card);
}

}
