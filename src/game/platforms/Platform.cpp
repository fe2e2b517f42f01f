/*
 * Describes a room to the reflection system, saves its background production and visited flag, and
 * finds the live root of its scene on demand. The record stays in the hub, so it can be asked
 * about a room that is not loaded. Content() is the bridge to the loaded scene, and Assistants()
 * goes through it to the room's recording context.
 */
#include "game/platforms/Platform.h"

#include "core/assistants/AssistantSetAsset.h"
#include "game/level_select/LevelSelectSpot.h"
#include "game/level_select/LevelSelector.h"
#include "game/platforms/PlatformContent.h"

namespace vessen::inline game {

VESSEN_REGISTER(Platform);

void Platform::BackgroundData::Describe(TypeInfo<BackgroundData>& type) {
    type.Field("Resources", &BackgroundData::Resources)
        .Field("AutoHarvest", &BackgroundData::AutoHarvest)
        .Field("OutputType", &BackgroundData::OutputType)
        .Field("GeneratedRate", &BackgroundData::GeneratedRate)
        .Field("PumpRatePerSec", &BackgroundData::PumpRatePerSec);
}

void Platform::Describe(TypeInfo<Platform>& type) {
    type.Extends<SavableBehaviour>()
        .Field("Background", &Platform::Background)
        .Field("MachineMusic", &Platform::MachineMusic)
        .Field("PreExistingAssistants", &Platform::PreExistingAssistants)
        .Field("IsVisited", &Platform::IsVisited)
        .Field("NoEstimation", &Platform::NoEstimation)
        .Field("ContentScene", &Platform::ContentScene);
}

Ref<PlatformContent> Platform::Content() const {
    // The found root is cached, and a reference that no longer holds leads to a new search, so a
    // room that was unloaded and loaded again is found afresh.
    if (content)
        return content;
    const Ref<Scene> scene = ContentScene.GetScene();
    if (!scene)
        return {};
    // The assignment in the condition fills the cache as it tests; the first root with the
    // component wins.
    for (const Ref<Transform>& root : scene->Roots())
        if ((content = root->GetComponent<PlatformContent>()))
            return content;
    throw ContentError("Couldn't find a PlatformContent root in scene [{}]", scene->FilePath());
}

std::vector<Ref<Assistant>> Platform::Assistants() const {
    return Content()->Context->EnumerateAssistants();
}

void Platform::Save(SaveState& state) {
    state.Put("Background", Background);
    state.Put("IsVisited", IsVisited);
}

void Platform::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    state.GetInto("Background", Background);
    state.GetInto("IsVisited", IsVisited);
    // This comes after IsVisited is restored, since the icon depends on it. A room without a spot
    // is passed over.
    if (const Ref<LevelSelectSpot> spot = LevelSelector::FindSpot(Name()))
        spot->UpdateUnvisitedIcon();
}

}
