#pragma once

#include "engine/scene/Component.h"
#include "engine/system/Files.h"

#include <deque>

namespace vessen::inline core {

/// When the input settings ask for it, writes every object's pose in every fixed step to a text file. The traces of
/// a run and of its replay are the same bytes; `diff` shows the first step and object at which they part.
class DeterminismChecker final : public Component {
public:
    static constexpr int DumpsToSave = 5;
    static constexpr size_t GameObjectDataBufferSize = 1'000'000;
    /// Below the working folder.
    static constexpr std::string_view DeterminismFileSaveFolder = "Temp/DetermismChecking";
    static constexpr std::string_view Extension = "determinismdebug";

    static void Describe(TypeInfo<DeterminismChecker>& type);
    /// Throws when there is none.
    static DeterminismChecker& Instance();

    /// Adds a line of the caller's to a traced step.
    void Log(std::string value);
    /// Appends what has been gathered to the file. A failure is reported, and ends tracing for the run.
    void DumpBufferToFile();
    const Path& OutputFile() const { return outputFile; }

private:
    struct GameObjectData {
        int Depth;  ///< -1 for a step's marker, 1 for a scene or a text, 2 and more for an object
        const std::string* Name;
        Vector3 Position;
        Quaternion Rotation;
        Vector3 Scale;
    };

    /// An object as it was first seen.
    struct Sighting {
        std::string Name;
        bool LeftOut;
    };

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    bool ShouldLogFrame() const;
    void AddObject(const Transform& node, int depth);
    void AddText(int depth, std::string text);
    void Add(const GameObjectData& record);
    bool AppendRecordsToFile() const;

    std::unordered_map<uint64_t, Sighting> sightings;  ///< by serial
    std::vector<GameObjectData> dataObjects;
    std::deque<std::string> texts;  ///< of the markers, scenes and extras among dataObjects
    Path outputFile;
    bool dumpingThisSession = false;
    int currentFrame = 0;
    int lastDumpFrame = 0;
};

}
