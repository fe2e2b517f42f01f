/*
 * Expands a shader into one GLSL text and collects the properties that it declares. The
 * constructor includes a prelude, the named shader and a main part in that order. Include copies
 * plain lines, recurses at includes and passes declarations to Declare, which writes GLSL in their
 * place. The instance's floats are shared by all the files, so the order of declarations decides
 * who gets room.
 */
#include "engine/render/gl/ShaderSource.h"

#include "engine/assets/Assets.h"
#include "engine/system/Error.h"

#include <sstream>

namespace vessen::inline engine {

namespace {

int SizeOf(std::string_view type) {
    if (type.starts_with("sampler"))
        return 0;
    if (type == "vec2" || type == "vec3" || type == "vec4")
        return type.back() - '0';
    if (type != "float")
        throw ContentError("a shader's value cannot be of type [{}]", type);
    return 1;
}

/// The numbers that follow in a declaration. One alone stands for all four.
Vector4 ReadDefault(std::istream& words) {
    Vector4 value;
    int count = 0;
    // Skips the type's name in `vec4(1.0)`, leaving one number that fills all four; `vec2(1.0,
    // 0.5)` sets just the first two.
    for (std::string word; count < 4 && words >> word;)
        if (!word.starts_with("vec"))
            value[count++] = std::stof(word);
    return count == 1 ? Vector4(value.x) : value;
}

}

ShaderSource::ShaderSource(std::string_view name) {
    Include("Include/Prelude.glsl");
    Include(std::string(name) + ".glsl");
    Include("Include/Main.glsl");
}

void ShaderSource::Include(const std::string& file) {
    if (std::ranges::find(included, file) != included.end())
        return;
    // Noted before the file is read, so files that include each other do not recurse forever.
    included.push_back(file);
    const size_t fileNumber = included.size();
    Text += fmt::format("#line 1 {}\n", fileNumber);

    std::istringstream lines(Assets::ReadFile("Assets/Shaders/" + file));
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        if (line.starts_with("#include")) {
            const size_t first = line.find('"') + 1;
            Include(line.substr(first, line.rfind('"') - first));
            Text += fmt::format("#line {} {}", number + 1, fileNumber);
        } else if (line.starts_with("uniform ") || line.starts_with("instanced ")) {
            Declare(line);
        } else {
            Text += line;
        }
        Text += '\n';
    }
}

void ShaderSource::Declare(std::string_view line) {
    std::string declaration(line.substr(0, line.find(';')));
    std::ranges::replace_if(
        declaration, [](char c) { return c == '=' || c == '(' || c == ')' || c == ','; }, ' ');
    std::istringstream words(declaration);
    std::string storage, type, name;
    words >> storage >> type >> name;
    Property property{name, name, SizeOf(type), type == "samplerCube", ReadDefault(words)};

    // Vectors fill the instance's floats from the front and single floats from the back. What finds no room is a
    // uniform.
    const int needed = property.Size == 1 ? 1 : 4;
    // A vec2 or vec3 also takes four floats, so no vector straddles two vValues. Of 14 floats,
    // three vectors take 0 to 11 and two singles 13, then 12; a fourth vector would need 16 and
    // becomes a uniform.
    if (storage == "instanced" && property.Size > 0 && vectorFloats + singleFloats + needed <= InstanceFloats) {
        const int offset =
            needed == 1 ? InstanceFloats - ++singleFloats : std::exchange(vectorFloats, vectorFloats + needed);
        property.InstanceOffset = offset;
        // A float at offset 13 reads vValues3.y, and a vec3 at offset 4 reads vValues1.xyz.
        Text += fmt::format("#define {} vValues{}.{}", name, offset / 4,
                            std::string_view("xyzw").substr(offset % 4, property.Size));
    } else {
        // The default is left out of the GLSL and kept only in the property.
        Text += fmt::format("uniform {} {};", type, name);
    }
    Properties.push_back(std::move(property));
}

}
