#pragma once

#include "engine/ui/Pointer.h"

namespace vessen::inline engine {

class EventSystem;

/// Turns some device into pointer events, when an event system asks.
class InputModule : public Component {
public:
    virtual void Process(EventSystem& system) = 0;

protected:
    /// A class that overrides one of these calls it too.
    void OnEnable() override;
    void OnDisable() override;
};

/// Runs the enabled input modules once a frame while it is the current one, and keeps the selection.
class EventSystem : public Component {
public:
    /// Of the enabled ones, the first enabled or the last made current. Empty when there is none.
    static Ref<EventSystem> Current();
    /// Ignores one that is not enabled.
    static void SetCurrent(Ref<EventSystem> system);

    /// One pass, for a subclass or a test that sets its own pace.
    void Process();

    Ref<GameObject> Selected() const { return selected; }
    /// Deselects the last, then selects the object if it or a parent handles that.
    void Select(Ref<GameObject> object);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Ref<GameObject> selected;
};

}
