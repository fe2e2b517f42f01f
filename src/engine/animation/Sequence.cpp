/*
 * Plays a group of tweens as one, each at its own offset. Append places a part at the current end,
 * Join beside the part last appended, and both go through Insert, which lengthens the sequence as
 * needed. When the sequence moves, Apply passes its position on to the parts, less their offsets.
 */
#include "engine/animation/Tweens.h"
#include "engine/system/Error.h"

namespace vessen::inline engine {

namespace {

class SequenceState final : public detail::TweenState {
public:
    float LastAppended = 0.0f;  ///< seconds

    void Insert(float at, std::shared_ptr<TweenState> part) {
        if (part->Loops < 0)
            throw Error("An endless tween cannot be part of a sequence.");
        part->Nested = true;
        // With a part of 2 seconds at 0, joining one of 3 makes the duration 3, and the next
        // Append starts there.
        Duration = std::max(Duration, at + static_cast<float>(part->FullDuration()));
        parts.push_back({at, std::move(part)});
    }

    bool LostTarget() const override {
        // One part that lost its target makes the whole sequence count as lost.
        return TweenState::LostTarget() ||
               std::ranges::any_of(parts, [](const Part& part) { return part.State->LostTarget(); });
    }

private:
    struct Part {
        float At;
        std::shared_ptr<TweenState> State;
    };

    void Apply(float position) override {
        const float previous = std::exchange(shown, position);
        const bool forwards = position >= previous;
        for (size_t i = 0; i < parts.size() && !Killed && !LostTarget(); ++i) {
            // Going backwards visits the parts in reverse, so the earliest has the last word on a
            // shared value. The copy keeps the part alive if a callback adds to the list.
            const Part part = parts[forwards ? i : parts.size() - 1 - i];
            // Forwards, a part is due from its start until it is complete. Backwards, it is due if
            // the previous position had reached it: from 3 to 1, a part at 2 is sent to -1.
            const bool due = forwards ? position + TimeTolerance >= part.At && !part.State->IsComplete()
                                      : previous + TimeTolerance >= part.At;
            if (due && !part.State->Killed)
                part.State->GoTo(position - part.At);
        }
    }

    std::vector<Part> parts;
    float shown = 0.0f;
};

}

Sequence Sequence::Create() {
    const auto sequence = std::make_shared<SequenceState>();
    detail::StartTween(sequence);
    return Sequence(sequence);
}

Sequence Sequence::Append(const Tween& tween) const {
    static_cast<SequenceState&>(State()).LastAppended = State().Duration;
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
    auto& sequence = static_cast<SequenceState&>(State());
    // The pointer shares ownership with the tween's own handle, and State throws if that is empty.
    sequence.Insert(sequence.LastAppended, {tween.state, &tween.State()});
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    // Without a callback, the part only takes up time.
    return Append(Tweens::DelayedCall(seconds, {}));
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    return Append(Tweens::DelayedCall(0.0f, std::move(callback)));
}

}
