#pragma once

#include "core/player/PlayerRig.h"

#include <mutex>

namespace vessen::inline core {

/// All that one clone is made from.
struct AssistantRecording {
    /// A recording with its JSON, shared by copies on any thread: the save's writes encode beside the frames.
    struct Encoding {
        std::mutex Lock;
        std::shared_ptr<const IRigInputRecording> Source;
        std::shared_ptr<const std::string> Json;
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

    /// Encodes the recording the first time it is asked for, on whichever thread asks.
    std::shared_ptr<const std::string> RecordingJson() const;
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
