/*
 * Turns authored keys into a sorted list and samples it at a time. The constructor splits the axis
 * from the address and converts each value to numbers where it can, keeping the authored value
 * beside them. KeyAt finds the key in force, for values that jump, and NumbersAt blends from there
 * to the next.
 */
#include "engine/animation/Track.h"

#include "engine/animation/AnimationClock.h"
#include "engine/reflect/Codec.h"
#include "engine/system/Error.h"

namespace vessen::inline engine {

namespace {

/// "#RRGGBB", or a glow: ["#RRGGBB", times as bright].
std::optional<Color> ColorOf(const Value& value) {
    if (value.IsText())
        return Color::FromHex(value.AsText());
    if (!value.IsList() || value.AsList().size() != 2 || !value.AsList()[0].IsText())
        return {};
    const std::optional<Color> color = ColorOf(value.AsList()[0]);
    constexpr float Gamma = 2.2f;
    // The brightness is applied to a gamma-encoded colour, hence the root: twice as bright
    // multiplies the channels by about 1.37. Alpha is kept.
    return color ? (*color * std::pow(value.AsList()[1].AsFloat(), 1.0f / Gamma)).WithAlpha(color->a) : color;
}

std::optional<Vector4> NumbersOf(const Value& value) {
    if (value.IsBool())
        return Vector4(value.AsBool() ? 1.0f : 0.0f);
    if (value.IsNumber())
        return Vector4(value.AsFloat());
    if (const std::optional<Color> color = ColorOf(value))
        return Vector4(color->r, color->g, color->b, color->a);
    if (!value.IsList() || value.AsList().size() > 4 || !std::ranges::all_of(value.AsList(), &Value::IsNumber))
        return {};
    // Missing entries keep these defaults, so [1, 2, 3] becomes (1, 2, 3, 1).
    Vector4 numbers(0, 0, 0, 1);
    for (int axis = 0; const Value& number : value.AsList())
        numbers[axis++] = number.AsFloat();
    return numbers;
}

Track::Key MakeKey(float time, const Value& value, Ease ease) {
    const std::optional<Vector4> numbers = NumbersOf(value);
    // A value without numbers, such as plain text, gets an empty vector and is told apart by
    // IsNumeric.
    return {time, value, numbers.value_or(Vector4()), numbers.has_value(), ColorOf(value).has_value(), ease};
}

}

Track::Track(std::string_view address, const Value& keys, Ease defaultEase) {
    constexpr std::string_view AxisNames = "xyzwrgba";
    if (address.size() > 2 && address[address.size() - 2] == '.' && AxisNames.find(address.back()) != address.npos) {
        // Both sets of names share the indices 0 to 3: "g" is found at 5 and gives 1, like "y".
        // "Door.position.y" leaves "Door.position" with axis 1.
        Axis = static_cast<int>(AxisNames.find(address.back()) % 4);
        address.remove_suffix(2);
    }
    Address = address;

    // A list without lists in it, such as [1, 2, 3], is one constant value. So is an empty list,
    // which keeps Keys from being empty.
    if (!keys.IsList() || std::ranges::none_of(keys.AsList(), &Value::IsList)) {
        Keys.push_back(MakeKey(0.0f, keys, defaultEase));
        return;
    }
    for (const Value& key : keys.AsList()) {
        const Value::List& parts = key.AsList();
        if (parts.size() < 2 || parts.size() > 3)
            throw ContentError("a key is [time, value] or [time, value, ease], not {}", key.ToJson());
        // Equal times are allowed and make a jump, since KeyAt takes the last of them. The first
        // key may not lie before 0.
        if (parts[0].AsFloat() < (Keys.empty() ? 0.0f : Keys.back().Time))
            throw ContentError("the key {} is out of order", key.ToJson());
        Keys.push_back(
            MakeKey(parts[0].AsFloat(), parts[1], parts.size() == 3 ? FromValue<Ease>(parts[2]) : defaultEase));
    }
}

const Track::Key& Track::KeyAt(float time) const {
    // Finds the first key after the time and steps back one: with keys at 0, 1 and 2, a time of 1
    // finds the last and returns the middle one. The tolerance lets a time just short of a key
    // count as having reached it.
    const auto next =
        std::ranges::upper_bound(Keys, time + TimeTolerance, {}, [](const Key& key) -> double { return key.Time; });
    return next == Keys.begin() ? *next : *(next - 1);
}

Vector4 Track::NumbersAt(float time) const {
    const Key& from = KeyAt(time);
    if (&from == &Keys.back())
        return from.Numbers;
    const Key& to = *(&from + 1);
    // The ease belongs to the key being approached. From 0 at 1 second to 10 at 3 seconds, linear,
    // a time of 2 gives 5. The blend is unclamped so that back and elastic eases can overshoot.
    return LerpUnclamped(from.Numbers, to.Numbers, Eased(to.Easing, InverseLerp(from.Time, to.Time, time)));
}

}
