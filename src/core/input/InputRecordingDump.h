#pragma once

#include "core/input/RecordedInputs.h"

namespace vessen::inline core {

/// One ".csv" file for each device, in "Temp/InputRecordingDump/<its name>" below the working folder.
void DumpInputRecordingAsset(const InputRecordingAsset& asset);
/// A line for each control and a column for each frame, separated by "|".
void DumpInputRecording(const InputRecording& recording, const Path& dumpPath);
void DumpMemory(std::span<const std::byte> memory, const Path& file);

}
