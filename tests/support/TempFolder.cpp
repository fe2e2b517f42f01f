/*
 * Creates a uniquely named folder under the system's temporary directory and removes it with its
 * contents.
 */
#include "support/TempFolder.h"

#include "engine/system/Error.h"

#include <cstdlib>

namespace vessen::inline tests {

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "vessen-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw Error("Could not create [{}].", pattern);
    // mkdtemp has by now replaced the X's in place.
    root = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

}
