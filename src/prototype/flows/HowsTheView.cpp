/*
 * Holds its radio call back until the balcony door's toll is active, then plays the one scene and
 * ends.
 */
#include "prototype/flows/HowsTheView.h"

#include "game/dialogue/DialogueSceneAsset.h"
#include "game/economy/TollBoothDescriptor.h"
#include "game/economy/TollBoothManager.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(HowsTheView);

void HowsTheView::Describe(TypeInfo<HowsTheView>& type) {
    type.Extends<RadioCallFlow>()
        .Field("BalconyDoorTollBooth", &HowsTheView::BalconyDoorTollBooth)
        .Field("HowsTheViewScene", &HowsTheView::HowsTheViewScene);
}

Routine HowsTheView::FlowScript() {
    // The condition reads the manager anew at each check, so no reference to it is kept.
    co_await WaitUntil([this] { return TollBoothManager::Instance().TollActive(*BalconyDoorTollBooth); });
    Call(HowsTheViewScene);
}

}
