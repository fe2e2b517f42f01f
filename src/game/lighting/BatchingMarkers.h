#pragma once

#include "engine/scene/Component.h"

// Marks for tools that simplify or merge meshes ahead of time. The renderer merges static objects by itself; of these,
// the game reads only MeshWasBatched.

namespace vessen::inline engine {
class MeshRenderer;
}

namespace vessen::inline game {

/// Where levels of detail are to be generated.
class LodBaker : public Component {
protected:
    LodBaker() = default;
};
class PrefabLodBaker final : public LodBaker {};
class SceneLodBaker final : public LodBaker {};
class LodIgnore final : public Component {};

class GeneratedLOD final : public Component {
public:
    int LodLevel = 0;

    static void Describe(TypeInfo<GeneratedLOD>& type);
};

/// The meshes below it are to be merged.
class MeshBatchChildren final : public Component {
public:
    bool AllowBatchingLightProbeLitObjects = false;

    static void Describe(TypeInfo<MeshBatchChildren>& type);
};

/// On a merged mesh.
class MeshBatch final : public Component {
public:
    std::vector<Ref<MeshRenderer>> Sources;

    static void Describe(TypeInfo<MeshBatch>& type);
};

/// On a disabled renderer that merged meshes stand in for; they get its light map.
class MeshWasBatched final : public Component {
public:
    std::vector<Ref<MeshBatch>> Batches;

    static void Describe(TypeInfo<MeshWasBatched>& type);
};

/// Keeps its object's renderer out of the static batches.
class DisableSRPBatcher final : public Component {
    void Awake() override;
};

}
