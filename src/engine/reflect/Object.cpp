/*
 * Keeps the process-wide table through which ids find living objects. Construction takes a slot
 * and pairs its index with the slot's generation; retiring empties the slot and raises the
 * generation, so old ids stop matching. Cast offsets are remembered per class, not per object.
 */
#include "engine/reflect/Object.h"

#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Ref.h"
#include "engine/system/Error.h"

#include <algorithm>

namespace vessen::inline engine {
namespace {

// Stands in as the table until the first object exists, so looking up the zero id gives null even
// then.
constinit detail::ObjectSlot noObject;

struct ObjectTable {
    // Slot 0 never enters Free. The first object gets index 1, generation 1; once it is retired,
    // the next to use that slot gets generation 2.
    std::vector<detail::ObjectSlot> Slots{noObject};
    std::vector<uint32_t> Free;
    uint64_t LastSerial = 0;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}

constinit detail::ObjectSlot* detail::objectSlots = &noObject;

size_t detail::NextCastKey() {
    static size_t next = 0;
    return next++;
}

void detail::ThrowMissingObject(const std::type_info& pointerType, bool destroyed) {
    throw MissingObject("Used a reference to a [{}] that {}.", ShortTypeName(pointerType),
                        destroyed ? "has been destroyed" : "is empty");
}

Object::Object() : serial(++Table().LastSerial) {
    ObjectTable& table = Table();
    if (table.Free.empty()) {
        table.Free.push_back(static_cast<uint32_t>(table.Slots.size()));
        table.Slots.push_back({nullptr, 1});
        // Growing may move the slots, and FindObject reads them through this pointer.
        detail::objectSlots = table.Slots.data();
    }
    detail::ObjectSlot& slot = table.Slots[table.Free.back()];
    slot.Occupant = this;
    id = {table.Free.back(), slot.Generation};
    table.Free.pop_back();
}

Object::~Object() {
    Retire();
}

void Object::Retire() {
    // The destructor also comes here, so an object retired earlier must not free its slot twice.
    if (!IsAlive())
        return;
    Table().Slots[id.Index] = {nullptr, id.Generation + 1};
    Table().Free.push_back(id.Index);
}

std::string Object::ToString() const {
    return Class().Name;
}

std::vector<Object*> Object::All() {
    std::vector<Object*> all;
    for (const detail::ObjectSlot& slot : Table().Slots)
        if (slot.Occupant)
            all.push_back(slot.Occupant);
    // Slots are reused, so table order says nothing about age.
    std::ranges::sort(all, {}, &Object::Serial);
    return all;
}

const ClassInfo& Object::FindClass() const {
    // Inside a constructor typeid names the class under construction, not the final one.
    return *(classInfo = &ClassInfo::Registered(typeid(*this)));
}

int32_t Object::CastOffset(size_t key, void* (*cast)(Object*)) {
    constexpr int32_t Unknown = NoCast + 1;
    std::vector<int32_t>& offsets = Class().CastOffsets;
    if (key >= offsets.size())
        offsets.resize(key + 64, Unknown);
    // Objects of one class share their layout, so one dynamic_cast answers for them all; a failed
    // cast is remembered as NoCast.
    if (offsets[key] == Unknown) {
        const char* result = static_cast<const char*>(cast(this));
        offsets[key] = result ? static_cast<int32_t>(result - reinterpret_cast<const char*>(this)) : NoCast;
    }
    return offsets[key];
}

}
