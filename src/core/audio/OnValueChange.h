#pragma once

#include <functional>
#include <utility>

namespace vessen::inline core {

/// Fires when a watched condition turns one way. It starts out taking the condition for false.
class OnValueChange {
public:
    enum class DetectStyle { BecomesTrue, BecomesFalse };

    OnValueChange(std::function<bool()> watchValue, std::function<void()> fire, DetectStyle style)
        : style(style), fire(std::move(fire)), watchValue(std::move(watchValue)) {}

    /// For its owner to call once in every fixed step.
    void FixedUpdate() {
        const bool value = watchValue();
        if (value != previousValue && value == (style == DetectStyle::BecomesTrue))
            fire();
        previousValue = value;
    }

private:
    DetectStyle style;
    std::function<void()> fire;
    std::function<bool()> watchValue;
    bool previousValue = false;
};

}
