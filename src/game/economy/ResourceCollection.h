#pragma once

#include "engine/reflect/Signal.h"
#include "game/economy/ResourceAmount.h"

namespace vessen::inline game {

/// A count for each kind, in the order the kinds came. Counts keep fractions and may go below zero, but walking the
/// collection, and so saving it, gives whole amounts and leaves out those of zero.
class ResourceCollection {
    struct Entry {
        ResourceFlavor Flavor;
        float Count;
    };

public:
    class Iterator {
    public:
        using value_type = ResourceAmount;
        using difference_type = ptrdiff_t;

        Iterator() = default;
        Iterator(const ResourceCollection& source, size_t index);

        ResourceAmount operator*() const;
        Iterator& operator++() { return *this = {*source, index + 1}; }
        Iterator operator++(int) { return std::exchange(*this, {*source, index + 1}); }
        bool operator==(const Iterator&) const = default;

    private:
        static constexpr size_t End = ~size_t{0};

        const ResourceCollection* source = nullptr;
        size_t index = End;
    };

    Signal<const ResourceCollection*> OnChanged;

    ResourceCollection() = default;
    explicit ResourceCollection(std::span<const ResourceAmount> amounts);
    ResourceCollection(std::initializer_list<ResourceAmount> amounts) : ResourceCollection(std::span(amounts)) {}
    /// These two copy the counts alone, and raise nothing.
    ResourceCollection(const ResourceCollection& other) : entries(other.entries) {}
    ResourceCollection& operator=(const ResourceCollection& other);

    float operator[](ResourceFlavor flavor) const;
    int GetRounded(ResourceFlavor flavor) const { return ResourceAmount::Round((*this)[flavor]); }
    /// Every kind with an entry, also one that is back at zero.
    std::vector<ResourceFlavor> Flavors() const;
    /// Of the whole amounts.
    float TotalCount() const;
    bool IsEmpty() const { return TotalCount() == 0.0f; }
    std::string GetRichTextString() const;
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, entries.size()}; }

    void Set(ResourceFlavor flavor, float count);
    void Add(const ResourceAmount& amount) { Change(amount.Flavor, amount.Number); }
    void Remove(const ResourceAmount& amount) { Change(amount.Flavor, -amount.Number); }
    /// The other's whole amounts.
    void Add(const ResourceCollection& other);
    /// The other's fractions are lost.
    void TransferFrom(ResourceCollection& other);
    void Clear();

private:
    void Change(ResourceFlavor flavor, float difference);

    std::vector<Entry> entries;
};

}

namespace vessen::inline engine {
/// A list of amounts, which add up; or, as AmbitJson has it, {"serialized": [...]}, where a kind's last amount holds.
VESSEN_DECLARE_CODEC(ResourceCollection);
}
