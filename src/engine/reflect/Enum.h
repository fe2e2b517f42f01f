#pragma once

#include <array>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <span>
#include <string>
#include <string_view>

/// Gives an enumeration's members their names in data and logs. Write it after the enumeration, in its namespace.
#define VESSEN_ENUM(...) BOOST_DESCRIBE_ENUM(__VA_ARGS__) static_assert(true)
/// The same inside a class.
#define VESSEN_NESTED_ENUM(...) BOOST_DESCRIBE_NESTED_ENUM(__VA_ARGS__) static_assert(true)

namespace vessen::inline engine {

struct Enumerator {
    std::string_view Name;
    int64_t Number;
};

namespace detail {
template <template <class...> class List, class... Members>
inline constexpr std::array<Enumerator, sizeof...(Members)> enumerators{
    Enumerator{Members::name, static_cast<int64_t>(Members::value)}...};

template <template <class...> class List, class... Members>
std::span<const Enumerator> ToEnumerators(List<Members...>) {
    return enumerators<List, Members...>;
}

std::string EnumName(std::span<const Enumerator> members, int64_t number);
}

/// Empty for an enumeration without VESSEN_ENUM, which data then gives by number.
template <class E>
std::span<const Enumerator> Enumerators() {
    if constexpr (boost::describe::has_describe_enumerators<E>::value)
        return detail::ToEnumerators(boost::describe::describe_enumerators<E>());
    else
        return {};
}

/// The number, for a value that has no name.
template <class E>
std::string EnumName(E value) {
    return detail::EnumName(Enumerators<E>(), static_cast<int64_t>(value));
}

}
