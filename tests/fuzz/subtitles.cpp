// The reader of the subtitles' cues.

#include "Fuzzing.h"
#include "game/dialogue/SrtParser.h"

using namespace vessen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        SrtParser().ParseSrt(fuzzing::Text(data, size));
    } catch (const std::exception&) {
    }
    return 0;
}
