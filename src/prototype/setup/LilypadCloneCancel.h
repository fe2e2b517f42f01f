#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {
class CloningTool;
}

namespace vessen::inline prototype {

/// A clone cannot be started while a hand holds a lily pad: the recording is cancelled, with a card that says why.
class LilypadCloneCancel final : public Component {
public:
    static constexpr std::string_view Warning = "First let go of the lilypad, then start a clone.";

    static void Describe(TypeInfo<LilypadCloneCancel>& type);

private:
    void Awake() override;
    void OnRecordingStarted(const Ref<CloningTool>& tool);
};

}
