// The reader of a room's clones, with their recordings.

#include "Fuzzing.h"
#include "core/assistants/AssistantSet.h"

using namespace vessen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Input refused with a std::exception is a normal outcome; anything else that escapes ends the
    // run. A clone may lack a recording, hence the null check.
    try {
        const AssistantSet set = AssistantSet::FromJson(fuzzing::Text(data, size));
        for (const AssistantRecording& clone : set.Recordings)
            if (clone.Recording)
                clone.Recording->RecordedFrameCount();
    } catch (const std::exception&) {
    }
    return 0;
}
