#pragma once

#include <cstdint>
#include <string>

namespace vessen::inline engine {

/// Keys by their place on a US keyboard, numbered as USB numbers them.
// clang-format off
enum class Key : uint8_t {
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Enter, Escape, Backspace, Tab, Space, Minus, Equals,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightArrow = 79, LeftArrow, DownArrow, UpArrow,
    LeftCtrl = 224, LeftShift, LeftAlt
};
// clang-format on

inline constexpr size_t KeyCodeCount = 256;

/// Its control's path: "a", "1", "space". Empty for a code that the enumeration lacks.
std::string KeyName(Key key);

}
