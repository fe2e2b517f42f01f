/*
 * Turns a material's shader and keywords into linked GL programs, cached by shader name, keyword
 * list and variant bits. On the first request For has Compile put the defines ahead of the
 * expanded source, link both stages from that one text, and sort the declared properties into
 * uniforms and instanced values. A failure is cached too, as a program whose Name is 0.
 */
#include "engine/render/gl/Programs.h"

#include "engine/system/Error.h"
#include "engine/system/FrameProfile.h"
#include "engine/system/Log.h"

#include <epoxy/gl.h>

namespace vessen::inline engine {

namespace {

void AttachStage(GLuint program, GLenum stage, const std::string& text) {
    const GLuint shader = glCreateShader(stage);
    // GLSL wants #version ahead of everything but comments and blanks, so it is a piece of its own
    // before the stage's define and the text.
    const char* pieces[] = {"#version 430 core\n",
                            stage == GL_VERTEX_SHADER ? "#define VERTEX\n" : "#define FRAGMENT\n", text.c_str()};
    glShaderSource(shader, std::size(pieces), pieces, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    char message[2048] = "";
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    glAttachShader(program, shader);
    // This only flags the shader: GL keeps it for as long as it is attached to the program.
    glDeleteShader(shader);
    if (!compiled)
        throw ContentError(message);
}

GLuint Link(const std::string& text) {
    const GLuint program = glCreateProgram();
    AttachStage(program, GL_VERTEX_SHADER, text);
    AttachStage(program, GL_FRAGMENT_SHADER, text);
    glLinkProgram(program);
    GLint linked = 0;
    char message[2048] = "";
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    glGetProgramInfoLog(program, sizeof message, nullptr, message);
    if (!linked)
        throw ContentError(message);
    return program;
}

Program Compile(const Material& material, int variant, OnePass stereo) {
    // An extension must be named before anything else. A layered program draws a single picture as well, so each
    // shader is compiled once.
    std::string defines = variant & StereoVariant || stereo == OnePass::Layered ? OnePassPreamble(stereo) : "";
    for (const std::string& keyword : material.Keywords)
        defines += fmt::format("#define {}\n", keyword);
    if (variant & LightmappedVariant)
        defines += "#define LIGHTMAPPED\n";
    if (variant & ReflectionProbeVariant)
        defines += "#define REFLECTION_PROBE\n";

    const ShaderSource source(material.Shader);
    Program program{Link(defines + source.Text)};
    int units = 0;
    for (const ShaderSource::Property& property : source.Properties) {
        const GLint location = glGetUniformLocation(program.Name, property.Name.c_str());
        // Tested before the location, because an instanced value is a define in the text and has
        // no uniform to be found.
        if (property.InstanceOffset >= 0) {
            program.Instanced.push_back(property);
        } else if (location >= 0) {
            // Only textures advance the count: a sampler, a vec4 and another sampler record units
            // 0, 1 and 1, and the vec4's means nothing.
            program.Uniforms.push_back({property, location, units});
            if (property.Size == 0)
                glProgramUniform1i(program.Name, location, units++);
        }
    }
    return program;
}

}

bool Program::HasUniform(PropertyId id) const {
    return std::ranges::any_of(Uniforms, [id](const Uniform& uniform) { return uniform.Declared.Id == id; });
}

const Program* Programs::For(const Material& material, int variant) {
    std::optional<Program>& program = compiled[material.Shader][material.Keywords].at(variant);
    // Empty means not tried yet. A failed program is present with Name 0, so it is not compiled
    // again.
    if (!program) {
        const FrameProfile::Scope timed("CompileShader");
        try {
            program = Compile(material, variant, stereo);
        } catch (const std::exception& failure) {
            Log::Error("The shader [{}] does not compile: {}", material.Shader, failure.what());
            program.emplace();
        }
    }
    // Map nodes stay where they are, so the pointer holds while other programs are added.
    return program->Name ? &*program : nullptr;
}

}
