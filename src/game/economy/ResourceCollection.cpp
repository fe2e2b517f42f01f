/*
 * Keeps one entry per kind in a list and reads it in two ways. operator[] gives the exact count,
 * while the iterator gives whole amounts, and the total, the text, transfers and the codec's
 * output are built on that. Set and Clear announce what they do through OnChanged.
 */
#include "game/economy/ResourceCollection.h"

#include "core/serialization/JsonUtils.h"

namespace vessen::inline game {

ResourceCollection::Iterator::Iterator(const ResourceCollection& source, size_t from) : source(&source), index(from) {
    // Reads through operator*, which truncates, so a count of 0.6 or -0.5 is passed over like
    // zero.
    while (index < source.entries.size() && (**this).Number == 0.0f)
        ++index;
    // Every finished iterator gets the same index, so a walk that runs out equals end().
    if (index >= source.entries.size())
        index = End;
}

ResourceAmount ResourceCollection::Iterator::operator*() const {
    const Entry& entry = source->entries.at(index);
    return {entry.Count, entry.Flavor};
}

ResourceCollection::ResourceCollection(std::span<const ResourceAmount> amounts) {
    for (const ResourceAmount& amount : amounts)
        Add(amount);
}

ResourceCollection& ResourceCollection::operator=(const ResourceCollection& other) {
    entries = other.entries;
    return *this;
}

float ResourceCollection::operator[](ResourceFlavor flavor) const {
    const auto entry = std::ranges::find(entries, flavor, &Entry::Flavor);
    return entry == entries.end() ? 0.0f : entry->Count;
}

std::vector<ResourceFlavor> ResourceCollection::Flavors() const {
    std::vector<ResourceFlavor> flavors;
    for (const Entry& entry : entries)
        flavors.push_back(entry.Flavor);
    return flavors;
}

float ResourceCollection::TotalCount() const {
    float total = 0.0f;
    // Two kinds at 0.6 each total 0, so IsEmpty is true of them.
    for (const ResourceAmount amount : *this)
        total += amount.Number;
    return total;
}

std::string ResourceCollection::GetRichTextString() const {
    std::string text;
    for (const ResourceAmount amount : *this)
        text += amount.ToRichTextString();
    return text;
}

void ResourceCollection::Set(ResourceFlavor flavor, float count) {
    if (const auto entry = std::ranges::find(entries, flavor, &Entry::Flavor); entry != entries.end())
        entry->Count = count;
    else
        entries.push_back({flavor, count});
    OnChanged.Emit(this);
}

void ResourceCollection::Change(ResourceFlavor flavor, float difference) {
    // Starts from the exact count, so fractions add up: 0.6 twice gives 1.2, which a walk shows as
    // 1.
    Set(flavor, (*this)[flavor] + difference);
    OnChanged.Emit(this);
}

void ResourceCollection::Add(const ResourceCollection& other) {
    for (const ResourceAmount amount : other)
        Set(amount.Flavor, (*this)[amount.Flavor] + amount.Number);
    OnChanged.Emit(this);
}

// other must be a different collection, since it is cleared at the end.
void ResourceCollection::TransferFrom(ResourceCollection& other) {
    Add(other);
    other.Clear();
}

void ResourceCollection::Clear() {
    entries.clear();
    OnChanged.Emit(this);
}

}

namespace vessen::inline engine {

void Codec<ResourceCollection>::Read(ResourceCollection& target, const Value& value, Reader& reader) {
    std::vector<ResourceAmount> amounts;
    if (value.IsList()) {
        ReadValue(amounts, value, reader);
        // Repeats of a kind add up here, 2 and 3 to 5, and assignment keeps the target's listeners
        // without calling them. The form below keeps the last, 3, and its Set calls them for each
        // amount.
        target = ResourceCollection(amounts);
        return;
    }
    ReadValue(amounts, value.At("serialized"), reader);
    target = ResourceCollection();
    for (const ResourceAmount& amount : amounts)
        target.Set(amount.Flavor, amount.Number);
}

Value Codec<ResourceCollection>::Write(const ResourceCollection& source, Writer& writer) {
    Value::List amounts;
    for (const ResourceAmount amount : source)
        amounts.push_back(WriteValue(amount, writer));
    if (dynamic_cast<JsonWriter*>(&writer))
        return amounts;
    return Value::Map{{"serialized", amounts}};
}

}
