/*
 * Turns float samples into a 16-bit WAV in memory, and into a file if asked. ConvertAndWrite
 * leaves room for the header and writes the samples behind it; WriteWavHeader then fills the gap,
 * since its sizes are known only after trimming. The buffer can be longer than the data, so the
 * length handed back says how much of it counts.
 */
#include "core/debug/SaveWav.h"

namespace vessen::inline core {
namespace {

// Writes the lowest byte first, as WAV wants, whatever the machine's own byte order: a 16-bit
// 0x1234 becomes 34 12. The type of the value decides how many bytes are written.
template <class T>
void AddNumber(std::vector<uint8_t>& buffer, size_t& offset, T value) {
    std::array<uint8_t, sizeof(T)> bytes;
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    SaveWav::AddDataToBuffer(buffer, offset, bytes);
}

void AddText(std::vector<uint8_t>& buffer, size_t& offset, std::string_view text) {
    SaveWav::AddDataToBuffer(buffer, offset, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}

void SaveWav::Save(const Path& filepath, const SampleClip& clip, bool trim) {
    uint32_t length = 0;
    const std::vector<uint8_t> wav = GetWav(clip, length, trim);
    std::filesystem::create_directories(filepath.parent_path());
    // Cuts the buffer at length, leaving out the unused tail that trimming makes.
    Files::Write(filepath, std::string_view(reinterpret_cast<const char*>(wav.data()), length));
}

std::vector<uint8_t> SaveWav::GetWav(const SampleClip& clip, uint32_t& length, bool trim) {
    uint32_t samples = 0;
    std::vector<uint8_t> buffer = ConvertAndWrite(clip, length, samples, trim);
    WriteWavHeader(buffer, static_cast<uint32_t>(clip.SampleRate), static_cast<uint16_t>(clip.Channels), length,
                   samples);
    return buffer;
}

std::vector<uint8_t> SaveWav::ConvertAndWrite(const SampleClip& clip, uint32_t& length, uint32_t& samplesAfterTrimming,
                                              bool trim) {
    // Beyond full scale a sample is held at full scale, rather than wrapping round to the other side.
    std::vector<int32_t> numbers(clip.Samples.size());
    // The cast drops the fraction: 0.5 becomes 16383, and -1 becomes -32767.
    std::ranges::transform(clip.Samples, numbers.begin(),
                           [](float v) { return static_cast<int32_t>(std::clamp(v, -1.0f, 1.0f) * RescaleFactor); });
    // Both ends are inclusive. They stay at the whole clip without trimming, and also when
    // trimming finds nothing but silence.
    size_t first = 0, last = numbers.empty() ? 0 : numbers.size() - 1;
    if (trim && !numbers.empty()) {
        // Silence is exactly zero after conversion, so a sample below 1/32767 in size counts as
        // silent.
        const auto sounding = [](int32_t n) { return n != 0; };
        const auto begin = std::ranges::find_if(numbers, sounding);
        if (begin != numbers.end()) {
            // Whole frames, so that each value keeps its channel.
            const size_t channels = static_cast<size_t>(std::max(clip.Channels, 1));
            // base() of the reverse iterator points one past the last sounding value.
            const auto after = std::ranges::find_if(numbers.rbegin(), numbers.rend(), sounding).base();
            const size_t end = static_cast<size_t>(after - numbers.begin());
            first = static_cast<size_t>(begin - numbers.begin()) / channels * channels;
            // Rounds up to the end of a frame. In stereo with 10 values, sounding from index 3 to
            // 6, first becomes 2 and last becomes 7: three whole frames. The min keeps an
            // incomplete last frame within the clip.
            last = std::min((end - 1) / channels * channels + channels, numbers.size()) - 1;
        }
    }
    // Without the check an empty clip would count one sample, as both ends are 0.
    const size_t count = numbers.empty() ? 0 : last - first + 1;

    // Sized for the untrimmed clip; what trimming saves stays as zeros after the used part.
    std::vector<uint8_t> buffer(2 * numbers.size() + HeaderSize);
    size_t offset = HeaderSize;
    for (size_t i = first; i < first + count; ++i)
        AddNumber(buffer, offset, static_cast<uint16_t>(numbers[i] & 0xFFFF));
    length = static_cast<uint32_t>(HeaderSize + 2 * count);
    samplesAfterTrimming = static_cast<uint32_t>(count);
    return buffer;
}

int SaveWav::WriteWavHeader(std::vector<uint8_t>& buffer, uint32_t sampleRateHz, uint16_t channels, uint32_t length,
                            uint32_t samples) {
    size_t offset = 0;
    AddText(buffer, offset, "RIFF");
    // The RIFF size leaves out its own four bytes and the four of the tag before it.
    AddNumber(buffer, offset, length - 8);
    AddText(buffer, offset, "WAVE");
    AddText(buffer, offset, "fmt ");
    AddNumber(buffer, offset, uint32_t{16});
    AddNumber(buffer, offset, uint16_t{1});
    AddNumber(buffer, offset, channels);
    AddNumber(buffer, offset, sampleRateHz);
    // Bytes per second, at two bytes a sample: 16000 Hz in mono gives 32000.
    AddNumber(buffer, offset, sampleRateHz * channels * 2u);
    AddNumber(buffer, offset, static_cast<uint16_t>(channels * 2u));
    AddNumber(buffer, offset, uint16_t{16});
    AddText(buffer, offset, "data");
    AddNumber(buffer, offset, samples * 2u);
    // The widths written above add up to HeaderSize, 44; a field of another type would shift the
    // samples' start.
    return static_cast<int>(offset);
}

std::vector<uint8_t> SaveWav::GetWavFromPCM16Bytes(const std::vector<uint8_t>& pcmBytes, uint32_t sampleRateHz,
                                                   uint16_t channels) {
    std::vector<uint8_t> wav(pcmBytes.size() + HeaderSize);
    WriteWavHeader(wav, sampleRateHz, channels, static_cast<uint32_t>(wav.size()),
                   static_cast<uint32_t>(pcmBytes.size() / 2));
    // The bytes go in unchanged, so they must already be 16-bit samples, low byte first, with
    // channels interleaved.
    std::ranges::copy(pcmBytes, wav.begin() + HeaderSize);
    return wav;
}

// Overwrites in place and never grows the buffer, which must already reach offset plus the new
// bytes.
void SaveWav::AddDataToBuffer(std::vector<uint8_t>& buffer, size_t& offset, std::span<const uint8_t> bytes) {
    std::ranges::copy(bytes, buffer.begin() + static_cast<ptrdiff_t>(offset));
    offset += bytes.size();
}

}
