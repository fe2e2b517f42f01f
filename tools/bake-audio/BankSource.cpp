/*
 * Reads the bank files in Assets/Audio and turns each event or snapshot into layers of recipes
 * with the named definitions put in. The constructor first files the head lines by kind and only
 * then reads the events, so an event may use a sound from a later file. ReadEvent cuts a body into
 * layers and takes, AddRecipes multiplies each take by its values and numbers, and Resolved looks
 * the names up. A wrong line ends the whole read with an exception.
 */
#include "BankSource.h"

#include "Speech.h"

#include <algorithm>
#include <fmt/core.h>
#include <set>
#include <utility>

namespace vessen::inline baking {
namespace {

// Depth starts at 0, so nine nested uses pass and the tenth fails; a sound that names itself ends
// there too instead of recursing for ever.
constexpr int DeepestUse = 8;

const std::string RecipeOptions = "chords decay level loop reverb space";
const std::string HeadOptions = RecipeOptions + " bank bus default duck each fade fadein fadeout id parameters pace "
                                                "pitch program range ring scope seek select takes vary velocity voice";
const std::string LineOptions = "above at below climb env every gain harmonics jitter len octave over pan pitch q ring "
                                "scatter spread step swell times tremolo uneven velocity vibrato";

bool IsAmong(const std::string& option, const std::string& names) {
    // The added spaces make it match whole names: "pit" is sought as " pit " and so not found in
    // "pitch".
    return (' ' + names + ' ').find(' ' + option + ' ') != std::string::npos;
}

// Runs on lines as they were written, before Inherit gives a line options, such as an instrument's
// "program", that it may not state itself.
void CheckOptions(const Line& line, const std::string& known) {
    for (const auto& [name, value] : line.Options)
        if (!IsAmong(name, known))
            line.Fail(fmt::format("there is no option [{}] here", name));
    for (const Line& inner : line.Body)
        CheckOptions(inner, inner.Word(0) == "layer" ? HeadOptions : LineOptions);
}

const Line& Named(const std::map<std::string, Line>& definitions, const Line& user) {
    const auto found = definitions.find(user.Word(1));
    if (found == definitions.end())
        user.Fail(fmt::format("nothing is called [{}]", user.Word(1)));
    return found->second;
}

std::string TimingOf(const Line& layer) {
    if (layer.Word(0) != "layer" || layer.Words.size() == 1)
        return layer.Has("loop") ? "Loop" : "Once";
    std::string timing = layer.Word(1);
    if (!IsAmong(timing, "once ending solo"))
        layer.Fail("a layer is once, ending or solo, or else as its event");
    timing[0] = static_cast<char>(std::toupper(timing[0]));
    return timing;
}

}

BankSource::BankSource(Path root) : checkout(std::move(root)) {
    // A directory is listed in no fixed order; sorting makes the order of entries, and so which of
    // two equal names fails, the same on every run.
    std::set<Path> files;
    for (const auto& entry : std::filesystem::directory_iterator(checkout / "Assets/Audio"))
        if (entry.path().extension() == ".bank")
            files.insert(entry.path());

    // Events and snapshots share one map, so they cannot share a name.
    std::map<std::string, Line> events;
    const std::map<std::string, std::map<std::string, Line>*> kinds{{"event", &events},           {"snapshot", &events},
                                                                    {"parameter", &Parameters},   {"sound", &sounds},
                                                                    {"instrument", &instruments}, {"speaker", &cast}};
    for (const Path& file : files) {
        // Defaults hold for the events below them in the same file, and a second defaults line
        // replaces the first.
        Line defaults;
        for (Line& head : Line::ParseFile(file.filename().string(), Files::Read(file))) {
            CheckOptions(head, HeadOptions);
            if (head.Word(0) == "defaults") {
                defaults = head;
                continue;
            }
            if (head.Word(0) == "event")
                head.Inherit(defaults);
            if (!kinds.contains(head.Word(0)))
                head.Fail("no such kind of entry");
            if (!kinds.at(head.Word(0))->emplace(head.Word(1), head).second)
                head.Fail("the name is taken");
        }
    }
    for (const auto& [name, head] : events)
        Events.push_back(ReadEvent(head));
}

EventSource BankSource::ReadEvent(const Line& head) const {
    EventSource event{head};
    LayerSource layer{head, TimingOf(head)};
    std::vector<Line> lines;
    const auto endTake = [&] { AddRecipes(layer, std::exchange(lines, {}), head); };
    const auto endLayer = [&] {
        endTake();
        // An event whose body starts with a layer line leaves the layer made from its own head
        // without recipes, and that one is dropped here.
        if (!layer.Recipes.empty())
            event.Layers.push_back(layer);
    };

    for (Line line : head.Body) {
        if (line.Word(0) == "layer") {
            endLayer();
            // Has to come before TimingOf, so that a bare layer in a looping event finds the loop
            // option and is a Loop too.
            line.Inherit(head);
            layer = {line, TimingOf(line)};
        } else if (line.Word(0) == "take") {
            endTake();
        } else {
            lines.push_back(line);
        }
    }
    endLayer();
    return event;
}

void BankSource::AddRecipes(LayerSource& layer, const std::vector<Line>& lines, const Line& event) const {
    if (lines.empty())
        return;
    // Without "each", Split gives one empty value, so the loop still runs once. With each=a,b and
    // takes=2 the recipes are a0, a1, b0, b1.
    for (const std::string& value : Split(layer.Head.Text("each"), ','))
        for (int take = 0; take < static_cast<int>(layer.Head.Number("takes", 1)); ++take) {
            // The take number is the recipe's one word and keeps takes of equal lines apart in
            // Canonical.
            Line recipe{layer.Head.Place, {std::to_string(take)}, layer.Head.Options};
            std::erase_if(recipe.Options, [](const auto& option) { return !IsAmong(option.first, RecipeOptions); });
            if (layer.Timing == "Once" || layer.Timing == "Ending")
                recipe.Options.erase("loop");
            for (Line line : lines) {
                // Done before Resolved, so that a looked-up name may hold the value: with
                // each=wood, "use $_step" finds "wood_step".
                for (std::string& word : line.Words)
                    if (word.starts_with('$'))
                        word.replace(0, 1, value);
                recipe.Body.push_back(Resolved(line, event));
            }
            layer.Recipes.push_back(recipe);
        }
}

Line BankSource::Resolved(Line line, const Line& event, int depth) const {
    if (line.Word(0) == "play" || line.Word(0) == "hold") {
        line.Inherit(Named(instruments, line));
    } else if (line.Word(0) == "use") {
        if (depth > DeepestUse)
            line.Fail("the sound uses itself");
        for (const Line& inner : Named(sounds, line).Body)
            line.Body.push_back(Resolved(inner, event, depth + 1));
    } else if (line.Word(0) == "speak") {
        // "VO/A/B" speaks "Assets/Dialogue/A/B.screenplay"; without one it is a moment's silence.
        const std::string& path = event.Word(1);
        // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
        const std::string screenplay = "Assets/Dialogue/" + path.substr(path.find('/') + 1) + ".screenplay";
        if (std::filesystem::exists(checkout / screenplay))
            line.Body = ReadScreenplay(screenplay, Files::Read(checkout / screenplay), cast);
    }
    return line;
}

}
