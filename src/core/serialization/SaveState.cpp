#include "core/serialization/SaveState.h"

#include "core/harness/GameHarness.h"
#include "core/serialization/IdentityArchives.h"
#include "core/serialization/IdentityManager.h"
#include "engine/system/Base64.h"
#include "engine/system/Compression.h"

#include <ranges>

namespace vessen::inline core {
namespace {

using Strategy = SaveState::SerializationStrategy;
using Entries = std::map<std::string, std::string, std::less<>>;

void RequireKnown(Strategy strategy) {
    if (strategy < Strategy::AmbitJson || strategy > Strategy::ReflectionJson)
        throw Error("The argument [strategy] is out of range: {}.", static_cast<int>(strategy));
}

Value Write(const FieldType& type, const void* source, Strategy strategy) {
    RequireKnown(strategy);
    if (strategy == Strategy::AmbitJson)
        return Writer().Write(type, source);
    return strategy == Strategy::TypedJson ? TypedJsonWriter().Write(type, source)
                                           : ReflectionWriter().Write(type, source);
}

void Read(const FieldType& type, void* target, const Value& value, Strategy strategy) {
    if (strategy == Strategy::AmbitJson) {
        Reader reader;
        reader.RefusesUnknownFields = false;
        reader.Read(type, target, value);
    } else if (strategy == Strategy::TypedJson) {
        TypedJsonReader().Read(type, target, value);
    } else {
        ReflectionReader reader;
        reader.Read(type, target, value);
        reader.RunDecodingHooks();
    }
}

std::string Pack(std::string_view json) {
    const std::string bytes = Deflate(json, CompressionLevel::Fastest);
    return ToBase64(std::as_bytes(std::span(bytes)));
}

std::string Unpack(std::string_view text) {
    const std::vector<std::byte> bytes = FromBase64(text);
    return Inflate({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

Entries ReadEntries(const Path& file) {
    try {
        return JsonUtils::FromJson<Entries>(Files::Read(file));
    } catch (const ContentError& error) {
        throw ContentError("The save file [{}] is damaged: {}", file.string(), error.what());
    }
}

}

std::string SaveState::CombineKeys(std::string_view baseKey, std::string_view subKey) {
    return fmt::format("{}/{}", baseKey, subKey);
}

std::optional<std::string> SaveState::KeyOf(std::string_view subKey) const {
    const auto identity = IdentityManager::Instance()->GetIdentity(CurrentSavable);
    return identity ? std::optional(CombineKeys(*identity, subKey)) : std::nullopt;
}

void SaveState::Encode(std::string_view key, const FieldType& type, const void* source, Encoding encoding) {
    const Value value = Write(type, source, encoding.Strategy);
    if (value.IsNull() && !encoding.AllowNull)
        return Log::Error("Tried to serialize a null value without settings 'allowNull' for key [{}].", key);
    const std::string json = value.ToJson();
    saveState[std::string(key)] = encoding.Strategy == Strategy::ReflectionBinary ? Pack(json) : json;
}

SaveState::Decoded SaveState::Decode(std::string_view key, const FieldType& type, void* target,
                                     Strategy strategy) const {
    RequireKnown(strategy);
    const auto entry = saveState.find(key);
    if (entry == saveState.end())
        return Decoded::Failure;
    try {
        const std::string& text = entry->second;
        const Value value = Value::Parse(strategy == Strategy::ReflectionBinary ? Unpack(text) : text);
        if (value.IsNull() || !JsonReader::GivesValue(type, value))
            return Decoded::None;
        Read(type, target, value, strategy);
        return Decoded::Value;
    } catch (const std::exception& error) {
        Log::Error("SaveState exception deserializing value for key: {} with message: {}", key, error.what());
        return Decoded::Failure;
    }
}

bool SaveState::Accept(std::string_view key, Decoded outcome, Encoding encoding) {
    if (outcome != Decoded::None || encoding.AllowNull)
        return outcome != Decoded::Failure;
    Log::Warning("Deserialized null value for key {}. Was the type changed?", key);
    return false;
}

void SaveState::WarnOfDerivedRecord(std::string_view key, Encoding encoding) {
    if (encoding.Strategy == Strategy::TypedJson)
        Log::Warning("TypedJson does not support polymorphic values, as under key [{}]. Use a reflection strategy.",
                     key);
}

bool SaveState::Clear(std::string_view subKey) {
    const auto key = KeyOf(subKey);
    return key && saveState.erase(*key) > 0;
}

const std::string& SaveState::GetRawString(std::string_view subKey) const {
    const std::string key = KeyOf(subKey).value_or(CombineKeys("", subKey));
    if (const auto entry = saveState.find(key); entry != saveState.end())
        return entry->second;
    throw Error("Couldn't find key [{}] in save state. Valid keys:\n{}", key,
                fmt::to_string(fmt::join(std::views::keys(saveState), "\n")));
}

Path SaveState::GetSaveFilePath(const std::optional<Path>& overrideSaveFolder) {
    const Path folder = overrideSaveFolder ? *overrideSaveFolder : GameHarness::Instance()->SaveProfileFolder;
    if (folder.empty())
        throw Error("This run has no folder for its save profile.");
    return folder / "savestate.json";
}

bool SaveState::ReadFromProfile(const std::optional<Path>& overrideSaveFolder) {
    const Path file = GetSaveFilePath(overrideSaveFolder);
    unreadFile = file;
    const bool exists = std::filesystem::exists(file);
    if (exists) {
        saveState = ReadEntries(file);
        soundFile = file;
    }
    unreadFile.clear();
    return exists;
}

bool SaveState::WouldLoseUnreadFile(const Path& file) const {
    if (!std::filesystem::exists(file))
        return false;
    if (file == unreadFile || file == soundFile)
        return file == unreadFile;
    try {
        ReadEntries(file);
        return false;
    } catch (const Error&) {
        return true;
    }
}

void SaveState::WriteToProfile(const std::optional<Path>& overrideSaveFolder) {
    const Path file = GetSaveFilePath(overrideSaveFolder);
    if (WouldLoseUnreadFile(file)) {
        const Path copy = Files::KeepCopy(file);
        Log::Warning("Kept the unreadable save file as [{}].", copy.string());
    }
    Files::WriteSafely(file, JsonUtils::ToJson(saveState, Value::Style::Indented));
    soundFile = file;
    if (unreadFile == file)
        unreadFile.clear();
    Log::Info("Wrote save state to [{}]", file.string());
}

}
