/*
 * Turns failed checks into an exception or a log entry. Most checks here reduce their question to
 * a bool for detail::Check, which calls Fail when it is false. Fail is the one place that decides
 * between throwing and logging.
 */
#include "utilities/general/AssertMore.h"

#include "utilities/numbers/AmbitMath.h"
#include "utilities/numbers/NumUtils.h"

namespace vessen::inline utilities::AssertMore {

void Fail(const std::string& message, const OnFailure& onFailure) {
    const std::string text = onFailure.Message.empty() ? message : onFailure.Message + "\n" + message;
    // Without an exception, Fail returns after logging and the code behind the failed check runs
    // on.
    if (onFailure.ThrowException)
        throw AssertionError(text);
    Log::Write(LogLevel::Error, text);
}

void AreEqualApproximate(const Vector3& value, const Vector3& target, std::optional<float> tolerance,
                         const OnFailure& onFailure) {
    // Without a tolerance, Approximately compares axis by axis, and one axis out is enough to hand
    // the pair to AreEqual.
    if (tolerance)
        detail::Check(AmbitMath::AreEqualWithinTolerance(value, target, *tolerance), onFailure,
                      "Value [{}] should have been equal to expected value [{}], within tolerance [{}]", value, target,
                      tolerance);
    else if (!Approximately(value.x, target.x) || !Approximately(value.y, target.y) ||
             !Approximately(value.z, target.z))
        AreEqual(value, target, onFailure);
}

void IsTrue(bool condition, const OnFailure& onFailure) {
    detail::Check(condition, onFailure, "Value should be true, but was false.");
}

void IsFalse(bool condition, const OnFailure& onFailure) {
    detail::Check(!condition, onFailure, "Value should be false, but was true.");
}

void IsModuloEqualTo(int value, int target, int modulo, const OnFailure& onFailure) {
    // 7 and 12 modulo 5 both leave 2, so they pass.
    detail::Check(NumUtils::Mod(value, modulo) == NumUtils::Mod(target, modulo), onFailure,
                  "Value [{}] should be equal to [{}], modulo [{}].", value, target, modulo);
}

void IsDivisibleBy(int value, int denominator, const OnFailure& onFailure) {
    detail::Check(NumUtils::Mod(value, denominator) == 0, onFailure,
                  "Value [{}] should have been exactly divisible by [{}].", value, denominator);
}

void IsOfType(Object& value, const ClassInfo& type, bool allowChildTypes, const OnFailure& onFailure) {
    const ClassInfo& actual = value.Class();
    // The first test compares addresses, so it relies on there being one ClassInfo for a class.
    // Upcast is tried only when the classes differ and child types are allowed.
    detail::Check(&actual == &type || (allowChildTypes && actual.Upcast(InstanceOf(value), *type.Id)), onFailure,
                  "Value [{}] has type [{}]. It should be of type [{}].", value.ToString(), actual.Name, type.Name);
}

}
