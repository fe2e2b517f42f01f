#pragma once

#include "engine/assets/Asset.h"

namespace vessen::inline game {

/// What the player sees each room called.
class PlatformNameTable final : public Asset {
public:
    struct Entry {
        /// The room's scene name.
        std::string ReferenceName;
        std::string DisplayName;

        static void Describe(TypeInfo<Entry>& type);
    };

    std::vector<Entry> Entries;

    static void Describe(TypeInfo<PlatformNameTable>& type);

    /// Null when there is none.
    const Entry* FindByReferenceName(std::string_view referenceName) const;
};

}
