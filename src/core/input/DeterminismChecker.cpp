/*
 * Gathers the scene tree's poses in memory during fixed steps and appends them to a text file
 * whenever the buffer fills, and once more on destruction. Awake decides whether this session is
 * traced at all; ShouldLogFrame then decides for each step. Records hold pointers to their names,
 * which live in the sightings for objects and in the texts for other lines, so records and texts
 * are cleared together after a dump.
 */
#include "core/input/DeterminismChecker.h"

#include "core/harness/GameHarness.h"
#include "core/harness/VessenInputSettings.h"
#include "core/input/NonDeterministic.h"
#include "engine/math/Format.h"
#include "engine/scene/Scene.h"
#include "utilities/general/Utils.h"

#include <fstream>

namespace vessen::inline core {
namespace {

const DeterminismSettings& Settings() {
    return VessenInputSettings::Get().DeterminismDebugging;
}

}

VESSEN_REGISTER(NonDeterministic);
VESSEN_REGISTER(DeterminismChecker);

void DeterminismChecker::Describe(TypeInfo<DeterminismChecker>& type) {
    // The high order is there to step after components of lower order, so that the poses recorded
    // are those they leave behind.
    type.ExecutionOrder(31000);
}

DeterminismChecker& DeterminismChecker::Instance() {
    const Ref<DeterminismChecker> checker = FindCached<DeterminismChecker>();
    if (!checker)
        throw Error("There is no DeterminismChecker in the loaded scenes.");
    return *checker;
}

void DeterminismChecker::Awake() {
    if (!Settings().Enabled)
        return;
    dataObjects.reserve(GameObjectDataBufferSize);
    const Path folder = std::filesystem::absolute(DeterminismFileSaveFolder);
    std::filesystem::create_directories(folder);
    outputFile = folder / fmt::format("gamestate_{}.{}", GameHarness::Instance()->SessionDateTimeString(), Extension);
    dumpingThisSession = true;
    // Qualified, because plain Log means this class's own method here.
    engine::Log::Info("Dumping a trace of this session to [{}]", outputFile.string());
}

void DeterminismChecker::FixedUpdate() {
    if (!ShouldLogFrame())
        return;
    AddText(-1, fmt::format("============================= Frame: [{}] ============================", currentFrame));
    if (Settings().DumpTransforms || Settings().DumpScenes) {
        for (const Ref<Scene>& scene : Scenes::All()) {
            AddText(1, "Scene: " + scene->Name());
            if (Settings().DumpTransforms)
                for (const Ref<Transform>& root : scene->Roots())
                    AddObject(*root, 2);
        }
    }
    // Counts traced steps, not the harness's fixed frames: with a range that starts at 100, the
    // first marker still says 0.
    ++currentFrame;
}

void DeterminismChecker::OnDestroy() {
    if (!dumpingThisSession)
        return;
    DumpBufferToFile();
    // Comes after the dump, so that this session's file is there to be counted among the latest.
    Utils::KeepLatestFiles(outputFile.parent_path(), DumpsToSave, fmt::format("*.{}", Extension));
}

// The line goes in at the moment of the call, so one logged before this component's own step
// stands above that step's marker.
void DeterminismChecker::Log(std::string value) {
    if (ShouldLogFrame() && Settings().DumpExtras)
        AddText(1, std::move(value));
}

// Settings are read afresh, so tracing can pause and resume, but switching it on after Awake
// starts nothing. Both ends of the range count: 100 to 200 traces 101 steps.
bool DeterminismChecker::ShouldLogFrame() const {
    if (!dumpingThisSession || !Settings().Enabled)
        return false;
    const auto& range = Settings().LimitFrameRange;
    const int frame = GameHarness::FixedFrameCount();
    return !range.Enabled || (range.Start <= frame && frame <= range.End);
}

void DeterminismChecker::AddObject(const Transform& node, int depth) {
    // Name and mark are taken at the first sighting only; a later rename does not show in the
    // trace. References into an unordered_map survive its growth, so the name pointer stays good
    // through the recursion.
    const auto [entry, isNew] = sightings.try_emplace(node.Serial());
    Sighting& seen = entry->second;
    if (isNew)
        seen = {node.Name(), static_cast<bool>(node.GetComponent<NonDeterministic>())};
    // Leaves out everything below the object too.
    if (seen.LeftOut)
        return;
    Add({depth, &seen.Name, node.Position(), node.Rotation(), node.LossyScale()});
    for (const Ref<Transform>& child : node.Children())
        AddObject(*child, depth + 1);
}

void DeterminismChecker::AddText(int depth, std::string text) {
    // A deque does not move its elements when it grows at the end, so earlier records' pointers
    // hold.
    Add({depth, &texts.emplace_back(std::move(text))});
}

void DeterminismChecker::Add(const GameObjectData& record) {
    // Checked again because a dump that fails in mid-step ends tracing while the rest of the tree
    // is still being walked.
    if (!dumpingThisSession)
        return;
    dataObjects.push_back(record);
    if (dataObjects.size() == GameObjectDataBufferSize)
        DumpBufferToFile();
}

void DeterminismChecker::DumpBufferToFile() {
    if (dataObjects.empty())
        return;
    engine::Log::Info("Appending dump to file: [{}]", outputFile.string());
    const auto start = std::chrono::steady_clock::now();
    if (AppendRecordsToFile()) {
        engine::Log::Info("Dumped {} frames.", currentFrame - lastDumpFrame);
        engine::Log::Info("Dumped {} objects.", dataObjects.size());
        engine::Log::Info("Dump took {} seconds.", Utils::TicksToMs(std::chrono::steady_clock::now() - start) / 1000.0);
    } else {
        engine::Log::Error("The native determinism writer call failed! Error code: {}", errno);
        dumpingThisSession = false;
    }
    dataObjects.clear();
    texts.clear();
    lastDumpFrame = currentFrame;
}

bool DeterminismChecker::AppendRecordsToFile() const {
    std::ofstream file(outputFile, std::ios::app);
    std::string line;
    for (const GameObjectData& record : dataObjects) {
        // Depths -1 and 1 give no indent, 2 gives two spaces and 3 gives four.
        line.assign(2 * std::max(record.Depth - 1, 0), ' ').append(*record.Name);
        // Each number is the shortest text that reads back as the same bits.
        if (record.Depth >= 2)
            fmt::format_to(std::back_inserter(line), " {} {} {}", record.Position, record.Rotation, record.Scale);
        file << line << '\n';
    }
    // Closing writes out what is still buffered, so only afterwards does the check cover the whole
    // write, as well as a failed opening.
    file.close();
    return !file.fail();
}

}
