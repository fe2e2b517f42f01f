#pragma once

#include "engine/system/Compression.h"
#include "engine/system/Files.h"
#include "utilities/general/Option.h"

#include <chrono>

namespace vessen::inline utilities::Utils {

/// Raw DEFLATE, with no header or checksum.
inline std::string Compress(std::string_view bytes, CompressionLevel level = CompressionLevel::Optimal) {
    return Deflate(bytes, level);
}

inline std::string Decompress(std::string_view bytes) {
    return Inflate(bytes);
}

/// Leaves out what the regular expression finds in a full path. Never overwrites: an existing file is an error.
void DirectoryCopy(const Path& source, const Path& destination, bool recursive,
                   const std::optional<std::string>& skipPattern = {});

/// When a file or folder was made or, where the file system does not say, last changed.
std::chrono::nanoseconds CreationTime(const Path& path);
/// What lies directly in the folder with a name that fits a pattern such as "*.txt", newest first.
std::vector<Path> LatestFiles(const Path& folder, const std::string& pattern);
std::vector<Path> LatestDirectories(const Path& folder, const std::string& pattern);
void KeepLatestFiles(const Path& folder, int numberToKeep, const std::string& pattern);
/// An ignored folder is never deleted, but counts. One that cannot be deleted is thrown, or else given to onFailure.
void KeepLatestDirectories(const Path& folder, int numberToKeep, const std::string& pattern,
                           const std::vector<Path>& ignore, bool recursive,
                           const std::function<void(const Path&, const std::exception&)>& onFailure = {});

template <class Map, class F>
auto& GetOrInsert(Map& map, const typename Map::key_type& key, const F& factory) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : map.emplace(key, factory()).first->second;
}

/// The fallback is a value, or a function that gives one; it is not stored.
template <class Map, class Fallback>
typename Map::mapped_type GetValueOrDefault(const Map& map, const typename Map::key_type& key,
                                            const Fallback& fallback) {
    if (const auto found = map.find(key); found != map.end())
        return found->second;
    if constexpr (std::invocable<Fallback>)
        return fallback();
    else
        return fallback;
}

template <class V, class F, class T>
T GetOrDefault(const Option<V>& option, const F& map, T fallback) {
    return option ? map(option.Value()) : fallback;
}

/// The selector's answer for each pair of neighbours.
template <class Range, class F>
auto SelectTwo(const Range& source, const F& selector) {
    std::vector<decltype(selector(*source.begin(), *source.begin()))> results;
    for (auto previous = source.begin(), next = previous; next != source.end() && ++next != source.end(); ++previous)
        results.push_back(selector(*previous, *next));
    return results;
}

inline double TicksToMs(std::chrono::steady_clock::duration ticks) {
    return std::chrono::duration<double, std::milli>(ticks).count();
}

namespace EnumUtil {

/// In ascending order.
template <class E>
std::vector<E> GetEnumValues() {
    std::vector<E> values;
    for (const Enumerator& member : Enumerators<E>())
        values.push_back(static_cast<E>(member.Number));
    std::ranges::sort(values);
    return values;
}

}

}
