#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/system/Files.h"

#include <functional>
#include <set>

namespace vessen::inline core {

/// All that one profile has saved: texts under keys, kept in "savestate.json". A value is anything that can be a
/// field, and is encoded as it is put. A reference is stored as its object's identity.
class SaveState {
public:
    static constexpr std::string_view Version = "2";

    enum class SerializationStrategy {
        /// The forms of scene files.
        AmbitJson,
        TypedJson,
        /// These two keep the classes of records held through a base.
        ReflectionBinary,
        ReflectionJson
    };

    struct Encoding {
        SerializationStrategy Strategy;
        /// Whether an empty reference, pointer or optional is a value like any other, or else a mistake.
        bool AllowNull;

        Encoding(SerializationStrategy strategy = SerializationStrategy::TypedJson, bool allowNull = false)
            : Strategy(strategy), AllowNull(allowNull) {}
    };
    static inline const Encoding AllowNull{SerializationStrategy::TypedJson, true};

    /// Whose identity comes before the sub-keys. The save manager sets it.
    Ref<Object> CurrentSavable;

    template <class T>
    void Put(std::string_view subKey, const T& value, Encoding encoding = {}) {
        if (const auto key = KeyOf(subKey))
            PutGlobal(*key, value, encoding);
    }

    /// When nothing is stored or it cannot be read, the variable stays as it was and the answer is false.
    template <class T>
    bool GetInto(std::string_view subKey, T& variable, Encoding encoding = {}) const {
        const auto key = KeyOf(subKey);
        return key && GetIntoGlobal(*key, variable, encoding);
    }

    template <class T>
    std::optional<T> Get(std::string_view subKey, Encoding encoding = {}) const {
        const auto key = KeyOf(subKey);
        return key ? GetGlobal<T>(*key, encoding) : std::optional<T>();
    }

    /// The same three under a key of the caller's own.
    template <class T>
    void PutGlobal(std::string_view key, const T& value, Encoding encoding = {}) {
        if constexpr (requires { requires std::is_polymorphic_v<typename T::element_type>; })
            if (const auto* record = value.get(); record && typeid(*record) != typeid(typename T::element_type))
                WarnOfDerivedRecord(key, encoding);
        // The value read, before it goes: whether the generation on disk holds a good one.
        if constexpr (std::is_default_constructible_v<T>)
            if (carried.contains(key)) {
                T read{};
                Decode(key, TypeOf<T>(), &read, encoding.Strategy, Quietly);
            }
        Encode(key, TypeOf<T>(), &value, encoding);
    }

    template <class T>
    bool GetIntoGlobal(std::string_view key, T& variable, Encoding encoding = {}) const {
        std::optional<T> value = GetGlobal<T>(key, encoding);
        if (value)
            variable = std::move(*value);
        return value.has_value();
    }

    template <class T>
    std::optional<T> GetGlobal(std::string_view key, Encoding encoding = {}) const {
        std::optional<T> value(std::in_place);
        Decoded outcome = Decode(key, TypeOf<T>(), &*value, encoding.Strategy);
        if constexpr (requires { value->WasSet(); })
            if (outcome == Decoded::Value && !*value)
                outcome = Decoded::None;
        if (!Accept(key, outcome, encoding))
            value.reset();
        return value;
    }

    /// Answers whether there was such a value.
    bool Clear(std::string_view subKey);
    /// Whether there is a value under the full key, readable or not.
    bool HasGlobal(std::string_view key) const { return saveState.contains(key); }
    /// Throws when there is none.
    const std::string& GetRawString(std::string_view subKey) const;

    /// False, with nothing changed, when the profile has no file. A file that cannot be read, or holds a value that
    /// is no JSON, gives way to its previous generation; throws when neither can be read. The folder is the
    /// harness's profile unless given.
    bool ReadFromProfile(const std::optional<Path>& overrideSaveFolder = {});
    /// Throws with the old file left whole. The old file becomes the previous generation when it was sound; one that
    /// could not be read, or whose values did not all decode, is copied aside instead.
    void WriteToProfile(const std::optional<Path>& overrideSaveFolder = {});
    /// The same write with the values as they are now, to be run later and off the main thread: it encodes them and
    /// touches nothing but the files and this store's record of them. It answers what it set aside and why, for the
    /// log's errors, or nothing. No read of the store may come before it has run.
    std::function<std::string()> PrepareWrite(const std::optional<Path>& overrideSaveFolder = {});
    /// When the last read took the previous generation, because the latest could not be read: when that was written.
    const std::optional<std::filesystem::file_time_type>& RestoredFrom() const { return restoredFrom; }
    /// For a value that decoded but lies outside what it may be: logged, and counted as one that failed to decode.
    void RefuseValue(std::string_view subKey, std::string_view reason) const;
    /// Values that failed to decode since the file was read.
    int DecodeFailures() const { return decodeFailures; }
    /// When values of the latest generation failed to decode: sets that file aside and reads its previous generation
    /// in its place, which the caller then restores from. Answers false, with nothing changed, when there is no whole
    /// previous generation, or the values came from it already.
    bool GiveWayToPrevious(const std::optional<Path>& overrideSaveFolder = {});
    static Path GetSaveFilePath(const std::optional<Path>& overrideSaveFolder = {});
    /// A file's time as the player reads it, in local time: "12/29/26 05:07PM".
    static std::string DescribeTime(std::filesystem::file_time_type time);
    static std::string CombineKeys(std::string_view baseKey, std::string_view subKey);

private:
    enum class Decoded { Failure, None, Value };

    /// None, which is logged, when CurrentSavable has no identity.
    std::optional<std::string> KeyOf(std::string_view subKey) const;
    void Encode(std::string_view key, const FieldType& type, const void* source, Encoding encoding);
    /// A failure to decode quietly is neither logged nor counted.
    static constexpr bool Quietly = true;
    Decoded Decode(std::string_view key, const FieldType& type, void* target, SerializationStrategy strategy,
                   bool quietly = false) const;
    static bool Accept(std::string_view key, Decoded outcome, Encoding encoding);
    static void WarnOfDerivedRecord(std::string_view key, Encoding encoding);
    using Keys = std::set<std::string, std::less<>>;
    using Entries = std::map<std::string, std::string, std::less<>>;

    /// Why the file in the way of a write could not be read, unless it could.
    std::optional<std::string> WouldLoseUnreadFile(const Path& file) const;
    /// After a read: every value stands as it was read, unverified, and the previous generation is compared.
    void BeginFrom(Entries read, const Path& previous);
    /// What the write of a generation is told besides its values.
    struct Writing {
        /// No value of this store failed to decode.
        bool Rotate;
        /// Of the values read, those that have decoded, and those still standing as they were read.
        Keys Verified, Carried;
        /// Why a value did not decode, for the log of the file set aside.
        std::string Failure;
    };
    std::string WriteEntries(const Path& file, const Entries& entries, const Writing& writing);

    Entries saveState{{"Version", std::string(Version)}};
    /// Values that have stood as they were read since the read, without decoding or being put; and those of them that
    /// have decoded since. A generation on disk holds unverified values until each has decoded.
    mutable Keys carried, verified;
    /// Only the writes touch these, one after another, once the file is read: the values that the generation on disk
    /// holds as they were read, and those of the read file that its previous generation holds otherwise. Until a write
    /// has made the read generation the previous one, the previous generation may be the last good copy of those.
    Keys carriedOnDisk, differFromPrevious;
    /// The file that it last read or wrote in full, and the one that it last failed to read. Once read, only the
    /// writes touch these, one after another.
    Path soundFile, unreadFile;
    std::optional<std::filesystem::file_time_type> restoredFrom;
    mutable int decodeFailures = 0;
    /// Why the first value failed to decode, and why the file last read could not be.
    mutable std::string decodeFailure;
    std::string unreadReason;
    /// Once a value failed to decode, no save of this store may become a previous generation: the one on disk is the
    /// last good copy.
    bool mayRotate = true;
    /// The partly unreadable file that was read has been copied aside. Only the writes touch it.
    bool keptDamaged = false;
};

}
