#pragma once

#include "engine/render/Light.h"
#include "engine/render/Mesh.h"

namespace vessen::baking {

/// A static renderer.
struct Surface {
    struct Finish {
        Vector3 Albedo;
        bool TwoSided = false;
        bool BlocksLight = false;
    };

    std::string Id;
    const MeshData* Mesh = nullptr;
    Matrix4 ToWorld;
    /// One for each slot of the mesh.
    std::vector<Finish> Finishes;
    /// False for the surroundings, which only shade and bounce.
    bool IsOwn = true;

    const Finish& FinishOf(size_t triangle) const;
};

struct Lamp {
    Vector3 Position;
    const Light* Source = nullptr;
};

/// The lights at one time of day. Colours are linear.
struct Hour {
    std::string Name;
    Vector3 Zenith, Horizon, Ground;
    Vector3 SunColor, ToSun = Axis::Up;
    std::vector<Lamp> Lamps;

    /// For a direction whose y is this.
    Vector3 Sky(float height) const;
};

/// All that a bake depends on.
struct Stage {
    struct Mirror {
        std::string Id;
        Vector3 Position;
    };

    std::vector<Surface> Surfaces;
    std::vector<Hour> Hours;
    std::vector<Mirror> ReflectionProbes;
    float SkyGain = 1, Fill = 0, ProbeSpacing = 1;
    Bounds ProbeBounds;

    /// Reads the scene without waking anything. None for one that asks for no bake.
    static std::optional<Stage> Read(const std::string& sceneFile);
    /// Equal for two stages that bake alike.
    uint64_t Fingerprint(std::string_view bakerVersion) const;
};

}
