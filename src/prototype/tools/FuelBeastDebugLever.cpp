/*
 * Subscribes to the lever on the same object and, on each engage, sends the first fuel beast found
 * to the configured stage.
 */
#include "prototype/tools/FuelBeastDebugLever.h"

#include "engine/scene/Scene.h"
#include "game/beasts/FuelBeast.h"
#include "kappel/controls/KVRLever.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(FuelBeastDebugLever);

void FuelBeastDebugLever::Describe(TypeInfo<FuelBeastDebugLever>& type) {
    type.Field("Stage", &FuelBeastDebugLever::Stage);
}

void FuelBeastDebugLever::Awake() {
    GetComponent<KVRLever>()->OnEngage.Subscribe(this, [this] {
        // Searched at each pull, so a beast loaded after Awake is found too; with none loaded the
        // pull does nothing.
        const std::vector<Ref<FuelBeast>> beasts = FindObjectsOfType<FuelBeast>();
        if (!beasts.empty())
            beasts.front()->UpdateStage(Stage);
    });
}

}
