#pragma once

#include "engine/audio/EventInstance.h"
#include "engine/render/Renderer.h"
#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline game {

/// Heats while a hand holds it: it trembles, glows and boils louder, cools when let go, and bursts when held too long.
class PopFruit final : public Component {
public:
    /// Takes "_Amplitude" (m), "_Frequency" (shakes a second) and "_Emissive", whose alpha is the glow.
    Ref<Renderer> FruitRenderer;
    Ref<GameObject> ExplodePrefab;
    Ref<Transform> ExplodeSpawnTransform;
    float MaxHoldSeconds = 3.0f;
    Color EmissiveHighlight = Color::White;
    float MaxHoldAmplitude = 0.01f;  ///< m
    float MaxHoldFrequency = 1.5f;   ///< shakes a second
    /// Seconds of holding lost in each second out of the hand.
    float CooldownRate = 1.0f;

    static constexpr float HighlightChangeRate = 5.0f;  ///< a second

    static void Describe(TypeInfo<PopFruit>& type);

    float HoldTime() const { return holdTime; }  ///< s
    /// 0 when cold, 1 as it bursts.
    float Heat() const;

private:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;
    void Burst();
    void Boil();

    Ref<KVRInteractableItem> item;
    EventInstance boil;
    float holdTime = 0.0f;
    float highlight = 0.0f;
};

}
