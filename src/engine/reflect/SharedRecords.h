#pragma once

#include "engine/reflect/ClassInfo.h"

#include <map>

namespace vessen::inline engine {

/// A Writer that also derives from this writes a polymorphic record once, with an "$id", however many pointers share
/// it; the other pointers become {"$ref": id}.
struct SharingWriter {
    std::map<const void*, size_t> Ids;
};

/// A Reader that also derives from this lets those pointers share one record again.
struct SharingReader {
    struct Record {
        const ClassInfo* Class = nullptr;
        std::shared_ptr<void> Instance;
    };

    std::map<int64_t, Record> Records;
};

}
