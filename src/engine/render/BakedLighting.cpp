/*
 * Stores baked lighting as raw bytes, reads it back into assets and hands these to the objects of
 * a scene. Decoding goes in two stages: DecodeBytes yields plain data, which Prepare can do ahead,
 * and MakeAssets turns that into textures and probes when Load asks. Load keeps its results by
 * path until Unload destroys them. ApplyTo finds its targets by the ids that LightingIds derives
 * from object paths, so a scene has to keep the names and order it was baked with.
 */
#include "engine/render/BakedLighting.h"

#include "engine/assets/Assets.h"
#include "engine/render/MeshRenderer.h"

#include <cstring>

namespace vessen::inline engine {

namespace {

// The file holds this mark, then the light maps, renderers, reflection probes and light probes as they lie in memory,
// each list behind its length. It is made by the build on the machine that reads it.
constexpr std::string_view Mark = "Vessen lighting 1\n";

// Appends values byte for byte, with no tags or types between them. FileReader must therefore take
// the same types in the same order, and a type put here has to be trivially copyable.
struct FileWriter {
    std::string Bytes{Mark};

    template <class... T>
    void Put(const T&... values) {
        (Bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
    }

    template <class List>
    void PutList(const List& list) {
        // The length counts elements, not bytes. Strings go through here as well: with a size_t of
        // 8 bytes, the id "/Room" takes 8 bytes for the length 5, then its 5 characters.
        Put(list.size());
        Bytes.append(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(*list.data()));
    }

    void PutTexture(const Texture& texture) {
        // Stops the encoding instead of writing an image without pixels.
        if (texture.Bytes().empty())
            throw Error("[{}] has been drawn with, and only the GPU holds its pixels.", texture.ToString());
        Put(texture.Width(), texture.Height(), texture.Format());
        PutList(texture.Bytes());
    }
};

/// A file's content before any asset is made of it, which a thread of its own may read.
struct Decoded {
    struct Image {
        bool Cube = false;
        int Width = 0, Height = 0;
        PixelFormat Format{};
        std::vector<uint8_t> Pixels;
    };
    struct Reflection {
        std::string Id;
        Image Cube;
    };
    struct Grid {
        Vector3 Origin, Spacing;
        glm::ivec3 Counts;
        std::vector<LightProbe> Probes;
    };

    std::vector<Image> Lightmaps;
    std::vector<BakedLighting::RendererEntry> Renderers;
    std::vector<Reflection> ReflectionProbes;
    std::optional<Grid> Probes;
};

// A cursor over bytes that it does not own: Rest is what is still unread, and the caller's buffer
// has to outlive the reader.
struct FileReader {
    std::string_view Path, Rest;

    std::string_view TakeBytes(size_t count, size_t size) {
        // Dividing avoids the overflow that count * size could have with a damaged length. With 10
        // bytes left and elements of 4, 10 / 4 = 2, so a count of 3 throws.
        if (count > Rest.size() / size)
            throw ContentError("[{}] is cut short", Path);
        // The shortened view is computed first, then exchange stores it and returns the old one,
        // whose front is the bytes asked for.
        return std::exchange(Rest, Rest.substr(count * size)).substr(0, count * size);
    }

    template <class T>
    T Take() {
        T value;
        // Copied, not cast in place, because the values are packed and may lie at an address not
        // aligned for T.
        std::memcpy(static_cast<void*>(&value), TakeBytes(1, sizeof value).data(), sizeof value);
        return value;
    }

    template <class List>
    List TakeList() {
        const size_t count = Take<size_t>();
        const std::string_view bytes = TakeBytes(count, sizeof(typename List::value_type));
        // The list is allocated after TakeBytes has confirmed that its bytes exist, so a damaged
        // length throws before it can ask for huge memory. Passing a fill value picks the
        // constructor that strings and vectors share.
        List list(count, typename List::value_type());
        std::ranges::copy(bytes, reinterpret_cast<char*>(list.data()));
        return list;
    }

    Decoded::Image TakeImage(bool cube) {
        // Whether an image is a cube is not in the file; the list it stands in decides, and the
        // caller passes it.
        Decoded::Image image{.Cube = cube};
        image.Width = Take<int>();
        image.Height = Take<int>();
        image.Format = Take<PixelFormat>();
        image.Pixels = TakeList<std::vector<uint8_t>>();
        return image;
    }
};

// Mirrors Encode field by field; a change to one needs the same change in the other, and a new
// Mark so that older files are refused. Creates no assets.
Decoded DecodeBytes(std::string_view path, std::string_view bytes) {
    if (!bytes.starts_with(Mark))
        throw ContentError("[{}] is not baked lighting of this version", path);
    FileReader file{path, bytes.substr(Mark.size())};
    Decoded decoded;
    for (size_t left = file.Take<size_t>(); left > 0; --left)
        decoded.Lightmaps.push_back(file.TakeImage(false));
    // Braces evaluate their items from left to right, so the id, index and scale are taken in file
    // order. Function arguments in parentheses would not promise that.
    for (size_t left = file.Take<size_t>(); left > 0; --left)
        decoded.Renderers.push_back({file.TakeList<std::string>(), file.Take<int>(), file.Take<Vector4>()});
    for (size_t left = file.Take<size_t>(); left > 0; --left)
        decoded.ReflectionProbes.push_back({file.TakeList<std::string>(), file.TakeImage(true)});
    // Encode puts a bool here. Reading it as a plain byte keeps any value valid; nonzero means
    // that a grid follows.
    if (file.Take<uint8_t>()) {
        Decoded::Grid& grid = decoded.Probes.emplace();
        grid.Origin = file.Take<Vector3>();
        grid.Spacing = file.Take<Vector3>();
        grid.Counts = file.Take<glm::ivec3>();
        grid.Probes = file.TakeList<std::vector<LightProbe>>();
    }
    return decoded;
}

Ref<Texture> MakeTexture(Decoded::Image&& image) {
    const Ref<Texture> texture = Assets::Create<Texture>();
    // Reflection cubes get mip maps, light maps do not.
    texture->IsCube = texture->HasMipMaps = image.Cube;
    texture->SetPixels(image.Width, image.Height, image.Format, std::move(image.Pixels));
    return texture;
}

Ref<BakedLighting> MakeAssets(Decoded decoded) {
    const Ref<BakedLighting> baked = Assets::Create<BakedLighting>();
    for (Decoded::Image& map : decoded.Lightmaps)
        baked->Lightmaps.push_back(MakeTexture(std::move(map)));
    baked->Renderers = std::move(decoded.Renderers);
    for (Decoded::Reflection& probe : decoded.ReflectionProbes)
        baked->ReflectionProbes.push_back({std::move(probe.Id), MakeTexture(std::move(probe.Cube))});
    if (decoded.Probes) {
        // The inner assignment stores the new asset in baked, and the reference then fills that
        // same asset.
        LightProbes& grid = *(baked->Probes = Assets::Create<LightProbes>());
        grid.Origin = decoded.Probes->Origin;
        grid.Spacing = decoded.Probes->Spacing;
        grid.Counts = decoded.Probes->Counts;
        grid.Probes = std::move(decoded.Probes->Probes);
    }
    return baked;
}

// Shared by Load, Unload and the function that Prepare returns. An empty Ref in ByPath stands for
// a path that was asked for but has no assets.
struct LoadedFiles {
    std::map<std::string, Ref<BakedLighting>> ByPath;
    /// Decoded ahead of a load, until that load asks for them.
    std::map<std::string, Decoded> Prepared;
};

using IdTable = std::map<std::string, Ref<Component>>;

/// An id is the object's path, with a number after it where that is taken.
void CollectIds(const Transform& transform, const std::string& above, IdTable& ids) {
    // The path above a root is empty, so a root gives "/Room" and its child "/Room/Lamp".
    const std::string path = above + "/" + transform.Name();
    for (const Ref<Component>& component : transform.GetGameObject().Components()) {
        // Other components take no id, so adding one to an object does not shift the numbers.
        if (!component.As<MeshRenderer>() && !component.As<ReflectionProbe>())
            continue;
        std::string id = path;
        // emplace leaves a taken id alone and reports it, so three of the same path become
        // "/Room/Lamp", "/Room/Lamp#2" and "/Room/Lamp#3" in the order visited. Reordering objects
        // of one name thus swaps their lighting. The number is not passed down to the children.
        for (int number = 2; !ids.emplace(id, component).second; ++number)
            id = fmt::format("{}#{}", path, number);
    }
    for (const Ref<Transform>& child : transform.Children())
        CollectIds(*child, path, ids);
}

}

VESSEN_REGISTER(BakedLighting);
VESSEN_REGISTER(BakedLightingLoader);

Ref<BakedLighting> BakedLighting::Load(std::string_view path) {
    LoadedFiles& files = Service<LoadedFiles>();
    // Inserts an empty entry for a new path. Map references survive later insertions, so the
    // assignments below fill that entry. If there is no file it stays empty, and the next Load
    // tries again.
    Ref<BakedLighting>& loaded = files.ByPath[std::string(path)];
    if (loaded)
        return loaded;
    if (const auto prepared = files.Prepared.find(std::string(path)); prepared != files.Prepared.end()) {
        loaded = MakeAssets(std::move(prepared->second));
        // The pixels have been moved out, so the entry is of no further use.
        files.Prepared.erase(prepared);
    } else if (Assets::FindFile(path)) {
        loaded = MakeAssets(DecodeBytes(path, Assets::ReadFile(path)));
    }
    return loaded;
}

// Reads and decodes here, and leaves the shared tables to the returned function. Without a file
// that function is empty, so test it before calling.
std::function<void()> BakedLighting::Prepare(const std::string& path, const ScenePreparation::ContentFiles& files) {
    const std::optional<std::string> bytes = files.Read(path);
    if (!bytes)
        return {};
    // std::function copies what it captures; the shared pointer lets such copies share one set of
    // pixels.
    auto decoded = std::make_shared<Decoded>(DecodeBytes(path, *bytes));
    return [path, decoded] {
        LoadedFiles& loaded = Service<LoadedFiles>();
        // Once the path has been loaded, the decoded data would go unused, so it is dropped.
        if (!loaded.ByPath[path])
            loaded.Prepared[path] = std::move(*decoded);
    };
}

void BakedLighting::Unload(std::string_view path) {
    // Data prepared but not yet loaded goes too, even when ByPath has no entry for the path.
    Service<LoadedFiles>().Prepared.erase(std::string(path));
    std::map<std::string, Ref<BakedLighting>>& loaded = Service<LoadedFiles>().ByPath;
    const auto found = loaded.find(std::string(path));
    if (found == loaded.end())
        return;
    // An entry left empty by a Load without a file has nothing to destroy, but is still erased
    // below.
    if (const Ref<BakedLighting> baked = found->second) {
        for (const Ref<Texture>& map : baked->Lightmaps)
            Destroy(map);
        for (const ReflectionEntry& entry : baked->ReflectionProbes)
            Destroy(entry.Cube);
        if (baked->Probes)
            Destroy(baked->Probes);
        Destroy(baked);
    }
    loaded.erase(found);
}

// The light maps and cubes must still have their pixels in memory; PutTexture throws otherwise.
std::string BakedLighting::Encode() const {
    FileWriter file;
    file.Put(Lightmaps.size());
    for (const Ref<Texture>& map : Lightmaps)
        file.PutTexture(*map);
    file.Put(Renderers.size());
    for (const RendererEntry& entry : Renderers) {
        file.PutList(entry.Id);
        file.Put(entry.LightmapIndex, entry.ScaleOffset);
    }
    file.Put(ReflectionProbes.size());
    for (const ReflectionEntry& entry : ReflectionProbes) {
        file.PutList(entry.Id);
        file.PutTexture(*entry.Cube);
    }
    // The cast makes this a single bool; Put would otherwise write the raw bytes of the Ref.
    file.Put(static_cast<bool>(Probes));
    if (Probes) {
        file.Put(Probes->Origin, Probes->Spacing, Probes->Counts);
        file.PutList(Probes->Probes);
    }
    return std::move(file.Bytes);
}

void BakedLighting::ApplyTo(const Scene& scene) const {
    IdTable ids = LightingIds(scene);
    Lighting& lighting = Service<Lighting>();
    for (const RendererEntry& entry : Renderers) {
        // An id that the scene lacks adds an empty Ref to this local table. The entry takes effect
        // only where the cast yields a renderer.
        if (const Ref<Renderer> renderer = ids[entry.Id].As<Renderer>()) {
            // The stored index counts within this asset's own Lightmaps; the renderer gets the one
            // AddLightmap returns. An index outside the list makes at() throw.
            renderer->LightmapIndex = lighting.AddLightmap(Lightmaps.at(entry.LightmapIndex));
            renderer->LightmapScaleOffset = entry.ScaleOffset;
        }
    }
    for (const ReflectionEntry& entry : ReflectionProbes)
        if (const Ref<ReflectionProbe> probe = ids[entry.Id].As<ReflectionProbe>())
            probe->BakedTexture = entry.Cube;
    // Without baked probes, those already set in the lighting stay.
    if (Probes)
        lighting.Probes = Probes;
}

IdTable LightingIds(const Scene& scene) {
    return LightingIds(scene.Roots());
}

// One table serves all roots, so ids are unique across them: if two roots named "Room" each hold a
// "Lamp" with a renderer, the second is "/Room/Lamp#2".
IdTable LightingIds(const std::vector<Ref<Transform>>& roots) {
    IdTable ids;
    for (const Ref<Transform>& root : roots)
        CollectIds(*root, "", ids);
    return ids;
}

void BakedLightingLoader::Describe(TypeInfo<BakedLightingLoader>& type) {
    type.Field("File", &BakedLightingLoader::File);
}

void BakedLightingLoader::OnEnable() {
    // Runs at each enabling, but the file is decoded once, as Load returns the assets it kept. A
    // missing file gives an empty Ref and leaves the scene as it is.
    if (const Ref<BakedLighting> baked = BakedLighting::Load(File))
        baked->ApplyTo(*GetGameObject().GetScene());
}

}
