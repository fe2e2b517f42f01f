/*
 * Turns the words of the command line into Options. Parse takes each word without leading dashes
 * as a scene and pairs every other one with the word after it, which SetOption converts by the
 * option's name. Whatever does not fit is thrown as an Error that ends with the usage.
 */
#include "Options.h"

#include "engine/reflect/Codec.h"
#include "engine/system/Error.h"

namespace vessen {
namespace {

template <class T>
T ParseNumbers(const std::string& text) {
    // Several numbers need brackets to be read as a list: "0,1.6,-3" becomes "[0,1.6,-3]", while a
    // single number is read as it is.
    return FromValue<T>(Value::Parse(std::is_arithmetic_v<T> ? text : "[" + text + "]"));
}

// A repeated option replaces its earlier value, except for --show and --hide, which pile up in the
// order given.
void SetOption(Options& options, std::string_view name, const std::string& value) {
    if (name == "--shot")
        options.Shot = value;
    else if (name == "--steps")
        options.Steps = ParseNumbers<int>(value);
    else if (name == "--eye")
        options.Eye = ParseNumbers<Vector3>(value);
    else if (name == "--look")
        options.Look = ParseNumbers<Vector3>(value);
    else if (name == "--size")
        options.Size = ParseNumbers<Vector2>(value);
    else if (name == "--fov")
        options.FieldOfView = ParseNumbers<float>(value);
    else if (name == "--time")
        options.Lighting = FromValue<TimeOfDay>(value);
    else if (name == "--show" || name == "--hide")
        options.Toggles.push_back({value, name == "--show"});
    else
        throw Error("there is no option {}\n{}", name, Options::Usage);
}

}

Options Options::Parse(std::span<char*> arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        if (!word.starts_with("--"))
            options.ScenePaths.emplace_back(word);
        else if (++i < arguments.size())
            SetOption(options, word, arguments[i]);
        else
            throw Error("{} needs a value\n{}", word, Usage);
    }
    if (options.ScenePaths.empty())
        throw Error("name a scene, such as Assets/Game/Main\n{}", Usage);
    return options;
}

}
