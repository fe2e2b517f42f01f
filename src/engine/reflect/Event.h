#pragma once

#include "engine/reflect/Signal.h"
#include "engine/reflect/TypeInfo.h"

namespace vessen::inline engine {

namespace detail {
/// The listeners that data gave an event.
class Wires {
public:
    void Read(const Value& value, Reader& reader, const FieldType* carried);
    void CopyFrom(const Wires& source, const Remap& remap);
    Value Write(Writer& writer) const;
    void Call(const void* carried) const;

private:
    struct Wire {
        ObjectId Target;
        const MethodInfo* Method;
        std::shared_ptr<void> Argument;  ///< null: the event's own value
    };

    std::vector<Wire> wires;
};
}

/// A Signal that is also a field, so that a scene can wire it to methods that a Describe names:
///     "OnPulled": [{"target": "../Door:Door", "method": "SetOpen", "argument": true}]
/// Without an "argument", a method that takes one gets the event's value. Wires run before subscribers.
template <class T = Unit>
class Event : public Signal<T> {
public:
    void Emit(const T& value) {
        wires.Call(&value);
        Signal<T>::Emit(value);
    }
    void Emit() requires std::is_same_v<T, Unit> { Emit(Unit()); }

private:
    friend Codec<Event>;
    detail::Wires wires;
};

template <class T>
struct Codec<Event<T>> {
    static void Read(Event<T>& target, const Value& value, Reader& reader) {
        target.wires.Read(value, reader, detail::TypeOrNone<T>());
    }
    static Value Write(const Event<T>& source, Writer& writer) { return source.wires.Write(writer); }
    static void Copy(const Event<T>& source, Event<T>& target, const Remap& remap) {
        target.wires.CopyFrom(source.wires, remap);
    }
};

}
