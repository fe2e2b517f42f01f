/*
 * Calls an object's method by its registered name, so that a callback can be saved as a target and
 * a text. The name is looked up at every call.
 */
#include "core/coroutines/SavableFunction.h"

#include "engine/system/Error.h"
#include "engine/system/Log.h"

namespace vessen::inline core {

void BoundMethod::Describe(TypeInfo<BoundMethod>& type) {
    type.Field("Target", &BoundMethod::Target).Field("Method", &BoundMethod::Method);
}

void BoundMethod::Call(const FieldType& resultType, void* result) const {
    const MethodInfo* method = Target->Class().FindMethod(Method);
    // The result type must match exactly, because the method writes straight into the caller's
    // storage: an int method cannot serve a float.
    if (!method || method->Argument || !method->Result || method->Result->Id != resultType.Id)
        throw Error("[{}] declares no method [{}] that gives a [{}].", Target->ToString(), Method,
                    ShortTypeName(resultType.Id));
    method->Call(*Target, nullptr, result);
}

Value BoundMethod::RefuseLambda(const std::type_info& lambda) {
    const std::string name = ShortTypeName(lambda);
    Log::Error("Serializing a lambda function is not allowed! Lambda name: [{}] Parent: [{}]", name,
               name.substr(0, name.find('.')));
    // The null written here reads back as an empty function.
    return {};
}

}
