#pragma once

#include "engine/reflect/Codec.h"

#include <bit>

namespace vessen::inline engine {

template <class T>
class TypeInfo;

template <class T>
const ClassInfo& ClassOf();

namespace detail {
struct CallbackProbe;
template <class T>
uint8_t CallbacksOf();

template <class Method>
struct MethodTraits;

template <class R, class C, bool NoThrow, class... Args>
struct MethodTraits<R (C::*)(Args...) noexcept(NoThrow)> {
    static_assert(sizeof...(Args) <= 1, "data can pass one argument at most");
    using Result = std::decay_t<R>;
    using Argument = std::decay_t<std::tuple_element_t<0, std::tuple<Args..., void>>>;
};

template <class R, class C, bool NoThrow, class... Args>
struct MethodTraits<R (C::*)(Args...) const noexcept(NoThrow)> : MethodTraits<R (C::*)(Args...)> {};

template <class T>
const FieldType* TypeOrNone() {
    if constexpr (requires { sizeof(Codec<T>); })
        return &TypeOf<T>();
    else
        return nullptr;
}

/// The class whose Describe this is.
template <class T>
T* DescribedBy(void (*)(TypeInfo<T>&));

std::shared_ptr<void> ReadSharedRecord(const ClassInfo& declared, const Value& value, Reader& reader);
Value WriteSharedRecord(const ClassInfo& declared, const std::type_info& actual, const void* record, Writer& writer);
}

/// Handed to a class's `static void Describe(TypeInfo<T>&)`, its one declaration for loading, copying, wiring and
/// saving. A class without a Describe of its own extends the base whose Describe it inherits.
template <class T>
class TypeInfo {
public:
    explicit TypeInfo(ClassInfo& info) : info(info) {}

    /// Takes over a base's fields, methods and order. Not needed for Component or Asset themselves.
    template <class Base>
    TypeInfo& Extends() {
        info.Base = &ClassOf<Base>();
        info.ToBase = [](void* instance) -> void* { return static_cast<Base*>(static_cast<T*>(instance)); };
        return *this;
    }

    template <class M, class Owner>
    TypeInfo& Field(std::string_view name, M Owner::*member) {
        // A pointer to a data member is its offset; so one set of functions serves every field of a type.
        info.Fields.push_back({name, &TypeOf<M>(), std::bit_cast<ptrdiff_t>(static_cast<M T::*>(member))});
        return *this;
    }

    /// Lets data call a method of no argument or one.
    template <class Pointer>
    TypeInfo& Method(std::string_view name, Pointer method) {
        using Argument = typename detail::MethodTraits<Pointer>::Argument;
        using Result = typename detail::MethodTraits<Pointer>::Result;
        const auto call = [method](Object& target, [[maybe_unused]] const void* argument,
                                   [[maybe_unused]] void* result) {
            const auto invoke = [&] {
                if constexpr (std::is_void_v<Argument>)
                    return (static_cast<T&>(target).*method)();
                else
                    return (static_cast<T&>(target).*method)(*static_cast<const Argument*>(argument));
            };
            if constexpr (std::is_void_v<Result>)
                invoke();
            else if (Result value = invoke(); result)
                *static_cast<Result*>(result) = std::move(value);
        };
        info.Methods.push_back({name, nullptr, detail::TypeOrNone<Result>(), call, nullptr});
        if constexpr (!std::is_void_v<Argument>) {
            info.Methods.back().Argument = &TypeOf<Argument>();
            info.Methods.back().NewArgument = []() -> std::shared_ptr<void> { return std::make_shared<Argument>(); };
        }
        return *this;
    }

    /// Components of a lower order wake and step first.
    TypeInfo& ExecutionOrder(int order) {
        info.DeclaredOrder = order;
        return *this;
    }

    template <class Other>
    TypeInfo& ExecuteAfter() {
        info.OrderRules.push_back({&ClassOf<Other>, OrderGap});
        return *this;
    }

    template <class Other>
    TypeInfo& ExecuteBefore() {
        info.OrderRules.push_back({&ClassOf<Other>, -OrderGap});
        return *this;
    }

private:
    static constexpr int OrderGap = 100;

    ClassInfo& info;
};

template <class T>
concept Described = requires {
    detail::DescribedBy(&T::Describe);
};

template <class T>
const ClassInfo& ClassOf() {
    static ClassInfo result = [] {
        ClassInfo info;
        info.Name = ShortTypeName(typeid(T));
        info.Id = &typeid(T);
        if constexpr (std::is_default_constructible_v<T> && std::is_base_of_v<Object, T>)
            info.NewObject = [] { return std::unique_ptr<Object>(new T); };
        else if constexpr (std::is_default_constructible_v<T>)
            info.NewRecord = [] {
                return std::shared_ptr<void>(new T,
                                             [](void* record) { std::default_delete<T>()(static_cast<T*>(record)); });
            };

        TypeInfo<T> type(info);
        if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
            type.template Extends<Component>();
            info.Callbacks = detail::CallbacksOf<T>();
        }
        if constexpr (requires { T::Describe(type); })
            T::Describe(type);
        else if constexpr (Described<T>)
            type.template Extends<std::remove_pointer_t<decltype(detail::DescribedBy(&T::Describe))>>();
        return info;
    }();
    return result;
}

/// A record: an object of its declared fields.
template <Described T>
requires(!std::is_base_of_v<Object, T>) struct Codec<T> {
    static void Read(T& target, const Value& value, Reader& reader) { ClassOf<T>().ReadFields(&target, value, reader); }
    static Value Write(const T& source, Writer& writer) { return ClassOf<T>().WriteFields(&source, writer); }
    static void Copy(const T& source, T& target, const Remap& remap) {
        ClassOf<T>().CopyFields(&source, &target, remap);
    }
};

/// A record that may be of a derived class, which "$type" then names among the registered ones. Copies share it.
template <Described T>
struct Codec<std::shared_ptr<T>> {
    using Record = std::remove_const_t<T>;

    static void Read(std::shared_ptr<T>& target, const Value& value, Reader& reader) {
        target = value.IsNull()
                     ? nullptr
                     : std::static_pointer_cast<T>(detail::ReadSharedRecord(ClassOf<Record>(), value, reader));
    }
    static Value Write(const std::shared_ptr<T>& source, Writer& writer) {
        const T* record = source.get();
        if (!record)
            return {};
        if constexpr (std::is_polymorphic_v<T>)
            return detail::WriteSharedRecord(ClassOf<Record>(), typeid(*record), dynamic_cast<const void*>(record),
                                             writer);
        else
            return ClassOf<Record>().WriteFields(record, writer);
    }
};

}

#define VESSEN_JOIN_EXPANDED(a, b) a##b
#define VESSEN_JOIN(a, b) VESSEN_JOIN_EXPANDED(a, b)

/// Makes a class known to data under a name of your choice. Write it once, in the class's .cpp file.
#define VESSEN_REGISTER_AS(T, name)                                                                                    \
    [[maybe_unused]] static const bool VESSEN_JOIN(registered, __COUNTER__) =                                          \
        ::vessen::ClassInfo::Register(&::vessen::ClassOf<T>, name)

/// Every component and asset class needs this, and every record that "$type" may name.
#define VESSEN_REGISTER(T) VESSEN_REGISTER_AS(T, "")
