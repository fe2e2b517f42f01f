// Plays a scripted scenario with no window, at full speed.

#include "script/Session.h"

namespace vessen {
namespace {

// Errors thrown for bad arguments append this text, so a new option belongs both here and in
// ParseOptions.
constexpr std::string_view Usage = "usage: vessen-drive NAME [--rate 72|80|90] [--data DIR] [--shots DIR] [--verbose]\n"
                                   "       vessen-drive --list | --list-tests";

/// One line for each scenario or, for the tests, for each scenario and rate.
void List(bool tests) {
    for (const auto& [name, scenario] : Scenario::All()) {
        if (!tests)
            fmt::print("{}\n", name);
        // A test gives one line at 72, or three at 72, 80 and 90 when it has AllRates. Without
        // tests the inner loop prints nothing, as the name alone is already out.
        for (const int rate : {72, 80, 90})
            if (tests && scenario.Test && (rate == 72 || scenario.AllRates))
                fmt::print("{} {}{}\n", name, rate, scenario.Window ? " window" : "");
    }
}

SessionOptions ParseOptions(std::span<const std::string_view> words) {
    SessionOptions options;
    for (size_t i = 0; i < words.size(); ++i) {
        // The name is compared first so that --verbose leaves the index alone and takes no value.
        // For other options the index moves on to the value; a name that ends the line gets an
        // empty value, which every branch below refuses.
        const std::string_view name = words[i], value = name != "--verbose" && ++i < words.size() ? words[i] : "";
        if (name == "--verbose")
            Log::SetPrintLevel(LogLevel::Info);
        else if (name == "--rate" && (value == "72" || value == "80" || value == "90"))
            options.Rate = Value::Parse(value).AsFloat();
        else if (name == "--data" && !value.empty())
            options.DataFolder = std::filesystem::absolute(value);
        else if (name == "--shots" && !value.empty())
            options.ShotFolder = value;
        else
            throw Error("cannot use [{} {}]\n{}", name, value, Usage);
    }
    return options;
}

bool Drive(std::span<const std::string_view> words) {
    // Listing is accepted only as the sole word; with anything after it, the word is looked up as
    // a scenario name.
    if (words.size() == 1 && (words[0] == "--list" || words[0] == "--list-tests")) {
        List(words[0] == "--list-tests");
        return true;
    }
    if (words.empty() || !Scenario::All().contains(words[0]))
        throw Error("name a scenario\n{}", Usage);

    // Set before ParseOptions runs, so that --verbose can still lower the level to Info.
    Log::SetPrintLevel(LogLevel::Warning);
    const SessionResult result = Session(Scenario::All().at(words[0]), ParseOptions(words.subspan(1))).Run();
    const Value verdict = Value::Map{{"ok", result.Ok},
                                     {"steps", result.Steps},
                                     {"hash", fmt::format("{:016x}", result.Hash)},
                                     {"errors", result.Errors}};
    fmt::print("{}\n", verdict.ToJson());
    // Errors counted during the run fail it even when the scenario itself ended well.
    return result.Ok && result.Errors == 0;
}

}
}

int main(int count, char** arguments) {
    try {
        // The temporary vector lives until the whole expression ends, so the span that Drive takes
        // stays valid throughout the run.
        return vessen::Drive(std::vector<std::string_view>(arguments + 1, arguments + count)) ? EXIT_SUCCESS
                                                                                              : EXIT_FAILURE;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "vessen-drive: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
