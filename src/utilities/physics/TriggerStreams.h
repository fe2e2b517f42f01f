#pragma once

#include "engine/physics/Collider.h"

namespace vessen::inline utilities {

/// An object's trigger events as streams, for a listener that lives on another object.
class TriggerStreams final : public Component {
public:
    Signal<Ref<Collider>> OnEnter, OnExit;

    /// Added to the trigger's object on first use.
    static TriggerStreams& Of(const Collider& trigger);

private:
    void OnTriggerEnter(Collider& other) override { OnEnter.Emit(other); }
    void OnTriggerExit(Collider& other) override { OnExit.Emit(other); }
};

}
