/*
 * Holds the save as a map from key to text and moves it between memory and the profile's file,
 * which has one previous generation behind it. Encode and Decode convert single values;
 * ReadFromProfile and GiveWayToPrevious fill the map; PrepareWrite takes a snapshot and
 * WriteEntries puts it on disk. A value that was read stays in carried until it is decoded,
 * replaced or cleared, and decoding moves it to verified. Those sets and the count of failed
 * decodes decide whether a write may turn the current file into the previous generation.
 */
#include "core/serialization/SaveState.h"

#include "core/harness/GameHarness.h"
#include "core/serialization/IdentityArchives.h"
#include "core/serialization/IdentityManager.h"
#include "engine/system/Base64.h"
#include "engine/system/Compression.h"
#include "engine/system/WriteQueue.h"

#include <fmt/chrono.h>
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
        // A stored field that the type no longer has is passed over, so an older save still reads.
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

// The deflated bytes need not be valid text, and entries are strings in a JSON file, hence the
// Base64.
std::string Pack(std::string_view json) {
    const std::string bytes = Deflate(json, CompressionLevel::Fastest);
    return ToBase64(std::as_bytes(std::span(bytes)));
}

std::string Unpack(std::string_view text) {
    const std::vector<std::byte> bytes = FromBase64(text);
    return Inflate({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

/// Far beyond the largest save, and below what would starve the game of memory.
constexpr size_t MostFileBytes = size_t{64} << 20;

/// Every value is JSON text, whatever its encoding but the packed one; one that is not was damaged.
Entries ReadEntries(const Path& file) {
    Entries entries;
    try {
        entries = JsonUtils::FromJson<Entries>(Files::Read(file, MostFileBytes));
    } catch (const ContentError& error) {
        throw ContentError("The save file [{}] is damaged: {}", file.string(), error.what());
    }
    // One bad entry rejects the whole file, so that the caller can turn to the previous
    // generation.
    for (const auto& [key, text] : entries) {
        try {
            Value::Parse(text);
        } catch (const std::exception& error) {
            // Packed text fails as JSON and gets a second try through Unpack. If that fails too,
            // the first error is the one reported.
            try {
                Value::Parse(Unpack(text));
            } catch (const std::exception&) {
                throw ContentError("The save file [{}] is damaged at [{}]: {}", file.string(), key, error.what());
            }
        }
    }
    return entries;
}

std::filesystem::file_time_type WrittenAt(const Path& file) {
    std::error_code missing;
    return std::filesystem::last_write_time(file, missing);
}

}

std::string SaveState::CombineKeys(std::string_view baseKey, std::string_view subKey) {
    return fmt::format("{}/{}", baseKey, subKey);
}

// Needs a live IdentityManager and a CurrentSavable with an identity; without the identity the
// answer is none, and each caller decides what that means.
std::optional<std::string> SaveState::KeyOf(std::string_view subKey) const {
    const auto identity = IdentityManager::Instance()->GetIdentity(CurrentSavable);
    return identity ? std::optional(CombineKeys(*identity, subKey)) : std::nullopt;
}

void SaveState::Encode(std::string_view key, const FieldType& type, const void* source, Encoding encoding) {
    const Value value = Write(type, source, encoding.Strategy);
    // A refused null leaves the entry stored before, and its carried mark, as they were.
    if (value.IsNull() && !encoding.AllowNull)
        return Log::Error("Tried to serialize a null value without settings 'allowNull' for key [{}].", key);
    const std::string json = value.ToJson();
    saveState[std::string(key)] = encoding.Strategy == Strategy::ReflectionBinary ? Pack(json) : json;
    // The value is now this run's own, so it no longer waits to be proved by decoding.
    if (const auto read = carried.find(key); read != carried.end())
        carried.erase(read);
}

// A missing key answers Failure without a log or a count, as in a new game. A stored null answers
// None and leaves target untouched; a value that throws counts as a failed decode unless quietly
// is set.
SaveState::Decoded SaveState::Decode(std::string_view key, const FieldType& type, void* target, Strategy strategy,
                                     bool quietly) const {
    RequireKnown(strategy);
    const auto entry = saveState.find(key);
    if (entry == saveState.end())
        return Decoded::Failure;
    try {
        const std::string& text = entry->second;
        const Value value = Value::Parse(strategy == Strategy::ReflectionBinary ? Unpack(text) : text);
        if (!value.IsNull()) {
            // What a save writes always has the shape of its type; any other was damaged.
            if (!JsonReader::GivesValue(type, value))
                throw ContentError("{} has not the shape of a {}", value.ToJson(), ShortTypeName(type.Id));
            Read(type, target, value, strategy);
        }
        if (const auto read = carried.find(key); read != carried.end()) {
            verified.insert(*read);
            carried.erase(read);
        }
        return value.IsNull() ? Decoded::None : Decoded::Value;
    } catch (const std::exception& error) {
        if (quietly)
            return Decoded::Failure;
        Log::Error("SaveState exception deserializing value for key: {} with message: {}", key, error.what());
        // Counted here, a failure bars rotation and lets GiveWayToPrevious act; only the first
        // one's text is kept.
        if (decodeFailures++ == 0)
            decodeFailure = fmt::format("the value for [{}] did not decode: {}", key, error.what());
        return Decoded::Failure;
    }
}

void SaveState::RefuseValue(std::string_view subKey, std::string_view reason) const {
    const std::string key = KeyOf(subKey).value_or(std::string(subKey));
    Log::Error("SaveState refused the value for key: {}: {}", key, reason);
    if (decodeFailures++ == 0)
        decodeFailure = fmt::format("the value for [{}] was refused: {}", key, reason);
}

// Value passes, Failure does not, and None passes only when the encoding allows null.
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
    if (key)
        carried.erase(*key);
    return key && saveState.erase(*key) > 0;
}

const std::string& SaveState::GetRawString(std::string_view subKey) const {
    const std::string key = KeyOf(subKey).value_or(CombineKeys("", subKey));
    if (const auto entry = saveState.find(key); entry != saveState.end())
        return entry->second;
    throw Error("Couldn't find key [{}] in save state. Valid keys:\n{}", key,
                fmt::to_string(fmt::join(std::views::keys(saveState), "\n")));
}

std::string SaveState::DescribeTime(std::filesystem::file_time_type time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(time));
    return fmt::format("{:%m/%d/%y %I:%M%p}", fmt::localtime(seconds));
}

// A given folder takes precedence over the harness's. An empty one throws, which PrepareWrite
// passes on to its caller before anything is queued.
Path SaveState::GetSaveFilePath(const std::optional<Path>& overrideSaveFolder) {
    const Path folder = overrideSaveFolder ? *overrideSaveFolder : GameHarness::Instance()->SaveProfileFolder;
    if (folder.empty())
        throw Error("This run has no folder for its save profile.");
    return folder / "savestate.json";
}

bool SaveState::ReadFromProfile(const std::optional<Path>& overrideSaveFolder) {
    WriteQueue::Drain();
    const Path file = GetSaveFilePath(overrideSaveFolder), previous = Files::PreviousOf(file);
    const bool exists = std::filesystem::exists(file);
    // With neither generation there is nothing to read: the answer is false and the state stays as
    // it was.
    if (!exists && !std::filesystem::exists(previous))
        return false;
    restoredFrom.reset();
    decodeFailures = 0;
    // Marked as unread in advance and cleared only on success, so an exception at any point below
    // leaves the mark for later writes to heed.
    unreadFile = file;
    try {
        if (!exists)
            throw Error("The save file [{}] is missing.", file.string());
        BeginFrom(ReadEntries(file), previous);
        soundFile = file;
        unreadFile.clear();
    } catch (const std::exception& error) {
        unreadReason = error.what();
        if (!std::filesystem::exists(previous))
            throw;
        Log::Error("{} Reading its previous generation [{}].", error.what(), previous.string());
        // No older generation is known behind this one, so there is nothing to compare. If it is
        // damaged too, the exception reaches the caller.
        BeginFrom(ReadEntries(previous), {});
        restoredFrom = WrittenAt(previous);
    }
    return true;
}

void SaveState::BeginFrom(Entries read, const Path& previous) {
    saveState = std::move(read);
    carried.clear();
    verified.clear();
    for (const auto& [key, text] : saveState)
        if (key != "Version")
            carried.insert(key);
    // carried shrinks as values decode, while this copy describes the file as it lies on disk and
    // changes only with a read or a write.
    carriedOnDisk = carried;
    differFromPrevious.clear();
    if (previous.empty() || !std::filesystem::exists(previous))
        return;
    try {
        // With hp 7 here and 9 in the previous generation, and gold 3 in both, only hp is noted. A
        // key that one side lacks is not.
        for (const auto& [key, text] : ReadEntries(previous))
            if (const auto read = saveState.find(key); read != saveState.end() && read->second != text)
                differFromPrevious.insert(key);
    } catch (const std::exception&) {
        // A previous generation that cannot be read holds no good copy to keep.
    }
}

bool SaveState::GiveWayToPrevious(const std::optional<Path>& overrideSaveFolder) {
    const Path file = GetSaveFilePath(overrideSaveFolder), previous = Files::PreviousOf(file);
    // Acts only on the very file this state read, after a failed decode, and not when it already
    // runs on the previous generation.
    if (decodeFailures == 0 || restoredFrom || file != soundFile || !std::filesystem::exists(previous))
        return false;
    WriteQueue::Drain();
    Entries earlier;
    try {
        // Read before the current file is moved, so a damaged previous generation leaves
        // everything in place.
        earlier = ReadEntries(previous);
    } catch (const std::exception& error) {
        Log::Error("{} It cannot stand in for [{}].", error.what(), file.string());
        return false;
    }
    try {
        Log::Error("(SaveState) The save file [{}] is set aside as [{}], and its previous generation read in its "
                   "place: {}",
                   file.string(), Files::MoveAside(file).string(), decodeFailure);
        soundFile.clear();
    } catch (const std::exception& stuck) {
        // Where it stays, it must never become the previous generation.
        Log::Error("(SaveState) Values in [{}] could not be read, and it stays where it is: {}", file.string(),
                   stuck.what());
        unreadFile = file;
        unreadReason = decodeFailure;
    }
    BeginFrom(std::move(earlier), {});
    restoredFrom = WrittenAt(previous);
    decodeFailures = 0;
    return true;
}

std::optional<std::string> SaveState::WouldLoseUnreadFile(const Path& file) const {
    if (!std::filesystem::exists(file) || file == soundFile)
        return std::nullopt;
    if (file == unreadFile)
        return unreadReason;
    // A file this state has neither read nor written, as in another folder, is read through to
    // learn whether it is sound.
    try {
        ReadEntries(file);
        return std::nullopt;
    } catch (const Error& error) {
        return error.what();
    }
}

void SaveState::WriteToProfile(const std::optional<Path>& overrideSaveFolder) {
    if (const std::string kept = PrepareWrite(overrideSaveFolder)(); !kept.empty())
        Log::Error("{}", kept);
    Log::Info("Wrote save state to [{}]", GetSaveFilePath(overrideSaveFolder).string());
}

std::function<std::string()> SaveState::PrepareWrite(const std::optional<Path>& overrideSaveFolder) {
    // This line only ever turns rotation off: after a failed decode, the previous generation may
    // hold the last good copy of that value.
    mayRotate = mayRotate && decodeFailures == 0;
    // Everything that the game may change while the write runs is copied here. Through this, the
    // write touches only the marks about files, and ReadFromProfile drains the queue before it
    // uses those.
    return
        [this, file = GetSaveFilePath(overrideSaveFolder), entries = saveState,
         writing = Writing{.Rotate = mayRotate, .Verified = verified, .Carried = carried, .Failure = decodeFailure}] {
            return WriteEntries(file, entries, writing);
        };
}

std::string SaveState::WriteEntries(const Path& file, const Entries& entries, const Writing& writing) {
    const bool rotate = writing.Rotate;
    // A generation whose values stand unverified where its previous generation differs would take the place of
    // what may be their last good copy: it is written over instead, and becomes previous once they have decoded.
    const bool whole = std::ranges::none_of(carriedOnDisk, [&](const std::string& key) {
        // While hp, 7 on disk and 9 before, has not decoded, this holds and the file is written
        // over; once hp is verified, the file may become the previous generation.
        return differFromPrevious.contains(key) && !writing.Verified.contains(key);
    });
    std::string kept;
    const std::optional<std::string> unreadable = WouldLoseUnreadFile(file);
    const bool unread = unreadable.has_value();
    // A file that cannot be read is set aside; one that was read but had failed decodes is copied
    // once, as keptDamaged stops later copies.
    if (unread || (!rotate && file == soundFile && std::filesystem::exists(file) && !keptDamaged)) {
        // A pipe or a device in its place cannot be copied, and need not be.
        const Path aside = std::filesystem::is_regular_file(file) ? Files::KeepCopy(file) : Files::MoveAside(file);
        kept = fmt::format("(SaveState) The save file [{}] is set aside as [{}]: {}", file.string(), aside.string(),
                           unread ? *unreadable : writing.Failure);
        keptDamaged = !unread;
    }
    const std::string json = JsonUtils::ToJson(entries, Value::Style::Indented);
    if (!unread && rotate && whole) {
        // Values still carried have kept their text, so after a rotation they agree in both
        // generations and the noted differences no longer matter.
        if (Files::WriteKeepingPrevious(file, json))
            differFromPrevious.clear();
    } else {
        Files::WriteSafely(file, json);
    }
    // Reached only when the write succeeded, so after an exception the marks below still describe
    // the older file.
    carriedOnDisk = writing.Carried;
    soundFile = file;
    if (unreadFile == file)
        unreadFile.clear();
    // The caller logs this; empty means that nothing was set aside.
    return kept;
}

}
