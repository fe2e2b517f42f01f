/*
 * Renders cameras to image files and to cube textures. Capture builds a free file name under the
 * data folder, and SaveScreenshot renders, encodes and writes the picture. CreateStereoCubemaps
 * fills render textures instead of files, and CinematicCamera leaves its own camera in charge of
 * the screen.
 */
#include "core/debug/Snapshots.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/system/Engine.h"

namespace vessen::inline core {
namespace {

std::string Extension(TakeSnapshot::Format format) {
    std::string name = EnumName(format);
    std::ranges::transform(name, name.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

std::string RowsFromBottom(const Image& image) {
    const Image flipped = image.FlippedVertically();
    return {flipped.Pixels.begin(), flipped.Pixels.end()};
}

}

VESSEN_REGISTER(TakeSnapshot);
VESSEN_REGISTER(CreateStereoCubemaps);
VESSEN_REGISTER(CinematicCamera);

void TakeSnapshot::Describe(TypeInfo<TakeSnapshot>& type) {
    type.Field("ImageFormat", &TakeSnapshot::ImageFormat)
        .Field("ImageWidth", &TakeSnapshot::ImageWidth)
        .Field("ImageHeight", &TakeSnapshot::ImageHeight)
        .Field("AdditionalPrefix", &TakeSnapshot::AdditionalPrefix)
        .Method("Capture", &TakeSnapshot::Capture);
}

void TakeSnapshot::Capture() {
    // An object named "Cam" with no prefix gives "Cam_4096x2160_0.png" at the default size, if the
    // folder holds no PNG yet.
    const Path name =
        SnapshotUniqueFilename(GetGameObject().Name() + AdditionalPrefix, ImageWidth, ImageHeight, ImageFormat);
    // The object must have a Camera, as the result is dereferenced unchecked.
    SaveScreenshot(*GetComponent<Camera>(), name, ImageFormat, ImageWidth, ImageHeight);
}

Image TakeSnapshot::TakeShot(const Camera& camera, std::optional<int> width, std::optional<int> height) {
    const glm::ivec2 size = camera.PixelSize();
    // Width and height fall back separately, so one may be given without the other.
    const int w = width.value_or(size.x), h = height.value_or(size.y);
    // The aspect comes from the requested size, not the camera's, so the picture is not stretched.
    // The casts matter: as whole numbers 4096 / 2160 would be 1.
    return Graphics::Capture(camera.GetView(static_cast<float>(w) / static_cast<float>(h)), w, h);
}

void TakeSnapshot::SaveScreenshot(const Camera& camera, std::optional<Path> name, Format format,
                                  std::optional<int> width, std::optional<int> height) {
    const Image image = TakeShot(camera, width, height);
    const Path file = name ? *name : SnapshotUniqueFilename("Screenshot", image.Width, image.Height, format);
    const std::string bytes = Encode(image, format);
    Files::Write(file, bytes);
    // For a PPM the text header is left out of the logged size, which then covers the pixels
    // alone.
    const size_t header = format == Format::Ppm ? bytes.size() - image.Pixels.size() : 0;
    Log::Info("(TakeSnapshot) Wrote screenshot {} of size {}", file.string(), bytes.size() - header);
}

std::string TakeSnapshot::Encode(const Image& image, Format format) {
    switch (format) {
    case Format::Png:
        return image.ToPng();
    case Format::Jpg:
        return image.ToJpeg();
    case Format::Raw:
        return RowsFromBottom(image);
    case Format::Ppm:
        return fmt::format("P6\n{} {}\n255\n", image.Width, image.Height) +
               std::string(image.Pixels.begin(), image.Pixels.end());
    }
    // Reached just for a value outside the enum, such as a number cast to it.
    throw std::invalid_argument("(TakeSnapshot) Unknown image format");
}

Path TakeSnapshot::SnapshotUniqueFilename(std::string_view prefix, int width, int height, Format format) {
    const Ref<Scene> scene = Scenes::Active();
    Path scenePath = scene ? Path(scene->FilePath()) : Path("Screenshots");
    // The scene's path without its extension becomes a folder, so each scene path has its own
    // Screenshots folder.
    scenePath.replace_extension();
    // relative_path() strips a root; joining an absolute path would otherwise discard the data
    // folder.
    const Path folder = Engine::Current().Config().DataFolder / scenePath.relative_path() / "Screenshots";
    return UniqueFilename(folder, fmt::format("{}_{}x{}", prefix, width, height), format);
}

Path TakeSnapshot::UniqueFilename(const Path& folder, std::string_view name, Format format) {
    std::filesystem::create_directories(folder);
    const std::string extension = Extension(format);
    // The count takes in files of the format under any name, and is merely where the search
    // starts.
    const auto count = std::ranges::count_if(std::filesystem::directory_iterator(folder), [&](const auto& entry) {
        return entry.path().extension() == "." + extension;
    });
    // With x_0.png deleted and x_1.png left, the count is 1, x_1 is taken and x_2 is returned. The
    // name is not reserved: it stays free until the caller writes the file.
    for (auto n = count;; ++n)
        if (Path path = folder / fmt::format("{}_{}.{}", name, n, extension); !std::filesystem::exists(path))
            return path;
}

void CreateStereoCubemaps::Describe(TypeInfo<CreateStereoCubemaps>& type) {
    type.Field("cubemap", &CreateStereoCubemaps::cubemap)
        .Field("equirect", &CreateStereoCubemaps::equirect)
        .Method("TakeCapture", &CreateStereoCubemaps::TakeCapture);
}

void CreateStereoCubemaps::TakeCapture() {
    const Ref<Camera> camera = GetComponentInParent<Camera>();
    if (!camera) {
        Log::Info("(CreateStereoCubemaps) 360 capture script has no camera set");
        return;
    }
    // An aspect of 1 because a cube's faces are square. The cubemap must be set, and is filled
    // before it is unrolled below.
    Graphics::RenderCube(camera->GetView(1.0f), *cubemap);
    if (equirect)
        Graphics::ConvertToEquirect(*cubemap, *equirect);
}

void CinematicCamera::Describe(TypeInfo<CinematicCamera>&) {}

void CinematicCamera::Awake() {
    Graphics::SetPresenter({});
    const std::vector<Ref<Camera>> cameras = Camera::All();
    // Cameras that draw into a texture stay on, as they do not draw to the screen; the one on this
    // object is spared too.
    for (const Ref<Camera>& camera : cameras)
        if (!camera->TargetTexture && &camera->GetGameObject() != &GetGameObject())
            camera->GetGameObject().SetActive(false);
}

}
