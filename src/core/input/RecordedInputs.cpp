/*
 * Moves recordings between files, compressed assets and typed data. Pack takes a JSON file and
 * compresses its text, Store and Load move that compressed text to and from the recordings folder,
 * and Deserialize reverses the compression and parses. FromJson does the parsing for both Pack and
 * Deserialize, so both accept the same texts.
 */
#include "core/input/RecordedInputs.h"

#include "core/harness/Paths.h"
#include "core/harness/VessenInputSettings.h"
#include "core/serialization/JsonUtils.h"
#include "engine/system/Error.h"
#include "utilities/general/Utils.h"

namespace vessen::inline core {
namespace {

// The name becomes part of a path, so both loading and storing have it checked here first.
Path StoredFile(const Path& dataFolder, std::string_view name) {
    if (!IsPlainFolderName(name))
        throw Error("[{}] is not the name of a stored recording.", name);
    return dataFolder / VessenInputSettings::RecordingsFolder / fmt::format("{}.inputrecording", name);
}

void DropNullMembers(Value& record) {
    std::erase_if(record.AsMap(), [](const Value::Member& member) { return member.Content.IsNull(); });
}

}

void RecordedInputs::Describe(TypeInfo<RecordedInputs>& type) {
    type.Field("RepoInfo", &RecordedInputs::RepoInfo).Field("Inputs", &RecordedInputs::Inputs);
    type.Field("Globals", &RecordedInputs::Globals).Field("NonDeterminism", &RecordedInputs::NonDeterminism);
}

RecordedInputs RecordedInputs::FromJson(std::string_view json) {
    Value root = Value::Parse(json);
    // The root goes first: a null "NonDeterminism" is then gone before the loop treats its content
    // as a map. Nulls deeper down stay, since a null frame means an absent device.
    DropNullMembers(root);
    for (auto& [name, content] : root.AsMap())
        if (name == "NonDeterminism")
            DropNullMembers(content);
    RecordedInputs recording;
    JsonReader reader;
    ReadValue(recording, root, reader);
    return recording;
}

InputRecordingAsset InputRecordingAsset::Load(const Path& dataFolder, std::string_view name) {
    return {Files::Read(StoredFile(dataFolder, name)), std::string(name)};
}

Path InputRecordingAsset::Store(const Path& dataFolder) const {
    const Path path = StoredFile(dataFolder, Filename);
    Files::Write(path, Data);
    return path;
}

InputRecordingAsset InputRecordingAsset::Pack(const Path& file, std::string name) {
    const std::string json = Files::Read(file);
    // The result is dropped; the call is there to throw for an unreadable recording before it is
    // packed.
    RecordedInputs::FromJson(json);
    return {Utils::Compress(json), std::move(name)};
}

RecordedInputs InputRecordingAsset::Deserialize() const {
    return RecordedInputs::FromJson(Utils::Decompress(Data));
}

}
