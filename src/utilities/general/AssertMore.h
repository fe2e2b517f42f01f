/*
 * Tests a condition and, when it does not hold, builds a text from the values and hands it to
 * Fail, which throws or logs as OnFailure says. Checks on single values go through detail::Check
 * and checks on size through detail::CheckLength, while ElementsAreEqualUnordered calls Fail
 * itself. Display makes the text for one value and Listed for a range. A check that only logs
 * returns to its caller, so the code after it cannot count on the condition.
 */
#pragma once

#include "engine/system/Error.h"
#include "utilities/general/OrderedSet.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline utilities {

// A type of its own, so that failed checks can be caught apart from other errors. Inherited
// constructors keep the access they have in Error, although the using line stands in a private
// section.
class AssertionError : public Error {
    using Error::Error;
};

/// Checks whose failure text shows the values involved.
namespace AssertMore {

/// What to do about a failure. A text alone will do: `IsTrue(ready, "Not ready.")`.
struct OnFailure {
    /// Goes on a line before the check's own text.
    std::string Message;
    /// Otherwise it is only logged.
    bool ThrowException = true;

    // Not explicit, so that a std::string or {} can be passed where an OnFailure is expected.
    OnFailure(std::string message = {}, bool throwException = true)
        : Message(std::move(message)), ThrowException(throwException) {}
    // Needed for literals: going by way of std::string would take two user-defined conversions,
    // and the language applies only one implicitly.
    OnFailure(const char* message) : Message(message) {}
};

void Fail(const std::string& message, const OnFailure& onFailure = {});

// The order of the cases matters. References to objects come first and show as a path, even where
// they would also fit a later case. Optionals are unwrapped by calling Display again, so one
// holding 5 reads "5" and an empty one "null". What is left goes to fmt, and a type it cannot
// format does not compile.
template <class T>
std::string Display(const T& value) {
    if constexpr (std::is_convertible_v<T, Ref<Object>>)
        return AmbitUtils::GetPathString(value);
    else if constexpr (requires { value.has_value(); })
        return value ? Display(*value) : "null";
    else if constexpr (requires { value.ToString(); })
        return value.ToString();
    else if constexpr (std::is_enum_v<T>)
        return EnumName(value);
    else
        return fmt::format("{}", value);
}

namespace detail {
/// Each {} of the text takes the Display of a value.
template <class... Values>
void Check(bool passes, const OnFailure& onFailure, std::string_view text, const Values&... values) {
    // Display and the formatting run only on failure, so a check that passes builds no text here.
    // The text is not a compile-time constant, hence fmt::runtime; with more {} than values, fmt
    // would throw its own error at the moment of failure.
    if (!passes)
        Fail(fmt::format(fmt::runtime(text), Display(values)...), onFailure);
}

// Puts one element on each line between the brackets; an empty range gives the two brackets alone,
// on two lines.
template <class Range>
std::string Listed(const Range& range) {
    std::string text = "[\n";
    for (const auto& element : range)
        text += Display(element) + "\n";
    return text + "]";
}

// The demand is a verb phrase that has to fit between "should" and "length". For 3 elements and a
// limit of 2, IsShorterOrEqual reads "Enumerable with length [3] should be shorter than or equal
// to length [2]."
template <class Range>
void CheckLength(bool passes, const Range& value, std::string_view demand, size_t length, const OnFailure& onFailure) {
    if (!passes)
        Fail(fmt::format("Enumerable with length [{}] should {} length [{}].\nActual values: {}", value.size(), demand,
                         length, Listed(value)),
             onFailure);
}
}

/// Objects are equal when they are the same one.
template <class T>
void AreEqual(const T& value, const T& target, const OnFailure& onFailure = {}) {
    detail::Check(value == target, onFailure, "Value [{}] should have been equal to expected value [{}]", value,
                  target);
}

void AreEqualApproximate(const Vector3& value, const Vector3& target, std::optional<float> tolerance = {},
                         const OnFailure& onFailure = {});
void IsTrue(bool condition, const OnFailure& onFailure = {});
void IsFalse(bool condition, const OnFailure& onFailure = {});
void IsModuloEqualTo(int value, int target, int modulo, const OnFailure& onFailure = {});
void IsDivisibleBy(int value, int denominator, const OnFailure& onFailure = {});
void IsOfType(Object& value, const ClassInfo& type, bool allowChildTypes = false, const OnFailure& onFailure = {});

template <class T>
void IsNotNull(const T& value, const OnFailure& onFailure = {}) {
    // The cast also accepts types whose conversion to bool is explicit, such as smart pointers.
    detail::Check(static_cast<bool>(value), onFailure, "Value should be non-null.");
}

template <class T>
void IsNull(const T& value, const OnFailure& onFailure = {}) {
    detail::Check(!value, onFailure, "Value [{}] should be null.", value);
}

// With floating-point values, a NaN on either side fails this check and the three after it, since
// ordered comparisons with NaN are false.
template <class T>
void IsGreaterThan(const T& value, const T& target, const OnFailure& onFailure = {}) {
    detail::Check(value > target, onFailure, "Value [{}] should be greater than [{}].", value, target);
}

template <class T>
void IsGreaterOrEqual(const T& value, const T& target, const OnFailure& onFailure = {}) {
    detail::Check(value >= target, onFailure, "Value [{}] should be greater than or equal to [{}].", value, target);
}

template <class T>
void IsLessThan(const T& value, const T& target, const OnFailure& onFailure = {}) {
    detail::Check(value < target, onFailure, "Value [{}] should be less than [{}].", value, target);
}

template <class T>
void IsLessThanOrEqual(const T& value, const T& target, const OnFailure& onFailure = {}) {
    detail::Check(value <= target, onFailure, "Value [{}] should be less than or equal to [{}].", value, target);
}

template <class T>
void IsInRangeInclusive(const T& value, const T& min, const T& max, const OnFailure& onFailure = {}) {
    // Both ends pass; with min above max, no ordinary number does.
    detail::Check(value >= min && value <= max, onFailure, "Value [{}] should be in range [{}, {}] (inclusive).", value,
                  min, max);
}

template <class Range>
void IsShorterThan(const Range& value, size_t length, const OnFailure& onFailure = {}) {
    detail::CheckLength(value.size() < length, value, "be shorter than", length, onFailure);
}

template <class Range>
void IsShorterOrEqual(const Range& value, size_t length, const OnFailure& onFailure = {}) {
    detail::CheckLength(value.size() <= length, value, "be shorter than or equal to", length, onFailure);
}

template <class Range>
void IsLongerThan(const Range& value, size_t length, const OnFailure& onFailure = {}) {
    detail::CheckLength(value.size() > length, value, "be longer than", length, onFailure);
}

template <class Range>
void IsLongerOrEqual(const Range& value, size_t length, const OnFailure& onFailure = {}) {
    detail::CheckLength(value.size() >= length, value, "be longer than or equal to", length, onFailure);
}

template <class Range>
void IsLength(const Range& value, size_t length, const OnFailure& onFailure = {}) {
    detail::CheckLength(value.size() == length, value, "have exactly", length, onFailure);
}

/// Repeated elements count once.
template <class T>
void ElementsAreEqualUnordered(const std::vector<T>& value, const std::vector<T>& target,
                               const OnFailure& onFailure = {}) {
    // Both start full and lose what they share. For value [1, 1, 2] and target [2, 3], only 2 is
    // struck from both, which leaves 1 as extra and 3 as missing. A repeat of a shared element
    // finds it gone from missing already and changes nothing.
    OrderedSet<T> extra(value), missing(target);
    for (const T& element : value)
        if (missing.Remove(element))
            extra.Remove(element);
    if (extra.Count() + missing.Count() == 0)
        return;
    using detail::Listed;
    Fail(fmt::format("Enumerable [{0}] should have had all values in target set [{0}].\nExpected: {1}\nActual: {2}\n\n"
                     "Value has extra elements: {3}\nValue is missing elements: {4}",
                     "List<" + ShortTypeName(typeid(T)) + ">", Listed(target), Listed(value), Listed(extra),
                     Listed(missing)),
         onFailure);
}

}

}
