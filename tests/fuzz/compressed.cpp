// The readers of compressed and base64 data, which saves and stored recordings hold.

#include "Fuzzing.h"
#include "engine/system/Base64.h"
#include "engine/system/Compression.h"

using namespace vessen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        fuzzing::ReadEitherWay(
            data, size, [](std::string_view bytes) { FromBase64(bytes); },
            [](std::string_view bytes) { Inflate(bytes); });
    } catch (const std::exception&) {
    }
    return 0;
}
