#pragma once

#include "engine/system/Files.h"

namespace vessen::inline tests {

/// A new, empty folder that is deleted with this object.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    ~TempFolder();

    const Path& Root() const { return root; }
    Path operator/(const Path& name) const { return root / name; }

private:
    Path root;
};

}
