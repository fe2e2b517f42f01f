/*
 * Holds a value or nothing in a private std::optional, and makes the caller choose what happens
 * when it is empty: an exception, an alternative or a false answer. Holding a null reference is
 * not the same as being empty: HasValue stays true for it, and NotNull or NullToOption is what
 * turns it into None. The Codec at the end passes the inner std::optional on, so an Option is
 * read, written and copied by way of that type.
 */
#pragma once

#include "engine/reflect/Codec.h"
#include "engine/system/Error.h"

#include <ranges>

namespace vessen::inline utilities {

namespace options {
// Class types need both a constructor from nullptr and a conversion to bool, which std::shared_ptr
// has. Numbers match neither case, so 0 is an ordinary value and not null.
template <class T>
concept Nullable = std::is_pointer_v<T> ||
    (std::is_class_v<T>&& std::is_constructible_v<T, std::nullptr_t>&& std::is_constructible_v<bool, T>);

/// A reference that was never set; one whose object was destroyed is not null.
template <class T>
bool IsNull(const T& value) {
    if constexpr (requires { value.WasSet(); })
        return !value.WasSet();
    else if constexpr (Nullable<T>)
        return !value;
    else
        return false;
}
}

/// A value that may be absent. Unlike std::optional it has no unchecked read: an empty one throws.
template <class T>
class Option {
public:
    Option() = default;
    Option(std::nullopt_t) {}
    // Implicit, so that a function returning an Option can simply return the value, as FirstOrNone
    // does.
    Option(T value) : held(std::move(value)) {}
    Option(std::optional<T> value) : held(std::move(value)) {}

    static Option None() { return {}; }
    static Option Some(T value) { return Option(std::move(value)); }

    bool HasValue() const { return held.has_value(); }
    explicit operator bool() const { return HasValue(); }

    // The reference points into this option and is good only as long as the option lives and keeps
    // its value.
    const T& Value() const {
        if (!held)
            throw Error("Called option.Value on empty option of type {}.", ShortTypeName(typeid(T)));
        return *held;
    }

    const T& ValueOrFailure(const std::string& failureMessage) const {
        if (!held)
            throw Error(failureMessage);
        return *held;
    }

    // The alternative is worked out by the caller even when it goes unused; the Else that takes a
    // factory avoids that.
    T ValueOr(T alternative) const { return held.value_or(std::move(alternative)); }
    Option Or(T alternative) const { return ValueOr(std::move(alternative)); }
    Option Else(const Option& alternative) const { return held ? *this : alternative; }
    /// The factory is called only when this is empty.
    template <std::invocable F>
    Option Else(const F& factory) const {
        return held ? *this : factory();
    }
    Option NotNull() const { return held && options::IsNull(*held) ? None() : *this; }

    /// NaN contains NaN.
    bool Contains(const T& value) const {
        if constexpr (std::is_floating_point_v<T>)
            return held && (*held == value || (std::isnan(*held) && std::isnan(value)));
        else
            return held && *held == value;
    }

    template <class F>
    bool Exists(const F& predicate) const {
        // The predicate is not called on an empty option, which gives false.
        return held && predicate(*held);
    }

    // Two empty options are equal, and an empty one differs from a full one on either side, even
    // from one holding null. Going through Contains makes two NaNs equal.
    bool operator==(const Option& other) const { return other.held ? Contains(*other.held) : !held; }

    std::string ToString() const {
        // Null has to be dealt with first, because the next case calls ToString through the
        // reference.
        if (!held || options::IsNull(*held))
            return held ? "Some(null)" : "None";
        if constexpr (requires { (*held)->ToString(); })
            return fmt::format("Some({})", (*held)->ToString());
        else if constexpr (requires { held->ToString(); })
            return fmt::format("Some({})", held->ToString());
        else
            return fmt::format("Some({})", *held);
    }

private:
    friend Codec<Option>;
    std::optional<T> held;
};

namespace Optional {

template <class T>
Option<T> Some(T value) {
    return Option<T>::Some(std::move(value));
}

template <class T>
Option<T> NullToOption(T reference) {
    // A null reference gives None, where Some would give a full option holding null.
    return Some(std::move(reference)).NotNull();
}

template <class Range, class F>
Option<std::ranges::range_value_t<Range>> FirstOrNone(const Range& range, const F& filter) {
    // Stops at the first match. An element that is itself null can match too, and then comes back
    // in a full option.
    for (const auto& element : range)
        if (filter(element))
            return element;
    return {};
}

template <class Range>
auto FirstOrNone(const Range& range) {
    return FirstOrNone(range, [](const auto&) { return true; });
}

}

}

namespace vessen::inline engine {

template <class T>
struct Codec<Option<T>> {
    // Works on held directly, which the friend declaration in Option allows.
    static void Read(Option<T>& target, const Value& value, Reader& reader) { ReadValue(target.held, value, reader); }
    static Value Write(const Option<T>& source, Writer& writer) { return WriteValue(source.held, writer); }
    static void Copy(const Option<T>& source, Option<T>& target, const Remap& remap) {
        CopyValue(source.held, target.held, remap);
    }
};

}
