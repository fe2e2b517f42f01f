#pragma once

#include "engine/audio/SampleClip.h"
#include "engine/system/Files.h"

namespace vessen::inline core {

/// Sixteen-bit PCM WAV data, as a speech service takes it, or for a file.
namespace SaveWav {

inline constexpr int HeaderSize = 44;  ///< bytes
inline constexpr float RescaleFactor = 32767.0f;

/// Replaces the file with exactly the used length of the clip's data.
void Save(const Path& filepath, const SampleClip& clip, bool trim);
/// Its first `length` bytes are used.
std::vector<uint8_t> GetWav(const SampleClip& clip, uint32_t& length, bool trim);
/// The samples as whole numbers from offset 44, trimmed of silence at either end if asked.
std::vector<uint8_t> ConvertAndWrite(const SampleClip& clip, uint32_t& length, uint32_t& samplesAfterTrimming,
                                     bool trim);
/// `length` is the whole data's, `samples` the number of 16-bit values. Answers the header's size.
int WriteWavHeader(std::vector<uint8_t>& buffer, uint32_t sampleRateHz, uint16_t channels, uint32_t length,
                   uint32_t samples);
std::vector<uint8_t> GetWavFromPCM16Bytes(const std::vector<uint8_t>& pcmBytes, uint32_t sampleRateHz,
                                          uint16_t channels);
void AddDataToBuffer(std::vector<uint8_t>& buffer, size_t& offset, std::span<const uint8_t> bytes);

}

}
