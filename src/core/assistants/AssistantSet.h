#pragma once

#include "core/player/PlayerRig.h"

namespace vessen::inline core {

/// All that one clone is made from.
struct AssistantRecording {
    /// A recording with its JSON.
    struct Encoding {
        std::shared_ptr<const IRigInputRecording> Source;
        std::string Json = "null";
    };

    std::shared_ptr<const IRigInputRecording> Recording;
    std::optional<RigPose> PoseAtStart, PoseAtEnd;
    /// Unique within its context.
    int Identity = 0;
    /// 0 loops as soon as the recording allows.
    int MinLoopMeasures = 0;
    /// The longest loop a clone can be asked for, in measures; far more than a room's music ever takes.
    static constexpr int MostLoopMeasures = 1024;
    /// Shared by copies. A recording never changes, so it is encoded only once.
    std::shared_ptr<Encoding> Encoded = std::make_shared<Encoding>();

    static void Describe(TypeInfo<AssistantRecording>& type);

    const std::string& RecordingJson() const;
    /// Throws ContentError when the clone could not be played back as it stands.
    void Check() const;
};

/// The clones of one context, as a room's solution file holds them.
struct AssistantSet {
    std::vector<AssistantRecording> Recordings;
    int NextIdentity = 0;

    static void Describe(TypeInfo<AssistantSet>& type);
    /// Throws ContentError.
    static AssistantSet FromJson(std::string_view json);

    std::string ToJson() const;
};

}
