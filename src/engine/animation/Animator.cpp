/*
 * Runs each layer of a controller as a state machine of its own, over one shared list of
 * parameters and one shared pose. Evaluate goes through the layers three times: first each may
 * take a transition and moves its playhead on, then all are mixed into the pose if anything
 * changed, and last come announcements and events, so that listeners find the new pose already
 * written. Layers() sets this up at first use, so the public methods go through it before they
 * touch a layer or a parameter.
 */
#include "engine/animation/Animator.h"

#include "engine/system/Log.h"

namespace vessen::inline engine {

VESSEN_REGISTER(Animator);

void Animator::Describe(TypeInfo<Animator>& type) {
    type.Extends<AnimationPlayer>()
        .Field("Controller", &Animator::Controller)
        .Field("Speed", &Animator::Speed)
        .Method("SetTrigger", &Animator::SetTrigger);
}

// Above 0 whatever the motion, since Info divides by it.
float Animator::Layer::Length() const {
    return Playing->Source->Duration > 0.0f ? Playing->Source->Duration : 1.0f;
}

AnimatorStateInfo Animator::Layer::Info() const {
    return {Current().Name, Current().FullPathHash, static_cast<float>(Head.Time / Length())};
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Layer& played = Layers().at(layer);
    const auto& states = played.Source->States;
    const auto found = std::ranges::find(states, state, &AnimatorController::State::Name);
    if (found == states.end())
        return Log::Warning("[{}] has no state [{}].", ToString(), state);
    Enter(played, static_cast<int>(found - states.begin()), 0.0f);
    // Comes after Enter, which puts the playhead at 0; 0.25 of a motion of 4 seconds starts at
    // second 1.
    played.Head.JumpTo(double{normalizedTime} * played.Length());
}

void Animator::Play(int fullPathHash, int layer, float normalizedTime) {
    const auto& states = Layers().at(layer).Source->States;
    const auto found = std::ranges::find(states, fullPathHash, &AnimatorController::State::FullPathHash);
    // An unknown hash goes on as its digits, so that the other Play gives the warning.
    Play(found == states.end() ? std::to_string(fullPathHash) : found->Name, layer, normalizedTime);
}

AnimatorStateInfo Animator::CurrentState(int layer) {
    return Layers().at(layer).Info();
}

int Animator::LayerIndex(std::string_view name) {
    for (int index = 0; index < LayerCount(); ++index)
        if (layers[index].Source->Name == name)
            return index;
    return -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    changed |= std::exchange(Layers().at(layer).Weight, Clamp01(weight)) != weight;
}

void Animator::Evaluate(float seconds) {
    for (Layer& layer : Layers()) {
        TakeTransition(layer);
        MoveOn(layer, seconds * Speed);
    }
    // Cleared before any listener runs, so that a Play from one marks the pose for the next
    // Evaluate.
    if (std::exchange(changed, false)) {
        for (const Layer& layer : layers)
            pose.Mix(*layer.Playing, layer.Playing->Source->Wrap(layer.Head.Time), layer.Weight, &layer.Fade);
        pose.Write();
    }
    for (Layer& layer : layers) {
        // Marked before the signal goes out; a listener that enters another state clears the mark,
        // and the next Evaluate announces that one.
        if (!std::exchange(layer.Announced, true) && layer.Current().Notify)
            OnStateEnter.Emit(layer.Info());
        RaiseEvents(*layer.Playing, layer.Head);
    }
}

std::vector<Animator::Layer>& Animator::Layers() {
    if (!layers.empty() || !Controller)
        return layers;
    for (const AnimatorController::Parameter& parameter : Controller->Parameters())
        parameters.push_back(parameter.Initial);
    for (const AnimatorController::Layer& source : Controller->Layers()) {
        for (const AnimatorController::State& state : source.States)
            Bind(state.Played(), *Controller);
        Layer& layer = layers.emplace_back();
        layer.Source = &source;
        layer.Weight = source.Weight;
        Enter(layer, 0, 0.0f);
    }
    return layers;
}

double* Animator::FindParameter(std::string_view name) {
    // Asking for the layers first fills the parameters, in the controller's own order, so that its
    // index fits both lists. Without a controller there are no layers, and it is not touched.
    const int index = Layers().empty() ? AnimatorController::None : Controller->FindParameter(name);
    if (index != AnimatorController::None)
        return &parameters.at(index);
    Log::Warning("[{}] has no parameter [{}].", ToString(), name);
    return nullptr;
}

void Animator::Set(std::string_view name, double value) {
    if (double* parameter = FindParameter(name))
        *parameter = value;
}

double Animator::Get(std::string_view name) {
    const double* parameter = FindParameter(name);
    return parameter ? *parameter : 0.0;
}

void Animator::Enter(Layer& layer, int state, float fadeSeconds) {
    layer.State = state;
    layer.Playing = &Bind(layer.Current().Played(), *Controller);
    layer.Head.JumpTo(0.0);
    layer.Announced = false;
    layer.FadeSeconds = fadeSeconds;
    // Progress 1 means that no fade runs. One begins only with a positive FadeSeconds, by which
    // MoveOn divides.
    layer.Fade.Progress = 1.0f;
    if (fadeSeconds > 0.0f)
        pose.BeginFade(layer.Fade);
    changed = true;
}

// At most one transition is taken in a call, the first in written order that fits. Only the one
// taken spends its triggers, and as the layers share them, a later layer no longer sees a trigger
// that an earlier one used.
void Animator::TakeTransition(Layer& layer) {
    using Condition = AnimatorController::Condition;
    const auto holds = [&](const Condition& c) { return c.Holds(parameters[c.Parameter], c.Operand); };
    const auto isTrigger = [&](const Condition& c) { return Controller->Parameters()[c.Parameter].IsTrigger; };

    for (const AnimatorController::Transition& transition : layer.Source->Transitions) {
        // From any state, only a trigger may start the current one over: a lasting condition would hold it at its
        // start.
        const bool leadsOn = transition.From == AnimatorController::AnyState
                                 ? transition.To != layer.State || std::ranges::any_of(transition.Conditions, isTrigger)
                                 : transition.From == layer.State;
        if (!leadsOn || !layer.Head.HasReached(double{transition.After} * layer.Playing->Source->Duration) ||
            !std::ranges::all_of(transition.Conditions, holds))
            continue;
        for (const Condition& condition : transition.Conditions)
            if (isTrigger(condition))
                parameters[condition.Parameter] = 0.0;
        return Enter(layer, transition.To, transition.Fade);
    }
}

void Animator::MoveOn(Layer& layer, float seconds) {
    const AnimatorController::State& state = layer.Current();
    const Motion& motion = *layer.Playing->Source;
    const float before = motion.Wrap(layer.Head.Time);
    if (state.TimeParameter == AnimatorController::None)
        layer.Head.Time += seconds * state.Speed;
    else
        layer.Head.JumpTo(parameters[state.TimeParameter] * motion.Duration);

    // Looks at the fade before moving it, so that the step that ends it is still written: from
    // 0.9, with 0.1 of 0.5 seconds, Progress goes to 1.1, and from then on the fade asks for no
    // more writing.
    changed |= before != motion.Wrap(layer.Head.Time) || layer.Fade.Progress < 1.0f;
    if (layer.Fade.Progress < 1.0f)
        layer.Fade.Progress += seconds / layer.FadeSeconds;
}

}
