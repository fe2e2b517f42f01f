#pragma once

#include "core/harness/BuildMetadata.h"
#include "core/input/GlobalInputs.h"
#include "core/input/InputRecording.h"
#include "core/input/RecordedNonDeterminism.h"
#include "engine/system/Files.h"

namespace vessen::inline core {

/// All the input of one run: the content of a ".recordedinputs" file.
struct RecordedInputs {
    static constexpr std::string_view Extension = ".recordedinputs";

    std::optional<GitInfo> RepoInfo;
    /// Each has the same number of frames.
    std::vector<InputRecording> Inputs;
    GlobalInputs Globals;
    RecordedNonDeterminism NonDeterminism;

    static void Describe(TypeInfo<RecordedInputs>& type);
    /// Throws ContentError.
    static RecordedInputs FromJson(std::string_view json);
};

/// A run's recording stored for replay, under the name that the setting RecordingToPlay gives.
struct InputRecordingAsset {
    std::string Data;  ///< the JSON text, compressed
    std::string Filename;

    /// These throw for a name that is not plain, and for a file that cannot be read or written.
    static InputRecordingAsset Load(const Path& dataFolder, std::string_view name);
    Path Store(const Path& dataFolder) const;
    /// From a ".recordedinputs" file, which must be a readable one.
    static InputRecordingAsset Pack(const Path& file, std::string name);

    RecordedInputs Deserialize() const;
};

}
