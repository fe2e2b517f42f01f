/*
 * Turns a suspended routine into a Value and back. Save records the class name, the pause, the
 * fields and the awaited value, and calls itself for a nested routine, so a whole chain becomes
 * one tree. Load makes a new record of the named class, sets its pause, fills its fields and then
 * rebuilds what it awaits. The shape of the awaited value tells Load which kind to make, so
 * SaveAwaited and LoadAwaited must change together.
 */
#include "core/coroutines/EnumeratorState.h"

#include "core/coroutines/YieldMarkers.h"
#include "engine/system/Error.h"
#include "engine/system/Log.h"

namespace vessen::inline core {
namespace {

[[noreturn]] void Unsupported(std::string_view name) {
    throw Error("Enumerator [{}] is not a supported type in the Quenzo Coroutine runner.", name);
}

Value SaveAwaited(const Yield& awaited, Writer& writer) {
    if (const auto* nested = std::get_if<Routine>(&awaited))
        return EnumeratorState::Save(*nested, writer);
    if (const YieldMarker* marker = YieldMarker::In(awaited))
        return Value::Map{{"Marker", EnumName(marker->Meaning)}, {"Used", marker->Used}};
    // A custom instruction has no saved form, so the save is refused rather than the wait being
    // dropped silently.
    if (const auto* instruction = std::get_if<std::shared_ptr<YieldInstruction>>(&awaited))
        if (const YieldInstruction* custom = instruction->get())
            Unsupported(ShortTypeName(typeid(*custom)));
    return std::holds_alternative<WaitForFixedUpdate>(awaited) ? Value("WaitForFixedUpdate") : Value();
}

Yield LoadAwaited(const Value& saved, Reader& reader) {
    if (!saved.IsMap())
        return saved.IsNull() ? Yield() : WaitForFixedUpdate();
    const Value* kind = saved.Find("Marker");
    // A map without a Marker entry is a nested routine, as Save writes it.
    if (!kind)
        return EnumeratorState::Load(saved, reader);
    const auto marker = std::make_shared<YieldMarker>(FromValue<YieldMarker::Kind>(*kind));
    // Without this, a checkpoint marker that had already served could open a region again.
    marker->Used = saved.At("Used").AsBool();
    return marker;
}

void LoadVariable(BoundField field, const Value& variables, Reader& reader, std::string_view routine) {
    const Value* saved = variables.Find(field.Info->Name);
    // The field keeps the value that the new record gave it.
    if (!saved)
        return Log::Warning("(Coroutine.Load) No saved data for local variable [{}] in coroutine [{}]",
                            field.Info->Name, routine);
    try {
        reader.Read(*field.Info->Type, field.Address, *saved);
    } catch (const ContentError& error) {
        // Only a ContentError is forgiven, and the other fields still load. Other exceptions go on
        // to the caller.
        Log::Warning("The saved data for local variable [{}] has changed types, and cannot be restored:\n"
                     "Previous Type: [{}]\nNew Type: [{}\n\t in Coroutine [{}]",
                     saved->ToJson(), error.what(), ShortTypeName(field.Info->Type->Id), routine);
    }
}

int LoadPause(const SavableRoutine& routine, const Value& saved) {
    const int number = FromValue<int>(saved.At("NextState"));
    const Value& guid = saved.At("NextStateGuid");
    const std::string name = guid.IsText() ? guid.AsText() : "";
    // The guid goes before the number, since numbers may shift when the routine is edited. If a
    // pause saved as 2 is now 3, its guid still finds 3. The number serves only when the guid is
    // not found.
    const std::optional<int> named = routine.GetState(name);
    if (!named && number != RoutineBody::Ended)
        Log::Warning("There was no valid yield point found for the state guid [{}] in the Coroutine [{}].", name,
                     routine.Name());
    return named.value_or(number);
}

}

Value EnumeratorState::Save(const Routine& routine, Writer& writer) {
    const auto* body = dynamic_cast<const SavableRoutine*>(routine.Body().get());
    if (!body)
        Unsupported(routine ? routine->Name() : "null");
    const ClassInfo& type = ClassInfo::Registered(typeid(*body));
    const auto guid = body->GetGuid(body->state);
    // An ended routine has no pause to name, so a missing guid is an error only for the others.
    if (!guid && body->state != RoutineBody::Ended)
        Log::Error("No guid found for yield point [{}] in coroutine [{}].", body->state, type.Name);

    Value saved = Value::Map{
        {"EnumeratorType", type.Name}, {"NextState", body->state}, {"NextStateGuid", guid ? Value(*guid) : Value()}};
    // In the order that Load reads them, since a shared record is written where it first occurs.
    saved.Set("LocalVariables", type.WriteFields(dynamic_cast<const void*>(body), writer));
    saved.Set("Current", SaveAwaited(body->Current(), writer));
    return saved;
}

Routine EnumeratorState::Load(const Value& saved, Reader& reader) {
    const std::string& name = saved.At("EnumeratorType").AsText();
    const ClassInfo* type = ClassInfo::Find(name);
    const std::shared_ptr<void> instance = type && type->NewRecord ? type->NewRecord() : nullptr;
    // Fields are reached from the start of the whole record, but the base class may lie at another
    // address, so both pointers are kept. The result is null when the class is not a
    // SavableRoutine.
    auto* body =
        static_cast<SavableRoutine*>(instance ? type->Upcast(instance.get(), typeid(SavableRoutine)) : nullptr);
    if (!body) {
        Log::Error("Couldn't find saved enumerator type. Was it renamed? See coroutine: [{}]", name);
        return {};
    }
    body->state = LoadPause(*body, saved);
    type->ForEachField(instance.get(),
                       [&](BoundField field) { LoadVariable(field, saved.At("LocalVariables"), reader, name); });
    body->current = LoadAwaited(saved.At("Current"), reader);
    // Shares ownership with the record while pointing at its base, so the record is freed as the
    // type it was made as.
    return Routine(std::shared_ptr<RoutineBody>(instance, body));
}

}
