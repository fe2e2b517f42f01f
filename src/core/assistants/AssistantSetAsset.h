#pragma once

#include "core/assistants/AssistantSet.h"
#include "engine/assets/Asset.h"

namespace vessen::inline core {

/// A built-in clone set.
class AssistantSetAsset final : public Asset {
public:
    /// Of a room's solution files.
    static constexpr std::string_view FileExtension = "assistants";

    static void Describe(TypeInfo<AssistantSetAsset>& type);

    AssistantSet ToAssistantSet() const;
    void SetData(const AssistantSet& set) { SetDataUncompressed(set.ToJson()); }
    void SetDataUncompressed(std::string_view json);

private:
    /// The set's JSON, deflated, in base64.
    std::string data;
};

/// A recording's frames are fixed steps, so a built-in set exists once for each rate.
class MultiPlatformAssistantSetAsset final : public Asset {
public:
    Ref<AssistantSetAsset> AssetFor72FPS, AssetFor80FPS, AssetFor90FPS;

    static void Describe(TypeInfo<MultiPlatformAssistantSetAsset>& type);

    /// That of the running rate, or else another, which is logged. May be empty.
    Ref<AssistantSetAsset> AssetForCurrentDevice() const;
    Ref<AssistantSetAsset> AssetForRate(float fps) const;
};

}
