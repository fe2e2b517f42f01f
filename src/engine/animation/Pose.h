#pragma once

#include "engine/animation/Bindings.h"

#include <deque>

namespace vessen::inline engine {

/// A motion whose addresses were followed, once, to the objects of one player.
struct BoundMotion {
    struct Channel {
        const Track* Keys;
        size_t Property;
    };
    struct Call {
        float Time;
        std::function<void()> Make;
    };

    const Motion* Source;
    std::vector<Channel> Channels;
    std::vector<Call> Calls;
};

/// The properties that one player animates. Motions are mixed in, and then the result is written.
class Pose {
public:
    /// What a cross-fade starts from, and how far it has come.
    struct Fade {
        std::vector<Vector4> From;
        float Progress = 1.0f;
    };

    /// Logs and leaves out what leads nowhere. The result lasts as long as the pose.
    const BoundMotion& Bind(const Motion& motion, Transform& root, const Object& asset);

    /// Below a weight of 1, what was mixed in before, or else the value found on binding, shows through.
    void Mix(const BoundMotion& motion, float time, float weight = 1.0f, const Fade* fade = nullptr);
    void Write();
    void BeginFade(Fade& fade) const;
    /// Puts back the numbers and truth values found on binding.
    void Revert(const BoundMotion& motion);

private:
    struct Property {
        std::string Address;
        PropertyBinding Binding;
        Vector4 Rest, Mixed;
        const Value* Authored = nullptr;
        /// A bit for each axis that was mixed since the last writing.
        int Touched = 0;

        bool IsThere() const { return Binding.Target || !Binding.Target.WasSet(); }
        float Blend(float from, float to, float share) const;
    };

    size_t PropertyFor(const Track& track, Transform& root);

    // Deques, since what a write wakes may bind further motions.
    std::deque<BoundMotion> motions;
    std::deque<Property> properties;
};

}
