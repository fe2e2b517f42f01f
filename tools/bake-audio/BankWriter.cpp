/*
 * Turns the parsed bank into the baked Assets/Audio folder: sounds taken from the cache,
 * subtitles, and the Bank.json that describes them. Write builds one value for each event, and
 * building it already installs the files that belong to it. Output paths go through Claim, which
 * records them in a shared set, and at the end a regular file that is not in the set is removed. A
 * file written there without Claim would therefore be deleted in the same run.
 */
#include "BankWriter.h"

#include <algorithm>
#include <fmt/core.h>
#include <set>

namespace vessen::inline baking {
namespace {

namespace fs = std::filesystem;

class BankWriter {
public:
    BankWriter(const BankSource& source, const SoundCache& cache, const Path& root)
        : source(source), cache(cache), root(root) {}

    void Write() {
        Value::List events, globals;
        for (const EventSource& event : source.Events)
            events.push_back(Event(event));
        for (const auto& [name, parameter] : source.Parameters)
            if (IsGlobal(name))
                globals.push_back(Parameter(name, parameter));
        Files::WriteSafely(Claim("Assets/Audio/Bank.json"),
                           Value(Value::Map{{"Events", events}, {"Globals", globals}}).ToJson());

        // Paths are compared as text, which works since both sides begin with the same root. A
        // failure further up throws past this loop and leaves the old files in place.
        for (const auto& entry : fs::recursive_directory_iterator(root / "Assets/Audio"))
            if (entry.is_regular_file() && !written.contains(entry.path()))
                fs::remove(entry.path());
    }

private:
    Value Event(const EventSource& event) {
        const Line& head = event.Head;
        Value::List layers, parameters;
        std::map<std::string, double> longest;  // s, by timing
        for (const LayerSource& layer : event.Layers) {
            layers.push_back(Layer(layer, head));
            for (const Line& recipe : layer.Recipes) {
                const Value facts = cache.FactsOf(recipe);
                // A timing without recipes reads as 0 further down, since operator[] creates it
                // with that value.
                longest[layer.Timing] = std::max(longest[layer.Timing], facts.At("Seconds").AsDouble());
                for (const auto& [speaker, text] : facts.At("Subtitles").AsMap())
                    Files::Write(Claim(fmt::format("Assets/Audio/{}/{}.srt", head.Word(1), speaker)), text.AsText());
            }
        }
        for (const std::string& name : ListIn(head, "parameters"))
            parameters.push_back(Parameter(name, head));
        Value::Map ducks;
        for (const std::string& duck : ListIn(head, "duck"))
            ducks.push_back({Split(duck, ':').front(), head.ToNumber(Split(duck, ':').back())});

        const bool isEvent = head.Word(0) == "event";
        // "2:25" gives 2 and 25; a single "5" is both front and back, so both distances are 5.
        const std::vector<std::string> range = Split(head.Text("range", "2:25"), ':');
        // A snapshot is neither 3D nor one-shot. With a loop option the length is that option's
        // number; otherwise it is the longest Once file.
        return Value::Map{{"Path", head.Word(0) + ":/" + head.Word(1)},
                          {"Bus", head.Text("bus", "SFX")},
                          {"Is3D", isEvent && head.Text("space") != "flat"},
                          {"IsOneShot", isEvent && !head.Has("loop")},
                          {"MinDistance", head.ToNumber(range.front())},
                          {"MaxDistance", head.ToNumber(range.back())},
                          {"Length", head.Has("loop") ? head.Number("loop", 0) : longest["Once"]},
                          {"EndingLength", longest["Ending"]},
                          {"FadeIn", head.Number("fadein", 0)},
                          {"FadeOut", head.Number("fadeout", 0.2f)},
                          {"PitchVariation", head.Number("vary", 0)},
                          {"Parameters", parameters},
                          {"Layers", layers},
                          {"Ducks", ducks}};
    }

    Value Layer(const LayerSource& layer, const Line& event) {
        const auto checked = [&](const std::string& name) {
            // A parameter that is not global has to be listed by the event itself before a layer
            // may select or fade by it.
            if (const auto own = ListIn(event, "parameters"); !IsGlobal(name) && !std::ranges::count(own, name))
                layer.Head.Fail(fmt::format("the event has no parameter [{}]", name));
            return name;
        };
        // Files keep the order of Recipes: all takes for the first value of "each", then those for
        // the second.
        Value::List files;
        for (const Line& recipe : layer.Recipes)
            files.push_back(Install(cache.SoundOf(recipe)));

        Value result = Value::Map{{"Timing", layer.Timing}, {"Files", files}};
        if (layer.Head.Has("select"))
            result.Set("SelectBy", checked(layer.Head.Text("select")));
        if (layer.Head.Has("fade")) {
            const std::vector<std::string> fade = Split(layer.Head.Text("fade"), ':');
            if (fade.size() != 3)
                layer.Head.Fail("write fade=PARAMETER:SILENT:FULL");
            result.Set("FadeBy", checked(fade[0]));
            result.Set("SilentAt", layer.Head.ToNumber(fade[1]));
            result.Set("FullAt", layer.Head.ToNumber(fade[2]));
        }
        return result;
    }

    // The values come from the parameter's own definition; the user only gives the error its
    // place.
    Value Parameter(const std::string& name, const Line& user) const {
        if (!source.Parameters.contains(name))
            user.Fail(fmt::format("there is no parameter [{}]", name));
        const Line& line = source.Parameters.at(name);
        return Value::Map{{"Name", name},
                          {"Id", line.Text("id")},
                          {"Default", line.Number("default", 0)},
                          {"SeekSpeed", line.Number("seek", 0)}};
    }

    /// Links a cached sound into the build, or copies it when they lie on different disks. Answers its asset path.
    std::string Install(const Path& cached) {
        const std::string asset = "Assets/Audio/Sounds/" + cached.filename().string();
        // Claimed even if nothing gets copied, or the final sweep would remove a sound kept from
        // an earlier run.
        const Path target = Claim(asset);
        // A target that exists is taken as it is, so a cached file needs a new name whenever its
        // content changes.
        if (!fs::exists(target)) {
            std::error_code failed;
            // With an error code the call does not throw, so whatever stops the link, not only a
            // second disk, leads to the copy.
            fs::create_hard_link(cached, target, failed);
            if (failed)
                Files::WriteSafely(target, Files::Read(cached));
        }
        return asset;
    }

    const Path& Claim(const std::string& asset) {
        fs::create_directories((root / asset).parent_path());
        // Elements of a set do not move, so the reference holds while later paths are added;
        // claiming a path twice gives the first entry again.
        return *written.insert(root / asset).first;
    }

    bool IsGlobal(const std::string& name) const {
        return source.Parameters.contains(name) && source.Parameters.at(name).Text("scope") == "global";
    }

    static std::vector<std::string> ListIn(const Line& line, const std::string& option) {
        // Split turns an empty text into one empty name, which Parameter would look up and reject,
        // so a missing option has to give an empty list.
        return line.Has(option) ? Split(line.Text(option), ',') : std::vector<std::string>();
    }

    const BankSource& source;
    const SoundCache& cache;
    const Path& root;
    std::set<Path> written;
};

}

void WriteBank(const BankSource& source, const SoundCache& cache, const Path& bakedFolder) {
    BankWriter(source, cache, bakedFolder).Write();
}

}
