// The reader of a save profile's file, and of the values under its keys in each of their forms.

#include "Fuzzing.h"
#include "core/serialization/SaveState.h"

using namespace vessen;

namespace {

struct Nested {
    std::vector<std::string> Names;
    std::map<std::string, float> Weights;
    std::optional<int> Count;

    static void Describe(TypeInfo<Nested>& type) {
        type.Field("Names", &Nested::Names).Field("Weights", &Nested::Weights).Field("Count", &Nested::Count);
    }
};

// Reads one key as T under each strategy in turn, whichever form the value was stored in, so
// mismatched forms are tried too.
template <class T>
void ReadEveryWay(const SaveState& state, std::string_view key) {
    using Strategy = SaveState::SerializationStrategy;
    for (const Strategy strategy :
         {Strategy::AmbitJson, Strategy::TypedJson, Strategy::ReflectionBinary, Strategy::ReflectionJson})
        state.GetGlobal<T>(key, {strategy, true});
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // ReadFromProfile takes a folder, so the bytes must first become a file there; each input
    // overwrites the last.
    Files::Write(fuzzing::Scratch() / "savestate.json", fuzzing::Text(data, size));
    SaveState state;
    try {
        state.ReadFromProfile(fuzzing::Scratch());
    } catch (const std::exception&) {
        return 0;
    }
    // These reads stand outside the try: once a profile has loaded, a value that does not fit its
    // type must not throw, or the run ends.
    ReadEveryWay<std::string>(state, "Version");
    ReadEveryWay<int>(state, "A");
    ReadEveryWay<double>(state, "B");
    ReadEveryWay<bool>(state, "C");
    ReadEveryWay<std::vector<int>>(state, "D");
    ReadEveryWay<Nested>(state, "E");
    ReadEveryWay<std::vector<Nested>>(state, "F");
    return 0;
}
