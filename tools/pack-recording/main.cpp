/*
 * Packs a recording file under a name, stores it in the data folder, which is the game's own
 * unless one is given, and prints where it went. Wrong usage exits with 2, a failure with 1.
 */
#include "core/input/RecordedInputs.h"
#include "engine/system/Engine.h"

#include <fmt/core.h>

using namespace vessen;

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        fmt::print(stderr, "Usage: vessen-pack-recording FILE.recordedinputs NAME [DATA_FOLDER]\n"
                           "Stores a run's recording so that the setting RecordingToPlay can name it.\n");
        return 2;
    }
    try {
        const Path data = argc == 4 ? Path(argv[3]) : EngineConfig::ForThisProgram("Vessen").DataFolder;
        fmt::print("{}\n", InputRecordingAsset::Pack(argv[1], argv[2]).Store(data).string());
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
