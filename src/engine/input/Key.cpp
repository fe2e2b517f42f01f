/*
 * Derives the control path of a key from its place within a run of consecutive codes. Letters,
 * digits and function keys are computed; the other runs index arrays whose order must follow the
 * enumeration.
 */
#include "engine/input/Key.h"

#include <array>

namespace vessen::inline engine {

std::string KeyName(Key key) {
    constexpr std::array Typing{"enter", "escape", "backspace", "tab", "space", "minus", "equals"};
    constexpr std::array Arrows{"rightArrow", "leftArrow", "downArrow", "upArrow"};
    constexpr std::array Modifiers{"leftCtrl", "leftShift", "leftAlt"};
    const auto after = [key](Key first) { return static_cast<int>(key) - static_cast<int>(first); };

    if (key >= Key::A && key <= Key::Z)
        return {static_cast<char>('a' + after(Key::A))};
    // Digit0 comes last: Digit1 gives (0 + 1) % 10 = 1, and Digit0 gives (9 + 1) % 10 = 0.
    if (key >= Key::Digit1 && key <= Key::Digit0)
        return std::to_string((after(Key::Digit1) + 1) % 10);
    if (key >= Key::Enter && key <= Key::Equals)
        return Typing[after(Key::Enter)];
    if (key >= Key::F1 && key <= Key::F12)
        return "f" + std::to_string(after(Key::F1) + 1);
    if (key >= Key::RightArrow && key <= Key::UpArrow)
        return Arrows[after(Key::RightArrow)];
    if (key >= Key::LeftCtrl && key <= Key::LeftAlt)
        return Modifiers[after(Key::LeftCtrl)];
    // Reached for codes between the runs, such as 57, which lies after Equals (46) and before F1
    // (58).
    return {};
}

}
