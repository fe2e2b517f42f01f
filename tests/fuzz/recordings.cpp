// The readers of a run's recorded input, plain and as it is stored for replay.

#include "Fuzzing.h"
#include "core/input/RecordedInputs.h"

using namespace vessen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the form.
    const std::string_view bytes = fuzzing::Text(data + 1, size - 1);
    try {
        if (data[0] & 1)
            RecordedInputs::FromJson(bytes);
        else
            InputRecordingAsset{std::string(bytes), "fuzz"}.Deserialize();
    } catch (const std::exception&) {
    }
    return 0;
}
