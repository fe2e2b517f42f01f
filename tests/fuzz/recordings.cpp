// The readers of a run's recorded input, plain and as it is stored for replay.

#include "Fuzzing.h"
#include "core/input/RecordedInputs.h"

using namespace vessen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        fuzzing::ReadEitherWay(
            data, size, [](std::string_view bytes) { RecordedInputs::FromJson(bytes); },
            [](std::string_view bytes) {
                InputRecordingAsset{std::string(bytes), "fuzz"}.Deserialize();
            });
    } catch (const std::exception&) {
    }
    return 0;
}
