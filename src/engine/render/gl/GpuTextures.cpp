/*
 * Holds the GPU's copies of textures and the framebuffers for drawing into render textures and
 * copying out of them. CopyOf is the way to a copy: it uploads on first use and again when the
 * texture's stamp has changed. Drawing goes between BeginDrawing and EndDrawing, which must get
 * the same target and layer; the second resolves multisampled pictures into the plain texture that
 * Bind and the copying methods read. Read, CopyToCubeFace and CopyToWindow share two helper
 * framebuffers, set up by BindForCopy. Sweep frees the copies whose texture is gone.
 */
#include "engine/render/gl/GpuTextures.h"

#include "engine/system/Error.h"
#include "engine/system/FrameProfile.h"

#include <epoxy/gl.h>

namespace vessen::inline engine {

namespace {

struct GlFormat {
    GLenum Internal, Channels, Type;
};

// The table is indexed by the value of the pixel format, so its rows must keep the order of that
// enum. A value past the end throws.
GlFormat FormatOf(const Texture& texture) {
    constexpr std::array<GlFormat, 4> formats{{{GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
                                               {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
                                               {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
                                               {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT}}};
    return formats.at(static_cast<size_t>(texture.Format()));
}

int LayersOf(const Texture& texture) {
    const RenderTexture* target = texture.As<RenderTexture>();
    return target ? target->Layers : 1;
}

// A texture name keeps the kind of its first binding, so uploading and binding both ask here.
GLenum KindOf(const Texture& texture) {
    return texture.IsCube ? GL_TEXTURE_CUBE_MAP : LayersOf(texture) > 1 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
}

/// Where a render texture's pictures end up.
GLuint PictureOf(const Texture& texture, GLuint own) {
    const RenderTexture* target = texture.As<RenderTexture>();
    return target && target->Native ? target->Native : own;
}

/// Whether the pictures go into an image of someone else's, so that this texture needs no pixels of its own.
bool DrawsElsewhere(const Texture& texture) {
    const RenderTexture* target = texture.As<RenderTexture>();
    return target && target->Native;
}

GLuint Upload(const Texture& texture) {
    const FrameProfile::Scope timed("UploadTexture");
    const GLenum kind = KindOf(texture);
    const GlFormat format = FormatOf(texture);
    const std::span<const uint8_t> bytes = texture.Bytes();
    const int faces = texture.IsCube ? Texture::CubeFaces : 1;
    // Mip maps are made from given pixels; a texture without any, such as one to be drawn into,
    // gets none.
    const bool mipMaps = texture.HasMipMaps && !bytes.empty();

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(kind, name);
    // A name is made even if the pixels are elsewhere, since CopyOf takes a name of 0 for a
    // missing copy.
    const bool ownPixels = !DrawsElsewhere(texture);
    if (kind == GL_TEXTURE_2D_ARRAY && ownPixels)
        glTexImage3D(kind, 0, format.Internal, texture.Width(), texture.Height(), LayersOf(texture), 0, format.Channels,
                     format.Type, nullptr);
    // The faces lie one after another in the bytes: with 24 bytes for six faces, face 2 starts at
    // 2 * 24 / 6 = 8.
    for (int face = 0; face < faces && kind != GL_TEXTURE_2D_ARRAY && ownPixels; ++face)
        glTexImage2D(texture.IsCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : kind, 0, format.Internal, texture.Width(),
                     texture.Height(), 0, format.Channels, format.Type, bytes.data() + face * bytes.size() / faces);
    if (mipMaps)
        glGenerateMipmap(kind);
    // OpenGL's default filter expects mip maps, and a texture without them would count as
    // incomplete.
    glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, mipMaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(kind, axis, texture.Repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    // Pixels change only through SetPixels, which makes a new copy; nothing reads these again.
    texture.ReleasePixels();
    return name;
}

/// A texture that only the GPU draws into and reads.
GLuint MakeBuffer(GLenum format, int samples, const RenderTexture& target) {
    // 0 samples means an ordinary texture. Colour and depth must be made with the same count and
    // layers to fit into one framebuffer.
    const bool layered = target.Layers > 1;
    const GLenum kind = samples > 0 ? (layered ? GL_TEXTURE_2D_MULTISAMPLE_ARRAY : GL_TEXTURE_2D_MULTISAMPLE)
                                    : (layered ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(kind, name);
    if (samples > 0 && layered)
        glTexStorage3DMultisample(kind, samples, format, target.Width(), target.Height(), target.Layers, GL_TRUE);
    else if (samples > 0)
        glTexStorage2DMultisample(kind, samples, format, target.Width(), target.Height(), GL_TRUE);
    else if (layered)
        glTexStorage3D(kind, 1, format, target.Width(), target.Height(), target.Layers);
    else
        glTexStorage2D(kind, 1, format, target.Width(), target.Height());
    return name;
}

/// One layer of a texture, or the whole of a flat one.
void AttachLayer(GLenum framebuffer, GLuint texture, const Texture& of, int layer) {
    if (LayersOf(of) > 1)
        glFramebufferTextureLayer(framebuffer, GL_COLOR_ATTACHMENT0, texture, 0, layer);
    else
        glFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, texture, 0);
}

// The caller binds the read and draw framebuffers. Both rectangles have the same size, as OpenGL
// demands when it resolves samples.
void BlitWhole(const Texture& size) {
    glBlitFramebuffer(0, 0, size.Width(), size.Height(), 0, 0, size.Width(), size.Height(), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

}

GpuTextures::GpuTextures(OnePass stereo)
    : stereo(stereo), multisampledViews(stereo == OnePass::Multiview &&
                                        epoxy_has_gl_extension("GL_OVR_multiview_multisampled_render_to_texture")) {
    // Rows are packed without padding: 5 pixels of RGB take 15 bytes, where the default alignment
    // of 4 would make them 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    glGenFramebuffers(1, &readFramebuffer);
    glGenFramebuffers(1, &drawFramebuffer);
    whiteCube.IsCube = true;
    // Bind uses these in place of missing textures: multiplying by white changes nothing.
    white.SetPixels(1, 1, PixelFormat::Linear, std::vector<uint8_t>(4, 255));
    whiteCube.SetPixels(1, 1, PixelFormat::Linear, std::vector<uint8_t>(4 * Texture::CubeFaces, 255));
}

// OpenGL ignores the name 0 in these calls, so a copy that is empty or has no framebuffer can be
// released too. A Native image is not among the names, as it belongs to someone else.
void GpuTextures::Copy::Release() const {
    glDeleteFramebuffers(1, &Framebuffer);
    for (const uint32_t texture : {Samples, Depth, Name})
        glDeleteTextures(1, &texture);
}

GpuTextures::Copy& GpuTextures::CopyOf(const Texture& texture) {
    const RenderTexture* target = texture.As<RenderTexture>();
    // Whatever the GPU objects were built from: if one of these values changes, the copy is thrown
    // away and made anew.
    const std::array<int, 6> stamp{
        texture.Width(),   texture.Height(),       static_cast<int>(texture.Version()), target ? target->Samples : 0,
        LayersOf(texture), DrawsElsewhere(texture)};
    Copy& copy = bySerial[texture.Serial()];
    if (!copy.Name || copy.Stamp != stamp) {
        copy.Release();
        // Fields not listed return to their defaults, so the next BeginDrawing builds a
        // framebuffer again.
        copy = {texture.Id(), stamp, Upload(texture)};
    }
    return copy;
}

void GpuTextures::MakeFramebuffer(Copy& copy, const RenderTexture& target) {
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    // A wish for 8 samples on a GPU with at most 4 gives 4, and a wish for 1 or fewer gives 0, for
    // no multisampling.
    const int samples = target.Samples > 1 ? std::min(target.Samples, mostSamples) : 0;

    glGenFramebuffers(1, &copy.Framebuffer);
    // Here the driver keeps the samples to itself and resolves them into the picture, so there is
    // no samples texture and the depth has one sample per pixel.
    copy.ResolvesAsItDraws = samples > 0 && target.Layers > 1 && multisampledViews;
    if (samples > 0 && !copy.ResolvesAsItDraws)
        copy.Samples = MakeBuffer(FormatOf(target).Internal, samples, target);
    copy.Depth = MakeBuffer(GL_DEPTH_COMPONENT24, copy.ResolvesAsItDraws ? 0 : samples, target);
}

// Used for both colour and depth, so that the two are attached in the same way; a framebuffer with
// a mixture would be incomplete.
void GpuTextures::Attach(const Copy& copy, uint32_t attachment, uint32_t texture, const RenderTexture& target,
                         int layer) const {
    const int first = layer == AllLayers ? 0 : layer;
    // AllLayers of a two-layer target gives first 0 and 2 views; layer 1 gives first 1 and 1 view.
    const int views = layer == AllLayers ? target.Layers : 1;
    if (copy.ResolvesAsItDraws)
        glFramebufferTextureMultisampleMultiviewOVR(GL_FRAMEBUFFER, attachment, texture, 0, target.Samples, first,
                                                    views);
    else if (target.Layers > 1 && layer == AllLayers && stereo == OnePass::Multiview)
        glFramebufferTextureMultiviewOVR(GL_FRAMEBUFFER, attachment, texture, 0, first, views);
    else if (target.Layers > 1 && layer != AllLayers)
        glFramebufferTextureLayer(GL_FRAMEBUFFER, attachment, texture, 0, layer);
    else
        // A layered attachment, whose layer the vertex shader picks, or a flat one.
        glFramebufferTexture(GL_FRAMEBUFFER, attachment, texture, 0);
}

void GpuTextures::Bind(int unit, const Texture* texture, bool cube) {
    // A texture of the wrong kind is replaced too, because a cube sampler cannot read a flat
    // texture, nor the reverse.
    if (!texture || texture->IsCube != cube || texture->Width() == 0)
        texture = cube ? &whiteCube : &white;
    // The unit is chosen first because CopyOf may upload, which binds the texture to the active
    // unit and would otherwise displace another's.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(KindOf(*texture), CopyOf(*texture).Name);
}

void GpuTextures::BeginDrawing(const RenderTexture& target, int layer) {
    Copy& copy = CopyOf(target);
    if (!copy.Framebuffer)
        MakeFramebuffer(copy, target);
    glBindFramebuffer(GL_FRAMEBUFFER, copy.Framebuffer);
    // The colour texture and layer now wanted. Attaching is skipped if the last drawing left the
    // same pair in place.
    const glm::ivec2 wanted(copy.Samples ? copy.Samples : PictureOf(target, copy.Name), layer);
    if (std::exchange(copy.Attached, wanted) != wanted) {
        Attach(copy, GL_COLOR_ATTACHMENT0, wanted.x, target, layer);
        Attach(copy, GL_DEPTH_ATTACHMENT, copy.Depth, target, layer);
    }
    // Cubes are not drawn into directly: CopyToCubeFace fills them from a flat picture.
    if (target.IsCube || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw Error("The GPU cannot draw into this target of {} x {}.", target.Width(), target.Height());
    glViewport(0, 0, target.Width(), target.Height());
    // With this on, the linear colours from the shaders are encoded as they are written to an sRGB
    // format.
    glEnable(GL_FRAMEBUFFER_SRGB);
}

void GpuTextures::EndDrawing(const RenderTexture& target, int layer) {
    // From here on the encoded bytes are copied as they are.
    glDisable(GL_FRAMEBUFFER_SRGB);
    Copy& copy = CopyOf(target);
    // Only the colours are wanted: a tiled GPU need not write the depth back.
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    // Must come before the loop, which binds other framebuffers: this call works on the one bound
    // by BeginDrawing.
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    const int first = layer == AllLayers ? 0 : layer, end = layer == AllLayers ? target.Layers : layer + 1;
    // Runs only if there is a samples texture to resolve. A blit reads just the first layer of a
    // layered framebuffer, so the layers are attached and copied one by one.
    for (int each = first; copy.Samples && each < end; ++each) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
        AttachLayer(GL_READ_FRAMEBUFFER, copy.Samples, target, each);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
        AttachLayer(GL_DRAW_FRAMEBUFFER, PictureOf(target, copy.Name), target, each);
        BlitWhole(target);
    }
    // A runtime deletes its images with its session, and a new one may come under an old name: none stays attached.
    if (target.Native) {
        // After a resolve this is the helper framebuffer, otherwise the target's own.
        glFramebufferTexture(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, 0, 0);
        // No drawing asks for this pair, so the next BeginDrawing attaches again even if the new
        // image has the old name. With a samples texture the target's own framebuffer never held
        // the image, and its note stays true.
        if (!copy.Samples)
            copy.Attached = {0, AllLayers - 1};
    }
}

// Leaves the source's layer bound for reading and the texture for drawing. A texture of 0 takes
// off what an earlier copy attached.
void GpuTextures::BindForCopy(const RenderTexture& source, int layer, uint32_t kind, uint32_t texture) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    AttachLayer(GL_READ_FRAMEBUFFER, PictureOf(source, CopyOf(source).Name), source, layer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, kind, texture, 0);
}

Image GpuTextures::Read(const RenderTexture& source, int layer) {
    BindForCopy(source, layer, GL_TEXTURE_2D, 0);
    Image image{source.Width(), source.Height(), {}};
    // The cast comes first so that the whole product is computed in size_t and not in int.
    image.Pixels.resize(static_cast<size_t>(image.Width) * image.Height * Image::Channels);
    glReadPixels(0, 0, image.Width, image.Height, GL_RGB, GL_UNSIGNED_BYTE, image.Pixels.data());
    // OpenGL gives the bottom row first.
    return image.FlippedVertically();
}

// Faces are numbered in OpenGL's order, from +X as 0 to -Z as 5. The source's first layer is used.
void GpuTextures::CopyToCubeFace(const RenderTexture& source, const RenderTexture& cube, int face) {
    BindForCopy(source, 0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, CopyOf(cube).Name);
    // A cube's faces have their top row first.
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, cube.Height(), cube.Width(), 0, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void GpuTextures::CopyToWindow(const RenderTexture& source, int layer, glm::ivec2 windowSize) {
    BindForCopy(source, layer, GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const glm::ivec2 size(source.Width(), source.Height());
    // The picture fills the window and is cropped around its centre. For 1600 x 1600 in a window
    // of 1600 x 800, fit is (1, 2), the smaller 1 keeps 1600 x 800 pixels, and the margin is (0,
    // 400).
    const Vector2 fit = Vector2(size) / Vector2(windowSize);
    const glm::ivec2 margin = (Vector2(size) - Vector2(windowSize) * std::min(fit.x, fit.y)) * 0.5f;
    glBlitFramebuffer(margin.x, margin.y, size.x - margin.x, size.y - margin.y, 0, 0, windowSize.x, windowSize.y,
                      GL_COLOR_BUFFER_BIT, size == windowSize ? GL_NEAREST : GL_LINEAR);
}

void GpuTextures::Sweep() {
    std::erase_if(bySerial, [](const auto& entry) {
        if (FindObject(entry.second.Source))
            return false;
        entry.second.Release();
        return true;
    });
}

}
