#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// Turns the application's focus and pause into events that a scene can wire.
class HandleAppPause final : public Component {
public:
    Event<bool> InputFocusChanged;
    Event<> CancelInteractions;

    static void Describe(TypeInfo<HandleAppPause>& type);

private:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override { OnApplicationFocus(!paused); }
};

}
