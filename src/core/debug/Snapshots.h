#pragma once

#include "engine/render/Image.h"
#include "engine/scene/Component.h"
#include "engine/system/Files.h"

namespace vessen::inline engine {
class Camera;
class RenderTexture;
}

namespace vessen::inline core {

/// Pictures from a camera, larger than the screen if need be, into the data folder.
class TakeSnapshot final : public Component {
public:
    enum class Format { Raw = 0, Jpg = 1, Png = 2, Ppm = 3 };
    VESSEN_NESTED_ENUM(Format, Raw, Jpg, Png, Ppm);

    Format ImageFormat = Format::Png;
    int ImageWidth = 4096;   ///< pixels
    int ImageHeight = 2160;  ///< pixels
    std::string AdditionalPrefix;

    static void Describe(TypeInfo<TakeSnapshot>& type);

    /// From the camera on this object, named after it.
    void Capture();
    /// Without a name, one that is free in the scene's folder. Replaces a file of that name.
    static void SaveScreenshot(const Camera& camera, std::optional<Path> name, Format format,
                               std::optional<int> width = {}, std::optional<int> height = {});
    /// The camera's size unless given.
    static Image TakeShot(const Camera& camera, std::optional<int> width = {}, std::optional<int> height = {});
    static Path SnapshotUniqueFilename(std::string_view prefix, int width, int height, Format format);
    /// Counts the files of the format in the folder, and goes on counting past names that are taken.
    static Path UniqueFilename(const Path& folder, std::string_view name, Format format);
    /// A file's bytes. Raw is the pixels from the bottom row up; a PPM's rows run from the top, as the format reads.
    static std::string Encode(const Image& image, Format format);
};

/// Renders all round its camera into a cube, and unrolls that if it is given somewhere to.
class CreateStereoCubemaps final : public Component {
public:
    Ref<RenderTexture> cubemap;
    Ref<RenderTexture> equirect;

    static void Describe(TypeInfo<CreateStereoCubemaps>& type);

    void TakeCapture();
};

/// Makes its camera the screen's, with the headset's view turned off.
class CinematicCamera final : public Component {
public:
    static void Describe(TypeInfo<CinematicCamera>& type);

private:
    void Awake() override;
};

}
