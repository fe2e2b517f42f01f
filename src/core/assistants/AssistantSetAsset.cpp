/*
 * Keeps a clone set as compressed text inside an asset, and chooses between such assets by the
 * frame rate the game runs at. Reading undoes the writing steps in reverse order.
 */
#include "core/assistants/AssistantSetAsset.h"

#include "core/harness/GameHarness.h"
#include "engine/system/Base64.h"
#include "utilities/general/Utils.h"

namespace vessen::inline core {

VESSEN_REGISTER(AssistantSetAsset);
VESSEN_REGISTER(MultiPlatformAssistantSetAsset);

void AssistantSetAsset::Describe(TypeInfo<AssistantSetAsset>& type) {
    type.Field("data", &AssistantSetAsset::data);
}

AssistantSet AssistantSetAsset::ToAssistantSet() const {
    // A named variable, because the view passed to Decompress points into it.
    const std::vector<std::byte> bytes = FromBase64(data);
    return AssistantSet::FromJson(Utils::Decompress({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
}

void AssistantSetAsset::SetDataUncompressed(std::string_view json) {
    const std::string bytes = Utils::Compress(json);
    data = ToBase64(std::as_bytes(std::span(bytes)));
}

void MultiPlatformAssistantSetAsset::Describe(TypeInfo<MultiPlatformAssistantSetAsset>& type) {
    type.Field("AssetFor72FPS", &MultiPlatformAssistantSetAsset::AssetFor72FPS)
        .Field("AssetFor80FPS", &MultiPlatformAssistantSetAsset::AssetFor80FPS)
        .Field("AssetFor90FPS", &MultiPlatformAssistantSetAsset::AssetFor90FPS);
}

Ref<AssistantSetAsset> MultiPlatformAssistantSetAsset::AssetForCurrentDevice() const {
    return AssetForRate(GameHarness::FixedFPSTarget());
}

Ref<AssistantSetAsset> MultiPlatformAssistantSetAsset::AssetForRate(float fps) const {
    using Choice = std::pair<int, Ref<AssistantSetAsset>>;
    const std::array choices{Choice{72, AssetFor72FPS}, Choice{80, AssetFor80FPS}, Choice{90, AssetFor90FPS}};
    // Rounded first, so a rate of 71.9 still finds the entry for 72.
    const auto wanted = std::ranges::find(choices, RoundToInt(fps), &Choice::first);
    if (wanted == choices.end()) {
        // A rate outside the table, such as 120, gets the 72 asset even if that is empty; the
        // search below is not tried.
        Log::Error(
            "The game is being played on an unsupported frame rate: fps=[{}]. Selecting 72fps AssistantSetAsset.", fps);
        return AssetFor72FPS;
    }
    if (wanted->second)
        return wanted->second;
    // Goes by the table's order and not by nearness: with 90 wanted but empty, and both others
    // set, 72 is taken before 80.
    for (const auto& [rate, asset] : choices) {
        if (asset) {
            Log::Warning("No AssistantSetAsset found for fps=[{}]. Falling back to {} fps recording.", fps, rate);
            return asset;
        }
    }
    // Reached when none of the three is set, so callers have to expect an empty reference.
    return {};
}

}
