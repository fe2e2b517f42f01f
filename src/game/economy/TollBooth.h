#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "game/economy/TollBoothDescriptor.h"
#include "utilities/general/ReactiveProperty.h"

namespace vessen::inline engine {
class Renderer;
class TextBlock;
}

namespace vessen::inline core {
class HelpBubble;
}

namespace vessen::inline kappel {
class KVRLever;
}

namespace vessen::inline game {

/// A lever that pays a toll from the stockpile: once and for good, or for as long as it stays on.
class TollBooth final : public CoroutineBehaviour {
public:
    enum class TollState { UnPurchased, Active };

    ReactiveProperty<TollState> State;
    Ref<TollBoothDescriptor> TollDescriptor;
    /// Where each continuous charge is shown.
    Ref<Transform> Loc_SpawnCard;
    Ref<KVRLever> Lever;
    Ref<TextBlock> Text;
    /// Its material slides open by "_SlideAmount".
    Ref<Renderer> Face;
    /// The hint for a player who cannot pay hovers over it.
    Ref<Transform> Body;
    Ref<GameObject> Tooltip;

    static void Describe(TypeInfo<TollBooth>& type);

    bool IsActive() const { return State.Value() == TollState::Active; }
    /// Buys a one-time toll, or says what is lacking.
    void EngageLever();

    void Restore(SaveState& state) override;

private:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    void SetActive(bool active);
    void UpdateText() const;
    void PutLeverAway() const;
    void Refuse();
    void ShowCharge() const;
    void PlayHere(std::string_view sound) const;

    Ref<HelpBubble> existingHelpBubble;
};

}
