/*
 * Reads a scene file into the plain data that a bake works from: surfaces, lamps, skies and probe
 * places. A scene may name another that it lies within; that one's surfaces and lights are added
 * as surroundings, and its bake settings take the place of the scene's own. Each hour then picks
 * out the lights that are shown at its time. Fingerprint condenses the same data into one number,
 * which changes when an input of the bake does.
 */
#include "Stage.h"

#include "engine/assets/HierarchyBuilder.h"
#include "engine/render/BakedLighting.h"
#include "engine/render/LightBake.h"
#include "engine/render/MeshRenderer.h"
#include "game/lighting/EnabledInTimeOfDay.h"

namespace vessen::baking {
namespace {

// Only the components named here are let through, so a kind that the reading below comes to need
// must be added to the list.
GameObject& BuildForBaking(const std::string& file) {
    return HierarchyBuilder::BuildScene(file, [](std::string_view name) {
        return name == "MeshRenderer" || name == "Light" || name == "ReflectionProbe" || name == "LightBake" ||
               name == "EnabledInTimeOfDay";
    });
}

bool IsShownAt(const Component& component, TimeOfDay time) {
    // Climbs to the top but leaves out the root itself. Where an object has a mark for the time of
    // day, the mark decides and the object's own active flag is passed over; a single hidden
    // ancestor hides the component.
    for (Ref<Transform> at = component.GetTransform(); at->Parent(); at = at->Parent()) {
        const Ref<EnabledInTimeOfDay> mark = at->GetGameObject().GetComponent<EnabledInTimeOfDay>();
        if (mark ? !mark->IsShownAt(time) : !at->GetGameObject().IsActiveSelf())
            return false;
    }
    return component.IsEnabled();
}

// The fallback stands in for a property that the material does not set.
Vector3 LinearProperty(const Material& material, PropertyId id, const Vector3& fallback) {
    const PropertyBlock::Entry* entry = material.Properties.Find(id);
    return entry ? Vector3(entry->Linear) : fallback;
}

Surface ReadSurface(const std::string& id, const MeshRenderer& renderer, bool own) {
    // The surface points to the mesh's data and holds no copy, so the mesh has to outlive the
    // stage.
    Surface surface{id, &renderer.SharedMesh->Data(), renderer.GetTransform().LocalToWorld(), {}, own};
    // One set of rays serves both times, so what comes and goes casts no shadow.
    const bool shades =
        renderer.CastsShadow && IsShownAt(renderer, TimeOfDay::Day) && IsShownAt(renderer, TimeOfDay::Night);
    // Only opaque materials block light; one that blends lets every ray pass, even on a renderer
    // that casts shadows.
    for (const Ref<Material>& material : renderer.SharedMaterials())
        if (material)
            surface.Finishes.push_back({LinearProperty(*material, "_BaseColor", Vector3(1)),
                                        material->Cull == CullMode::Off,
                                        shades && material->Blend == BlendMode::Opaque});
    // FinishOf needs at least one finish, so a renderer without materials gets a plain grey one.
    if (surface.Finishes.empty())
        surface.Finishes.push_back({Vector3(0.5f), false, shades});
    return surface;
}

void AddObjects(Stage& stage, const GameObject& root, bool own) {
    // Whatever is not a MeshRenderer is taken for a reflection probe, and only the scene's own are
    // kept. A renderer needs to be static and have light-map UVs, without which it has no place in
    // the atlas.
    for (const auto& [id, component] : LightingIds(root.GetTransform().Children())) {
        const Ref<MeshRenderer> renderer = component.As<MeshRenderer>();
        if (!renderer && own)
            stage.ReflectionProbes.push_back({id, component->GetTransform().Position()});
        else if (renderer && renderer->GetGameObject().IsStatic() && renderer->SharedMesh &&
                 !renderer->SharedMesh->Data().LightmapUvs.empty())
            stage.Surfaces.push_back(ReadSurface(id, *renderer, own));
    }
}

Hour ReadHour(std::string name, TimeOfDay time, const Material& sky, const std::vector<Ref<Light>>& lights) {
    Hour hour{std::move(name), LinearProperty(sky, "_SkyColor", {}), LinearProperty(sky, "_HorizonColor", {}),
              LinearProperty(sky, "_GroundColor", {})};
    for (const Ref<Light>& light : lights) {
        if (!IsShownAt(*light, time))
            continue;
        // If several directional lights are shown, the last one is the sun. Other lights become
        // lamps only when marked as baked.
        if (light->Type == LightType::Directional) {
            hour.SunColor = light->LinearColor();
            hour.ToSun = -light->GetTransform().Forward();
        } else if (light->Baked) {
            hour.Lamps.push_back({light->GetTransform().Position(), light.Get()});
        }
    }
    return hour;
}

// Chains the hashes of what it is given. The rotation and the product make the order count, so the
// same values added in another order give another result.
class Hasher {
public:
    // Takes each value as a list of one and hashes its raw bytes. It suits flat values only: a
    // string or vector given here would add its pointers, not its contents, and belongs in
    // AddList.
    template <class... T>
    void Add(const T&... values) {
        (AddList(std::span(&values, 1)), ...);
    }

    template <class List>
    void AddList(const List& list) {
        const std::string_view bytes(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(*list.data()));
        Result = (std::rotl(Result, 23) ^ std::hash<std::string_view>()(bytes)) * 0x9E3779B97F4A7C15u;
    }

    uint64_t Result = 0;
};

}

const Surface::Finish& Surface::FinishOf(size_t triangle) const {
    size_t slot = 0;
    // Finds the last slot that starts at or before the triangle's first index. With slots starting
    // at 0 and 36, triangle 11 (index 33) is in the first and triangle 12 (index 36) in the
    // second. Slots beyond the number of finishes share the last finish.
    while (slot + 1 < std::min(Mesh->Slots.size(), Finishes.size()) && triangle * 3 >= Mesh->Slots[slot + 1].FirstIndex)
        ++slot;
    return Finishes[slot];
}

// Air.glsl has the same gradient.
Vector3 Hour::Sky(float height) const {
    return Lerp(height > 0 ? Zenith : Ground, Horizon, std::pow(1 - std::abs(height), 5.0f));
}

std::optional<Stage> Stage::Read(const std::string& sceneFile) {
    const GameObject& root = BuildForBaking(sceneFile);
    // A scene without these settings is not baked, and the caller gets nothing.
    Ref<LightBake> settings = root.GetComponentInChildren<LightBake>(Inactive::Include);
    if (!settings)
        return std::nullopt;

    Stage stage;
    AddObjects(stage, root, true);
    std::vector<Ref<Light>> lights = root.GetComponentsInChildren<Light>(Inactive::Include);
    // From here on settings may be those of the surroundings, so skies, fill and probe grid come
    // from there. The lights of both scenes are pooled, and each can light the other's surfaces.
    if (!settings->Within.empty()) {
        const GameObject& around = BuildForBaking(settings->Within + std::string(Scene::Extension));
        AddObjects(stage, around, false);
        std::ranges::copy(around.GetComponentsInChildren<Light>(Inactive::Include), std::back_inserter(lights));
        settings = around.GetComponentInChildren<LightBake>(Inactive::Include);
        if (!settings)
            throw ContentError("the scene that it lies within has no [LightBake]");
    }
    // A missing sky leaves its hour out, so there may be two hours, one or none.
    if (settings->DaySky)
        stage.Hours.push_back(ReadHour("day", TimeOfDay::Day, *settings->DaySky, lights));
    if (settings->NightSky)
        stage.Hours.push_back(ReadHour("night", TimeOfDay::Night, *settings->NightSky, lights));
    stage.SkyGain = settings->SkyGain;
    stage.Fill = settings->Fill;
    stage.ProbeBounds = settings->ProbeBounds;
    // The grid's size is divided by this, so it must not be zero.
    stage.ProbeSpacing = std::max(settings->ProbeSpacing, 0.1f);
    return stage;
}

// Anything new that affects the bake has to be added here too, or a change to it would leave the
// fingerprint as it was. The baker's version goes in first, so that a new version alone changes
// the result.
uint64_t Stage::Fingerprint(std::string_view bakerVersion) const {
    Hasher hasher;
    hasher.AddList(bakerVersion);
    hasher.Add(SkyGain, Fill, ProbeSpacing, ProbeBounds);
    for (const Surface& surface : Surfaces) {
        const MeshData& mesh = *surface.Mesh;
        hasher.AddList(surface.Id);
        hasher.Add(surface.ToWorld, surface.IsOwn, mesh.LightmapSize);
        // Hashes the contents of each list, as the address of the mesh says nothing about its
        // shape.
        std::apply([&](const auto&... list) { (hasher.AddList(list), ...); },
                   std::tie(mesh.Positions, mesh.Normals, mesh.LightmapUvs, mesh.Colors, mesh.Indices, mesh.Slots));
        for (const Surface::Finish& finish : surface.Finishes)
            hasher.Add(finish.Albedo, finish.TwoSided, finish.BlocksLight);
    }
    for (const Hour& hour : Hours) {
        hasher.AddList(hour.Name);
        hasher.Add(hour.Zenith, hour.Horizon, hour.Ground, hour.SunColor, hour.ToSun);
        // The lamp's light is likewise hashed by colour and range, not by its pointer, which can
        // differ from run to run.
        for (const Lamp& lamp : hour.Lamps)
            hasher.Add(lamp.Position, lamp.Source->LinearColor(), lamp.Source->Range);
    }
    for (const Mirror& probe : ReflectionProbes) {
        hasher.AddList(probe.Id);
        hasher.Add(probe.Position);
    }
    return hasher.Result;
}

}
