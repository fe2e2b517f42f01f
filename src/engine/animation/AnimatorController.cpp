/*
 * Turns parameters, states and transitions as they are written into lists that refer to each other
 * by index, so that taking a transition needs no look-up by name. The order of reading matters:
 * parameters come first, because states and conditions look them up, and within a layer the states
 * come before the transitions that lead between them. A name that is not found throws
 * ContentError, so the indices that are stored fit their lists.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/assets/ContentReader.h"

namespace vessen::inline engine {

VESSEN_REGISTER(AnimatorController);

namespace {

// ReadTransition unpacks these by position, so the order of the fields counts. After is optional,
// to tell one left out from a written 0.
struct TransitionSource {
    std::string From, To;
    std::string When;
    std::optional<float> After;
    float Fade = 0.0f;

    static void Describe(TypeInfo<TransitionSource>& type) {
        type.Field("From", &TransitionSource::From)
            .Field("To", &TransitionSource::To)
            .Field("When", &TransitionSource::When)
            .Field("After", &TransitionSource::After)
            .Field("Fade", &TransitionSource::Fade);
    }
};

/// FNV-1a. Saves hold these, so it must not change.
int HashOf(std::string_view text) {
    uint32_t hash = 2166136261u;
    // Taken as unsigned, since a negative char would spread its sign over the upper bits and
    // change the hash.
    for (const unsigned char letter : text)
        hash = (hash ^ letter) * 16777619u;
    return static_cast<int>(hash);
}

std::string_view Trimmed(std::string_view text) {
    // For text of spaces alone the search gives npos, which min turns into the whole length;
    // below, npos + 1 is 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Makes a plain function of each comparison, as Condition::Holds keeps a bare pointer.
template <class Comparison>
bool Compare(double value, double operand) {
    return Comparison()(value, operand);
}

int RequireState(const AnimatorController::Layer& layer, std::string_view name) {
    const auto found = std::ranges::find(layer.States, name, &AnimatorController::State::Name);
    if (found == layer.States.end())
        throw ContentError("there is no state [{}]", name);
    return static_cast<int>(found - layer.States.begin());
}

}

void AnimatorController::State::Describe(TypeInfo<State>& type) {
    type.Extends<Motion>()
        .Field("Clip", &State::Clip)
        .Field("Speed", &State::Speed)
        .Field("Notify", &State::Notify)
        .Field("TimeFrom", &State::TimeFrom);
}

void AnimatorController::LayerSource::Describe(TypeInfo<LayerSource>& type) {
    type.Field("Weight", &LayerSource::Weight)
        .Field("States", &LayerSource::States)
        .Field("Transitions", &LayerSource::Transitions);
}

void AnimatorController::Describe(TypeInfo<AnimatorController>& type) {
    type.Field("Parameters", &AnimatorController::authoredParameters)
        .Field("States", &AnimatorController::authoredStates)
        .Field("Transitions", &AnimatorController::authoredTransitions)
        .Field("Layers", &AnimatorController::authoredLayers);
}

int AnimatorController::FindParameter(std::string_view name) const {
    const auto found = std::ranges::find(parameters, name, &Parameter::Name);
    return found == parameters.end() ? None : static_cast<int>(found - parameters.begin());
}

void AnimatorController::OnLoaded() {
    for (const auto& [name, initial] : authoredParameters.AsMap()) {
        const bool isTrigger = initial == Value("trigger");
        if (!isTrigger && !initial.IsBool() && !initial.IsNumber())
            throw ContentError("the parameter [{}] is a number, true, false or \"trigger\"", name);
        // All become numbers: 3 stays 3, true is 1, and both false and "trigger" are 0, so a
        // trigger starts out unset.
        parameters.push_back({name, initial.IsNumber() ? initial.AsDouble() : initial == Value(true), isTrigger});
    }
    // Added even when [Layers] is empty; as AddLayer insists on a state, a loaded controller has
    // something to play.
    AddLayer("Base Layer", {1.0f, authoredStates, authoredTransitions});
    for (const Value::Member& layer : authoredLayers.AsMap())
        InContext("layer [" + layer.Name + "]", [&] { AddLayer(layer.Name, FromValue<LayerSource>(layer.Content)); });
}

void AnimatorController::AddLayer(const std::string& name, const LayerSource& source) {
    Layer& layer = layers.emplace_back(Layer{name, source.Weight, {}, {}});
    for (const Value::Member& member : source.States.AsMap()) {
        InContext("state [" + member.Name + "]", [&] {
            State& state = layer.States.emplace_back();
            ContentReader reader;
            ReadValue(state, member.Content, reader);
            state.Compile();
            // Asked after Compile, since only then are the tracks and the final duration known.
            if (state.Clip && (state.Loop || state.Duration > 0.0f || !state.Tracks().empty()))
                throw ContentError("its [Clip] gives it its tracks, duration and looping");
            state.Name = member.Name;
            state.FullPathHash = HashOf(name + "." + member.Name);
            state.TimeParameter = state.TimeFrom.empty() ? None : RequireParameter(state.TimeFrom);
        });
    }
    if (layer.States.empty())
        throw ContentError("[States] needs at least one state");
    for (const Value& transition : source.Transitions.AsList())
        layer.Transitions.push_back(
            InContext("transition " + transition.ToJson(), [&] { return ReadTransition(layer, transition); }));
}

AnimatorController::Transition AnimatorController::ReadTransition(const Layer& layer, const Value& source) const {
    const auto [from, to, when, after, fade] = FromValue<TransitionSource>(source);
    // Where After is left out, a transition without conditions waits for the end of the state, at
    // 1, and one with conditions may go at once, at 0.
    Transition transition{from.empty() ? AnyState : RequireState(layer, from),
                          RequireState(layer, to),
                          {},
                          after.value_or(when.empty() ? 1.0f : 0.0f),
                          fade};
    // "run && speed > 2" gives "run" and "speed > 2"; after the last part, start lies beyond the
    // end, which stops the loop.
    for (size_t start = 0; start < when.size();) {
        const size_t end = std::min(when.find("&&", start), when.size());
        transition.Conditions.push_back(ReadCondition(Trimmed(std::string_view(when).substr(start, end - start))));
        start = end + 2;
    }
    return transition;
}

AnimatorController::Condition AnimatorController::ReadCondition(std::string_view text) const {
    // The signs of two characters come first, or "speed >= 2" would split at ">" and leave "= 2"
    // as the operand.
    static constexpr std::pair<std::string_view, bool (*)(double, double)> Operators[] = {
        {"==", Compare<std::equal_to<>>},   {"!=", Compare<std::not_equal_to<>>}, {">=", Compare<std::greater_equal<>>},
        {"<=", Compare<std::less_equal<>>}, {">", Compare<std::greater<>>},       {"<", Compare<std::less<>>}};
    for (const auto& [sign, holds] : Operators)
        if (const size_t at = text.find(sign); at != text.npos)
            return {RequireParameter(Trimmed(text.substr(0, at))), holds,
                    Value::Parse(text.substr(at + sign.size())).AsFloat()};
    if (text.starts_with('!'))
        return {RequireParameter(text.substr(1)), Compare<std::equal_to<>>};
    // A bare name holds for whatever is not 0, the default operand: a set trigger, true, or any
    // other number.
    return {RequireParameter(text), Compare<std::not_equal_to<>>};
}

int AnimatorController::RequireParameter(std::string_view name) const {
    const int index = FindParameter(name);
    if (index == None)
        throw ContentError("there is no parameter [{}]", name);
    return index;
}

}
