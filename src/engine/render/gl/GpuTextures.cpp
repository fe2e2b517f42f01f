#include "engine/render/gl/GpuTextures.h"

#include "engine/system/Error.h"

#include <epoxy/gl.h>

namespace vessen::inline engine {

namespace {

struct GlFormat {
    GLenum Internal, Channels, Type;
};

GlFormat FormatOf(const Texture& texture) {
    constexpr std::array<GlFormat, 4> formats{{{GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
                                               {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
                                               {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
                                               {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT}}};
    return formats.at(static_cast<size_t>(texture.Format()));
}

GLenum KindOf(const Texture& texture) {
    return texture.IsCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

GLuint Upload(const Texture& texture) {
    const GLenum kind = KindOf(texture);
    const GlFormat format = FormatOf(texture);
    const std::span<const uint8_t> bytes = texture.Bytes();
    const int faces = texture.IsCube ? Texture::CubeFaces : 1;
    const bool mipMaps = texture.HasMipMaps && !bytes.empty();

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(kind, name);
    for (int face = 0; face < faces; ++face)
        glTexImage2D(texture.IsCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : kind, 0, format.Internal, texture.Width(),
                     texture.Height(), 0, format.Channels, format.Type, bytes.data() + face * bytes.size() / faces);
    if (mipMaps)
        glGenerateMipmap(kind);
    glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, mipMaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(kind, axis, texture.Repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    // Pixels change only through SetPixels, which makes a new copy; nothing reads these again.
    texture.ReleasePixels();
    return name;
}

GLuint AttachBuffer(GLenum attachment, GLenum format, int samples, const Texture& target) {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, target.Width(), target.Height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, name);
    return name;
}

void BlitWhole(const Texture& size) {
    glBlitFramebuffer(0, 0, size.Width(), size.Height(), 0, 0, size.Width(), size.Height(), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

}

GpuTextures::GpuTextures() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    glGenFramebuffers(1, &readFramebuffer);
    glGenFramebuffers(1, &drawFramebuffer);
    whiteCube.IsCube = true;
    white.SetPixels(1, 1, PixelFormat::Linear, std::vector<uint8_t>(4, 255));
    whiteCube.SetPixels(1, 1, PixelFormat::Linear, std::vector<uint8_t>(4 * Texture::CubeFaces, 255));
}

void GpuTextures::Copy::Release() const {
    glDeleteFramebuffers(1, &Framebuffer);
    glDeleteRenderbuffers(1, &Samples);
    glDeleteRenderbuffers(1, &Depth);
    glDeleteTextures(1, &Name);
}

const GpuTextures::Copy& GpuTextures::CopyOf(const Texture& texture) {
    const RenderTexture* target = texture.As<RenderTexture>();
    const glm::ivec4 stamp(texture.Width(), texture.Height(), texture.Version(), target ? target->Samples : 0);
    Copy& copy = bySerial[texture.Serial()];
    if (!copy.Name || copy.Stamp != stamp) {
        copy.Release();
        copy = {texture.Id(), stamp, Upload(texture)};
    }
    return copy;
}

void GpuTextures::MakeFramebuffer(Copy& copy, const RenderTexture& target) {
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    const int samples = target.Samples > 1 ? std::min(target.Samples, mostSamples) : 0;

    glGenFramebuffers(1, &copy.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, copy.Framebuffer);
    if (samples > 0)
        copy.Samples = AttachBuffer(GL_COLOR_ATTACHMENT0, FormatOf(target).Internal, samples, target);
    else
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.Name, 0);
    copy.Depth = AttachBuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, samples, target);
}

void GpuTextures::Bind(int unit, const Texture* texture, bool cube) {
    if (!texture || texture->IsCube != cube || texture->Width() == 0)
        texture = cube ? &whiteCube : &white;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(KindOf(*texture), CopyOf(*texture).Name);
}

void GpuTextures::BeginDrawing(const RenderTexture& target) {
    if (!CopyOf(target).Framebuffer)
        MakeFramebuffer(bySerial.at(target.Serial()), target);
    glBindFramebuffer(GL_FRAMEBUFFER, CopyOf(target).Framebuffer);
    if (target.IsCube || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw Error("The GPU cannot draw into this target of {} x {}.", target.Width(), target.Height());
    glViewport(0, 0, target.Width(), target.Height());
    glEnable(GL_FRAMEBUFFER_SRGB);
}

void GpuTextures::EndDrawing(const RenderTexture& target) {
    // From here on the encoded bytes are copied as they are.
    glDisable(GL_FRAMEBUFFER_SRGB);
    if (const Copy& copy = CopyOf(target); copy.Samples) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.Name, 0);
        BlitWhole(target);
    }
}

void GpuTextures::BindForCopy(const RenderTexture& source, uint32_t kind, uint32_t texture) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, CopyOf(source).Name, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, kind, texture, 0);
}

Image GpuTextures::Read(const RenderTexture& source) {
    BindForCopy(source, GL_TEXTURE_2D, 0);
    Image image{source.Width(), source.Height(), {}};
    image.Pixels.resize(static_cast<size_t>(image.Width) * image.Height * Image::Channels);
    glReadPixels(0, 0, image.Width, image.Height, GL_RGB, GL_UNSIGNED_BYTE, image.Pixels.data());
    return image.FlippedVertically();
}

void GpuTextures::CopyToCubeFace(const RenderTexture& source, const RenderTexture& cube, int face) {
    BindForCopy(source, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, CopyOf(cube).Name);
    // A cube's faces have their top row first.
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, cube.Height(), cube.Width(), 0, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void GpuTextures::CopyToNative(const RenderTexture& source, uint32_t texture) {
    BindForCopy(source, GL_TEXTURE_2D, texture);
    BlitWhole(source);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

void GpuTextures::CopyToWindow(const RenderTexture& source, glm::ivec2 windowSize) {
    BindForCopy(source, GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const glm::ivec2 size(source.Width(), source.Height());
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
