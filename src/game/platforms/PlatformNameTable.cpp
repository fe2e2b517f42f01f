/*
 * Maps a room's scene name to the name on display, by a search through a list filled from data.
 */
#include "game/platforms/PlatformNameTable.h"

namespace vessen::inline game {

VESSEN_REGISTER(PlatformNameTable);

void PlatformNameTable::Entry::Describe(TypeInfo<Entry>& type) {
    type.Field("ReferenceName", &Entry::ReferenceName).Field("DisplayName", &Entry::DisplayName);
}

void PlatformNameTable::Describe(TypeInfo<PlatformNameTable>& type) {
    type.Field("Entries", &PlatformNameTable::Entries);
}

const PlatformNameTable::Entry* PlatformNameTable::FindByReferenceName(std::string_view referenceName) const {
    // The match is exact, including case, and the first of two equal names wins. The result points
    // into Entries, so it must not be kept across a change to that list.
    const auto found = std::ranges::find(Entries, referenceName, &Entry::ReferenceName);
    return found == Entries.end() ? nullptr : &*found;
}

}
