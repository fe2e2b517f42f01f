/*
 * Turns recordings into text tables by replaying them, so the values shown are those that the
 * controls of a fake device report. An asset is unpacked and each recording in it gets a file of
 * its own. The table grows in memory, one row for each control, while the machine steps from frame
 * 0 to the end, and then goes to both the log and the file.
 */
#include "core/input/InputRecordingDump.h"

#include "core/input/ReplayInputMachine.h"
#include "engine/system/Log.h"

#include <fmt/format.h>

namespace vessen::inline core {

void DumpInputRecordingAsset(const InputRecordingAsset& asset) {
    const Path folder = Path("Temp") / "InputRecordingDump" / asset.Filename;
    std::set<std::string> taken;
    for (const InputRecording& recording : asset.Deserialize().Inputs) {
        std::string stem = recording.DeviceLayoutName;
        // With separators and dots gone, a layout name cannot change the folder of the file.
        std::erase_if(stem, [](unsigned char c) { return !std::isalnum(c) && c != ' ' && c != '-'; });
        std::string name = stem;
        // Two devices with the layout "Pad" give "Pad.csv" and "Pad-2.csv": the second insert of
        // "Pad" fails, so the name is built again until one is free.
        for (int copy = 2; !taken.insert(name).second; ++copy)
            name = fmt::format("{}-{}", stem, copy);
        DumpInputRecording(recording, folder / (name + ".csv"));
    }
}

void DumpInputRecording(const InputRecording& recording, const Path& dumpPath) {
    Log::Info("Starting Dump...[{}]", dumpPath.string());
    Log::Info("\tBuilding fake device with layout: [{}][{}]", recording.DeviceLayoutName, recording.DeviceVariants);
    ReplayInputMachine machine(recording);
    const auto& controls = machine.FakeDevice().Controls();

    std::string frames = "ControlName";
    std::vector<std::string> rows;
    for (const auto& control : controls)
        rows.push_back(control->PathOnDevice());
    for (int frame = 0; frame < machine.RecordingLength(); ++frame) {
        machine.SetCurrentFrame(frame);
        frames += fmt::format("|{}", frame);
        // An absent device still has old bytes in its buffers, so the machine is asked first and
        // the cell says "null".
        for (size_t i = 0; i < controls.size(); ++i)
            rows[i] += "|" + (machine.Device() ? controls[i]->ValueText() : "null");
    }

    const std::string text =
        fmt::format("Recording of device [{}]. Frames: [{}] Usage: [{}] Variants: [{}] Description: [{}]\n{}\n{}\n",
                    recording.DeviceLayoutName, machine.RecordingLength(), recording.DeviceUsage,
                    recording.DeviceVariants, recording.DeviceDescription.ToString(), frames, fmt::join(rows, "\n"));
    Log::Write(LogLevel::Info, text);
    Files::Write(dumpPath, text);
    Log::Info("Device recording dump finished.");
}

void DumpMemory(std::span<const std::byte> memory, const Path& file) {
    Files::Write(file, {reinterpret_cast<const char*>(memory.data()), memory.size()});
}

}
