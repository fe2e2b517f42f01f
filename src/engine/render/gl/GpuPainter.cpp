/*
 * Turns a list of items into as few draw calls as their order allows. Plan picks a program for
 * each item, sorts the resulting jobs and writes one instance per job in the same order, so a
 * job's index is also its place in the instance buffer. Paint then uploads the instances and the
 * frame's values, clears the target and walks the jobs, drawing neighbours of equal likeness
 * together. State and uniforms are set from the first job of such a run, so whatever they depend
 * on has to be part of the likeness.
 */
#include "engine/render/gl/GpuPainter.h"

#include "engine/render/Lighting.h"
#include "engine/system/Error.h"
#include "engine/system/FrameProfile.h"

#include <epoxy/gl.h>

namespace vessen::inline engine {

namespace {

// The renderer fills these itself.
constexpr PropertyId LightmapId = "uLightmap", ReflectionId = "uReflection", GroundShadowsId = "uGroundShadows";

uint64_t Mix(uint64_t hash, uint64_t value) {
    hash = (hash ^ value) * 0x9E3779B97F4A7C15u;
    return hash ^ hash >> 29;
}

// Covers what one draw call cannot vary: the winding, material, mesh, index range, light map and
// the blocks' values for uniforms. Values that the program does not take as uniforms are passed
// over, so they do not split a run.
uint64_t LikenessOf(const DrawItem& item, const Program& program) {
    uint64_t hash = item.IsMirrored();
    for (const uint64_t part : {item.Surface->Serial(), item.Shape->Serial(), uint64_t{item.Range.FirstIndex},
                                uint64_t{item.Range.IndexCount}, item.Lightmap ? item.Lightmap->Serial() : 0})
        hash = Mix(hash, part);
    for (const PropertyBlock* block : item.Blocks) {
        for (const PropertyBlock::Entry& entry : block ? block->Entries() : std::span<const PropertyBlock::Entry>()) {
            if (!program.HasUniform(entry.Id))
                continue;
            hash = Mix(Mix(hash, entry.Id.Hash), entry.Map ? entry.Map->Serial() : 0);
            // The bits are hashed, not the numbers: 0.0 and -0.0 count as different, which costs a
            // draw call but not a wrong picture.
            for (int i = 0; i < 4; ++i)
                hash = Mix(hash, std::bit_cast<uint32_t>(entry.Linear[i]));
        }
    }
    return hash;
}

// The first source that has the value wins: the item's two blocks, its material, the globals, then
// the picture's Air. Null sources are skipped.
const PropertyBlock::Entry* FindValue(PropertyId id, const DrawItem& item, const GpuPainter::Picture& picture) {
    const PropertyBlock* const sources[] = {item.Blocks[0], item.Blocks[1], &item.Surface->Properties, &ShaderGlobals(),
                                            picture.Air};
    for (const PropertyBlock* source : sources)
        if (const PropertyBlock::Entry* entry = source ? source->Find(id) : nullptr)
            return entry;
    return nullptr;
}

Vector4 NumbersOf(const ShaderSource::Property& property, const DrawItem& item, const GpuPainter::Picture& picture) {
    const PropertyBlock::Entry* entry = FindValue(property.Id, item, picture);
    return entry ? entry->Linear : property.Default;
}

// May answer null, for which GpuTextures::Bind puts in white.
const Texture* TextureOf(PropertyId id, const DrawItem& item, const GpuPainter::Picture& picture) {
    if (id == LightmapId)
        return item.Lightmap;
    if (id == ReflectionId)
        return picture.Reflection;
    if (id == GroundShadowsId)
        return picture.GroundShadows;
    const PropertyBlock::Entry* entry = FindValue(id, item, picture);
    return entry ? entry->Map.Get() : nullptr;
}

GpuInstance InstanceOf(const DrawItem& item, const Program& program, const GpuPainter::Picture& picture) {
    // Matrices are stored by columns, so after the transpose rows[0] to rows[2] are the three rows
    // that the shader gets. The fourth is left out.
    const Matrix4 rows = glm::transpose(item.ToWorld);
    LightProbe light;
    if (item.Lightmap)
        light.Red = item.LightmapScaleOffset;
    else if (const LightProbes* probes = Service<Lighting>().Probes.Get())
        light = probes->Sample(item.Center);

    GpuInstance instance{{rows[0], rows[1], rows[2]}, {light.Red, light.Green, light.Blue}};
    for (const ShaderSource::Property& property : program.Instanced) {
        const Vector4 value = NumbersOf(property, item, picture);
        for (int i = 0; i < property.Size; ++i)
            instance.Values[property.InstanceOffset + i] = value[i];
    }
    // Written after the shader's own values, which have to keep to slots 0 to 13.
    instance.Values[GpuInstance::SunVisibility] = light.SunVisibility;
    instance.Values[GpuInstance::Blend] = item.Merged ? GpuInstance::Merged : item.Blend;
    return instance;
}

void Switch(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
}

// Sets all of this state for each draw call, so nothing is left over from the item before.
void SetState(const DrawItem& item) {
    const Material& material = *item.Surface;
    Switch(GL_BLEND, material.Blend != BlendMode::Opaque);
    // Alpha adds up as coverage in all blend modes: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75.
    glBlendFuncSeparate(material.Blend == BlendMode::Premultiplied ? GL_ONE : GL_SRC_ALPHA,
                        material.Blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_CULL_FACE, material.Cull != CullMode::Off);
    glCullFace(material.Cull == CullMode::Front ? GL_FRONT : GL_BACK);
    glFrontFace(item.IsMirrored() ? GL_CCW : GL_CW);
    // The test is passed by GL_ALWAYS, not switched off, because OpenGL writes no depth while the
    // test is disabled.
    glDepthFunc(material.DepthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(material.DepthWrite.value_or(material.Blend == BlendMode::Opaque));
}

}

GpuPainter::GpuPainter() : stereo(OnePassOfGpu()), programs(stereo), textures(stereo) {
    glGenBuffers(1, &frameBuffer);
}

void GpuPainter::Paint(const Picture& picture, std::span<const DrawItem> items, const RenderTexture& target,
                       RenderStats& stats, int layer) {
    if (picture.Stereo && (stereo == OnePass::None || target.Layers != 2 || layer != GpuTextures::AllLayers))
        throw Error("Both eyes are drawn at once only into the two layers of one target, by a GPU that can.");
    {
        const FrameProfile::Scope timed("Plan");
        Plan(picture, items);
    }
    const FrameProfile::Scope timed("Calls");
    // Layered drawing doubles the instances itself, while with multiview the driver repeats the
    // draw and the count stays 1.
    const int copies = picture.Stereo && stereo == OnePass::Layered ? 2 : 1;
    meshes.SetInstances(instances, copies);
    FrameValues frame = picture.Frame;
    frame.Views = copies;
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof frame, &frame, GL_STREAM_DRAW);

    textures.BeginDrawing(target, layer);
    glEnable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, which the last item of the picture before may have left off.
    glDepthMask(GL_TRUE);
    glClearColor(picture.ClearColor.x, picture.ClearColor.y, picture.ClearColor.z, picture.ClearColor.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Program* inUse = nullptr;
    for (size_t first = 0, end = 0; first < jobs.size(); first = end) {
        const Job& job = jobs[first];
        // For likenesses A, A, B the first round moves end to 2 and draws instances 0 and 1, and
        // the second draws instance 2.
        while (end < jobs.size() && jobs[end].Likeness == job.Likeness)
            ++end;
        // The program must be in use before SetUniforms, as glUniform calls write to the current
        // one.
        if (std::exchange(inUse, job.Shader) != job.Shader) {
            glUseProgram(inUse->Name);
            ++stats.Passes;
        }
        SetState(*job.Item);
        SetUniforms(job, picture);
        meshes.Draw(*job.Item->Shape, job.Item->Range, first, end - first);

        // Both eyes count: 36 indices and 10 instances give 360 vertices, or 720 in stereo.
        const auto vertices =
            static_cast<int64_t>(job.Item->Range.IndexCount * (end - first)) * (picture.Stereo ? 2 : 1);
        ++stats.DrawCalls;
        stats.Vertices += vertices;
        stats.Triangles += vertices / 3;
        workAhead.Add(vertices / 3);
    }
    textures.EndDrawing(target, layer);
}

void GpuPainter::Plan(const Picture& picture, std::span<const DrawItem> items) {
    jobs.clear();
    for (const DrawItem& item : items) {
        const int variant = (item.Lightmap ? LightmappedVariant : 0) |
                            (picture.Reflection ? ReflectionProbeVariant : 0) |
                            (picture.Stereo && stereo == OnePass::Multiview ? StereoVariant : 0);
        // An item for which there is no program is left out of the picture.
        if (const Program* program = programs.For(*item.Surface, variant))
            jobs.push_back({&item, program, LikenessOf(item, *program)});
    }
    std::ranges::sort(jobs, [](const Job& a, const Job& b) {
        if (a.Item->Queue != b.Item->Queue)
            return a.Item->Queue < b.Item->Queue;
        // After the sky Order alone decides, so like items share a call only where they happen to
        // be neighbours.
        if (a.Item->Queue > Material::SkyQueue)
            return a.Item->Order < b.Item->Order;
        // What is near hides what is behind it before that is shaded; batches are the backdrop.
        if (a.Item->Merged || b.Item->Merged)
            return std::tie(a.Item->Merged, b.Item->Order) < std::tie(b.Item->Merged, a.Item->Order);
        return std::tie(a.Shader->Name, a.Likeness, b.Item->Order) <
               std::tie(b.Shader->Name, b.Likeness, a.Item->Order);
    });
    // Filled after the sort, because Paint uses indices of jobs as indices of instances.
    instances.clear();
    for (const Job& job : jobs)
        instances.push_back(InstanceOf(*job.Item, *job.Shader, picture));
}

void GpuPainter::SetUniforms(const Job& job, const Picture& picture) {
    for (const auto& [property, location, unit] : job.Shader->Uniforms) {
        // A size of 0 marks a texture; 1 to 4 is the count of floats and picks the matching call.
        if (property.Size == 0) {
            textures.Bind(unit, TextureOf(property.Id, *job.Item, picture), property.IsCube);
        } else {
            const Vector4 value = NumbersOf(property, *job.Item, picture);
            std::array{glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv}[property.Size - 1](location, 1,
                                                                                                  &value.x);
        }
    }
}

void GpuPainter::Sweep() {
    meshes.Sweep();
    textures.Sweep();
}

}
