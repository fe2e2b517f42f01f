#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {
class CloningTool;
class HelpBubble;
}

namespace vessen::inline game {

/// Beside a PlatformContent: cancels a recording that begins in a full room.
class PlatformAssistantLimit final : public Component {
public:
    int MaxAssistantCount = 25;

    static void Describe(TypeInfo<PlatformAssistantLimit>& type);

private:
    void Awake() override;
    void OnDestroy() override { HideBubble(); }
    void RefuseWhenFull(CloningTool& tool);
    void HideBubble() const;

    Ref<HelpBubble> bubble;
};

}
