/*
 * Binds listeners described in data to named methods and calls them with the event's value.
 * Reading resolves each entry to an object id, a method and an optional argument; copying rebuilds
 * these with remapped ids. Targets are looked up by id at each call, so a wire does not keep its
 * object alive.
 */
#include "engine/reflect/Event.h"

#include "engine/reflect/Guard.h"
#include "engine/system/Error.h"

namespace vessen::inline engine {

void detail::Wires::Read(const Value& value, Reader& reader, const FieldType* carried) {
    wires.clear();
    for (const Value& entry : value.AsList()) {
        for (const auto& [name, content] : entry.AsMap())
            if (name != "target" && name != "method" && name != "argument")
                throw ContentError("a listener has no field [{}]", name);

        Ref<Object> target;
        ReadValue(target, entry.At("target"), reader);
        const std::string& name = entry.At("method").AsText();
        // An empty target makes the arrow throw MissingObject, so no wire is stored without a
        // method lookup on a real object.
        Wire wire{target.Id(), target->Class().FindMethod(name), nullptr};
        if (!wire.Method)
            throw ContentError("[{}] has no method [{}]", target->ToString(), name);

        // A wire without its own argument passes on an untyped pointer to the event's value, so
        // the types must match exactly: a carried float cannot feed a method that takes a double.
        const FieldType* taken = wire.Method->Argument;
        if (const Value* argument = entry.Find("argument")) {
            if (!taken)
                throw ContentError("[{}] takes no argument", name);
            wire.Argument = wire.Method->NewArgument();
            reader.Read(*taken, wire.Argument.get(), *argument);
        } else if (taken && (!carried || carried->Id != taken->Id)) {
            throw ContentError("[{}] needs an [argument]", name);
        }
        wires.push_back(std::move(wire));
    }
}

void detail::Wires::CopyFrom(const Wires& source, const Remap& remap) {
    wires.clear();
    for (const Wire& original : source.wires) {
        Wire& wire = wires.emplace_back(Wire{remap(original.Target), original.Method, nullptr});
        if (original.Argument) {
            // Copied, not shared, because references inside the argument need remapping too.
            wire.Argument = wire.Method->NewArgument();
            wire.Method->Argument->Copy(original.Argument.get(), wire.Argument.get(), remap);
        }
    }
}

Value detail::Wires::Write(Writer& writer) const {
    Value::List entries;
    for (const Wire& wire : wires) {
        Value& entry = entries.emplace_back();
        entry.Set("target", writer.Refer(FindObject(wire.Target)));
        entry.Set("method", wire.Method->Name);
        if (wire.Argument)
            entry.Set("argument", writer.Write(*wire.Method->Argument, wire.Argument.get()));
    }
    return entries;
}

void detail::Wires::Call(const void* carried) const {
    // Wires to destroyed targets are skipped, and a method that throws does not stop the later
    // ones.
    for (const Wire& wire : wires)
        if (Object* target = FindObject(wire.Target))
            Guard(target, wire.Method->Name,
                  [&] { wire.Method->Call(*target, wire.Argument ? wire.Argument.get() : carried, nullptr); });
}

}
