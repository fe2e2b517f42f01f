/*
 * Gathers the values of several motions per property and writes them out together. Bind resolves a
 * motion's addresses once, and tracks with the same address share one property. Mix then blends
 * samples into each property's pending value and marks the axes it changed. Write sends the marked
 * properties to their targets and clears the marks, so what is mixed between two writes belongs to
 * one result.
 */
#include "engine/animation/Pose.h"

#include "engine/system/Log.h"

namespace vessen::inline engine {

const BoundMotion& Pose::Bind(const Motion& motion, Transform& root, const Object& asset) {
    // A motion is known by its address and the channels point to its tracks, so it must stay in
    // place while the pose is used.
    if (const auto known = std::ranges::find(motions, &motion, &BoundMotion::Source); known != motions.end())
        return *known;

    BoundMotion& bound = motions.emplace_back();
    bound.Source = &motion;
    const auto attempt = [&](std::string_view address, const auto& work) {
        try {
            work();
        } catch (const Error& error) {
            Log::Error("[{}] on [{}]: [{}]: {}", asset.ToString(), root.GetGameObject().ToString(), address,
                       error.what());
        }
    };
    for (const Track& track : motion.Tracks())
        attempt(track.Address, [&] { bound.Channels.push_back({&track, PropertyFor(track, root)}); });
    for (const AnimationEvent& event : motion.Events())
        attempt(event.Address, [&] { bound.Calls.push_back({event.Time, BindEvent(root, event)}); });
    return bound;
}

size_t Pose::PropertyFor(const Track& track, Transform& root) {
    PropertyBinding binding = BindProperty(root, track);
    const size_t index = std::ranges::find(properties, track.Address, &Property::Address) - properties.begin();
    if (index == properties.size()) {
        // Read only when the address is new, so a motion bound later shares the first one's rest
        // value. Bindings without Get have no numbers to keep.
        const Vector4 rest = binding.Get ? binding.Get() : Vector4();
        properties.push_back({track.Address, std::move(binding), rest, rest});
    }
    return index;
}

// A share of 0.25 from 2 to 6 gives 3. Stepped values cannot be in between, so they take the new
// value at any share.
float Pose::Property::Blend(float from, float to, float share) const {
    if (share >= 1.0f || Binding.IsStepped)
        return to;
    return from + (Binding.IsRotation ? DeltaAngle(from, to) : to - from) * share;
}

void Pose::Mix(const BoundMotion& motion, float time, float weight, const Fade* fade) {
    for (const auto& [track, index] : motion.Channels) {
        Property& property = properties[index];
        if (!property.IsThere())
            continue;
        const PropertyBinding& binding = property.Binding;
        if (binding.Assign) {
            const Value* value = &track->KeyAt(time).Authored;
            // Such values ignore weight and fade. They are marked only when the key's value
            // changes, so Write assigns once per change and not in each frame.
            property.Touched |= std::exchange(property.Authored, value) != value;
            continue;
        }
        // The other axes stay as they are. Angles are not read back, which would fold them at a pitch of 90.
        if (track->Axis != Track::AllAxes && !property.Touched && !binding.IsRotation)
            property.Mixed = binding.Get();

        const Vector4 sample = binding.IsStepped ? track->KeyAt(time).Numbers : track->NumbersAt(time);
        // A property bound after the fade began has no starting value and is not faded.
        const bool fading = fade && index < fade->From.size();
        for (int axis = 0; axis < 4; ++axis) {
            if (track->Axis != Track::AllAxes && track->Axis != axis)
                continue;
            // The first motion to reach an axis blends over the rest value, later ones over the
            // result so far. From a rest of 0, 10 at full weight gives 10, and then 20 at a weight
            // of 0.25 gives 12.5.
            const float below = property.Touched & (1 << axis) ? property.Mixed[axis] : property.Rest[axis];
            const float value = property.Blend(below, sample[axis], weight);
            property.Mixed[axis] =
                fading ? property.Blend(fade->From[index][axis], value, SmoothStep(fade->Progress)) : value;
            property.Touched |= 1 << axis;
        }
    }
}

void Pose::Write() {
    for (size_t index = 0; index < properties.size(); ++index) {
        Property& property = properties[index];
        // The mark is cleared even when the target is gone.
        if (!std::exchange(property.Touched, 0) || !property.IsThere())
            continue;
        if (property.Binding.Assign)
            property.Binding.Assign(*property.Authored);
        else
            property.Binding.Set(property.Mixed);
    }
}

void Pose::BeginFade(Fade& fade) const {
    fade.Progress = 0.0f;
    fade.From.clear();
    // Stored in the order of properties, so Mix can look values up by the same index.
    for (const Property& property : properties)
        fade.From.push_back(property.Mixed);
}

void Pose::Revert(const BoundMotion& motion) {
    for (const BoundMotion::Channel& channel : motion.Channels) {
        Property& property = properties[channel.Property];
        property.Mixed = property.Rest;
        // Any mark but zero makes Write send the whole vector. Assigned values have no rest to go
        // back to.
        property.Touched = !property.Binding.Assign;
    }
    Write();
}

}
