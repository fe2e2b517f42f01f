#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {

/// Data may give these by number. The engine has neither flat physics nor mouse picking, so it never raises theirs.
enum class EmitterGameEvent {
    None,
    ObjectStart,
    ObjectDestroy,
    TriggerEnter,
    TriggerExit,
    TriggerEnter2D,
    TriggerExit2D,
    CollisionEnter,
    CollisionExit,
    CollisionEnter2D,
    CollisionExit2D,
    ObjectEnable,
    ObjectDisable,
    MouseEnter,
    MouseExit,
    MouseDown,
    MouseUp
};
VESSEN_ENUM(EmitterGameEvent, None, ObjectStart, ObjectDestroy, TriggerEnter, TriggerExit, TriggerEnter2D,
            TriggerExit2D, CollisionEnter, CollisionExit, CollisionEnter2D, CollisionExit2D, ObjectEnable,
            ObjectDisable, MouseEnter, MouseExit, MouseDown, MouseUp);

/// Turns what happens to its object into game events, so that data can choose which of them make a sound.
class GameEventHandler : public Component {
public:
    /// When not empty, only a collider on or below an object with this tag counts for the trigger events.
    std::string CollisionTag;

    static void Describe(TypeInfo<GameEventHandler>& type);
    virtual void HandleGameEvent(EmitterGameEvent gameEvent) = 0;

protected:
    void Start() override { HandleGameEvent(EmitterGameEvent::ObjectStart); }
    void OnDestroy() override { HandleGameEvent(EmitterGameEvent::ObjectDestroy); }

private:
    void OnEnable() override { HandleGameEvent(EmitterGameEvent::ObjectEnable); }
    void OnDisable() override { HandleGameEvent(EmitterGameEvent::ObjectDisable); }
    void OnCollisionEnter(const Collision&) override { HandleGameEvent(EmitterGameEvent::CollisionEnter); }
    void OnCollisionExit(const Collision&) override { HandleGameEvent(EmitterGameEvent::CollisionExit); }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    bool Counts(const Collider& other) const;
};

}
