#pragma once

namespace vessen::inline core {

/// What authoring tools know of a field that names a sound event.
struct FmodEventRefAttribute {
    bool Required = false;
};

}
