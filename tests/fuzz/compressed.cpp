// The readers of compressed and base64 data, which saves and stored recordings hold.

#include "Fuzzing.h"
#include "engine/system/Base64.h"
#include "engine/system/Compression.h"

using namespace vessen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the form.
    const std::string_view bytes = fuzzing::Text(data + 1, size - 1);
    try {
        if (data[0] & 1)
            FromBase64(bytes);
        else
            Inflate(bytes);
    } catch (const std::exception&) {
    }
    return 0;
}
