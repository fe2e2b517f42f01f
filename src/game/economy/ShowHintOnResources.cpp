/*
 * Plays a hint effect once, in the first fixed step in which the stockpile covers Threshold, and
 * stops it when the toll becomes active.
 */
#include "game/economy/ShowHintOnResources.h"

#include "game/economy/Stockpile.h"
#include "game/economy/TollBooth.h"
#include "game/plants/CollectibleHintEffect.h"

namespace vessen::inline game {

VESSEN_REGISTER(ShowHintOnResources);

void ShowHintOnResources::Describe(TypeInfo<ShowHintOnResources>& type) {
    type.Field("HintEffect", &ShowHintOnResources::HintEffect)
        .Field("Threshold", &ShowHintOnResources::Threshold)
        .Field("Toll", &ShowHintOnResources::Toll);
}

void ShowHintOnResources::Awake() {
    Toll->State.Subscribe(this, [this](TollBooth::TollState state) {
        if (state == TollBooth::TollState::Active) {
            HintEffect->Stop();
            // A toll that becomes active before the hint was due uses up its one showing, so
            // FixedUpdate cannot start it afterwards.
            played = true;
        }
    });
}

void ShowHintOnResources::FixedUpdate() {
    if (!played && Stockpile::Instance().HasResources(Threshold)) {
        HintEffect->Play();
        played = true;
    }
}

}
