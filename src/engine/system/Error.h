#pragma once

#include <fmt/core.h>
#include <stdexcept>

namespace vessen::inline engine {

/// What our own code throws. The engine catches it around the callback, logs it and goes on.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : runtime_error(message) {}

    template <class First, class... Rest>
    Error(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest)
        : runtime_error(fmt::vformat(format, fmt::make_format_args(first, rest...))) {}
};

/// An empty or outdated Ref was used.
class MissingObject : public Error {
    using Error::Error;
};

/// A file or value does not say what it should. The message names the place.
class ContentError : public Error {
    using Error::Error;
};

}
