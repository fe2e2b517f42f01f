/*
 * Keeps the registry of described classes and uses their descriptions to find, read, write and
 * copy fields. Register only queues a describe function; the first lookup runs the queue and fills
 * the maps by name and by type. The field functions walk the chain of bases, converting the
 * instance pointer at each step, because offsets count from the class that declares the field.
 */
#include "engine/reflect/ClassInfo.h"

#include "engine/system/Error.h"

#include <algorithm>
#include <cxxabi.h>
#include <map>
#include <typeindex>
#include <utility>

namespace vessen::inline engine {
namespace {

/// Registration happens before main, when describing a class would be too early; that waits for the first question.
class Registry {
public:
    std::vector<std::pair<const ClassInfo& (*)(), std::string_view>> Waiting;
    // The transparent comparison lets Find search by string_view without building a string.
    std::map<std::string, const ClassInfo*, std::less<>> ByName;
    std::unordered_map<std::type_index, const ClassInfo*> ByType;

    static Registry& Unsettled() {
        static Registry registry;
        return registry;
    }

    static Registry& Settled() {
        Registry& registry = Unsettled();
        // The queue is emptied before any class is described, so a describe function that asks the
        // registry itself does not start the same work again.
        for (const auto& [describe, name] : std::exchange(registry.Waiting, {})) {
            auto& info = const_cast<ClassInfo&>(describe());
            // The registered name has to replace the described one before it becomes the key.
            if (!name.empty())
                info.Name = name;
            registry.ByType[*info.Id] = &info;
            if (!registry.ByName.emplace(info.Name, &info).second)
                throw Error("Two classes are registered as [{}].", info.Name);
        }
        return registry;
    }
};

}

// Describes nothing yet. The name is kept as a view until the registry settles, so its text must
// live that long.
bool ClassInfo::Register(const ClassInfo& (*describe)(), std::string_view name) {
    Registry::Unsettled().Waiting.emplace_back(describe, name);
    return true;
}

const ClassInfo* ClassInfo::Find(std::string_view name) {
    const auto& byName = Registry::Settled().ByName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

const ClassInfo& ClassInfo::Registered(const std::type_info& type) {
    const auto& byType = Registry::Settled().ByType;
    const auto found = byType.find(type);
    if (found == byType.end())
        throw Error("The class [{}] lacks its VESSEN_REGISTER.", ShortTypeName(type));
    return *found->second;
}

std::vector<const ClassInfo*> ClassInfo::AllRegistered() {
    std::vector<const ClassInfo*> all;
    for (const auto& [name, info] : Registry::Settled().ByName)
        all.push_back(info);
    return all;
}

int ClassInfo::Order() const {
    if (order)
        return *order;
    // The flag is still set if a rule or base leads back here before an order is stored, which
    // reveals a cycle instead of recursing without end.
    if (std::exchange(findingOrder, true))
        throw Error("The declared order of [{}] depends on itself.", Name);

    int earliest = INT32_MIN, latest = INT32_MAX;
    for (const OrderRule& rule : OrderRules) {
        // Being 10 after a class at 100 gives an earliest of 110, so a wanted 0 becomes 110. A
        // distance of zero or less sets a latest instead.
        const int bound = rule.Other().Order() + rule.Distance;
        if (rule.Distance > 0)
            earliest = std::max(earliest, bound);
        else
            latest = std::min(latest, bound);
    }
    const int wanted = DeclaredOrder ? *DeclaredOrder : Base ? Base->Order() : 0;
    // Between two classes that are closer than the rules ask, the middle still keeps the sequence.
    order = earliest > latest ? (earliest + latest) / 2 : std::clamp(wanted, earliest, latest);
    return *order;
}

// A base may lie at another address inside the instance, so the pointer is converted at each level
// and not merely recast.
void* ClassInfo::Upcast(void* instance, const std::type_info& to) const {
    if (*Id == to)
        return instance;
    return Base ? Base->Upcast(ToBase(instance), to) : nullptr;
}

// A class's own fields are searched first, so they hide a base's field of the same name.
std::optional<BoundField> ClassInfo::FindField(void* instance, std::string_view name) const {
    for (const FieldInfo& field : Fields)
        if (field.Name == name)
            return BoundField{&field, static_cast<char*>(instance) + field.Offset};
    return Base ? Base->FindField(ToBase(instance), name) : std::nullopt;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
    for (const MethodInfo& method : Methods)
        if (method.Name == name)
            return &method;
    return Base ? Base->FindMethod(name) : nullptr;
}

void ClassInfo::ForEachField(void* instance, const std::function<void(BoundField)>& visit) const {
    if (Base)
        Base->ForEachField(ToBase(instance), visit);
    for (const FieldInfo& field : Fields)
        visit({&field, static_cast<char*>(instance) + field.Offset});
}

void ClassInfo::ReadFields(void* instance, const Value& members, Reader& reader) const {
    for (const auto& [name, content] : members.AsMap()) {
        const std::optional<BoundField> field = FindField(instance, name);
        // Names with a leading '$' are headers such as "$type" and pass even a strict reader.
        if (!field && reader.RefusesUnknownFields && !name.starts_with('$'))
            throw ContentError("[{}] has no field [{}]", Name, name);
        try {
            if (field)
                reader.Read(*field->Info->Type, field->Address, content);
        } catch (const Error& error) {
            // Each level puts its field in front, so a nested failure reads as a path from the
            // outermost field inwards.
            throw ContentError("field [{}]: {}", name, error.what());
        }
    }
}

Value ClassInfo::WriteFields(const void* instance, Writer& writer) const {
    Value::Map members;
    // The cast only satisfies ForEachField; the writer takes the address as const.
    ForEachField(const_cast<void*>(instance), [&](BoundField field) {
        members.push_back({std::string(field.Info->Name), writer.Write(*field.Info->Type, field.Address)});
    });
    return members;
}

// Both pointers must be to exactly this class, as the same offsets are applied to each.
void ClassInfo::CopyFields(const void* source, void* target, const Remap& remap) const {
    if (Base)
        Base->CopyFields(ToBase(const_cast<void*>(source)), ToBase(target), remap);
    for (const FieldInfo& field : Fields)
        field.Type->Copy(static_cast<const char*>(source) + field.Offset, static_cast<char*>(target) + field.Offset,
                         remap);
}

std::string ShortTypeName(const std::type_info& type) {
    // The demangler allocates with malloc, hence free. If it fails, the raw name is used.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    std::string name;
    size_t word = 0;
    for (std::string_view rest = demangled ? demangled.get() : type.name(); !rest.empty(); rest.remove_prefix(1)) {
        if (rest.starts_with("::")) {
            // Skips the first colon; the loop's own step skips the second.
            rest.remove_prefix(1);
            // Classes begin with a capital; namespaces do not.
            if (std::isupper(static_cast<unsigned char>(name[word])))
                name += '.';
            else
                name.resize(word);
            word = name.size();
        } else if (rest != "*") {
            name += rest.front();
            // Each template argument starts a new word, so its namespaces are dropped without
            // touching the text before it.
            if (rest.front() == '<' || rest.front() == ',')
                word = name.size();
        }
    }
    return name;
}

}
