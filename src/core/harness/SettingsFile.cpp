#include "core/harness/SettingsFile.h"

#include "core/harness/Paths.h"
#include "core/harness/RunPreferences.h"
#include "core/serialization/JsonUtils.h"
#include "engine/system/Error.h"
#include "engine/system/Log.h"

namespace vessen::inline core {
namespace {

class SettingsReader final : public JsonReader {
public:
    explicit SettingsReader(Path file) : file(std::move(file)) {}

    void Read(const FieldType& type, void* target, const Value& value) override {
        try {
            JsonReader::Read(type, target, value);
        } catch (const Error& error) {
            // A disabled override holds 0 here, so its owner judges the frame rate.
            if (type.Id != typeid(RuntimeFramerate))
                Log::Error("A [{}] in [{}] keeps its default: {}.", ShortTypeName(type.Id), file.string(),
                           error.what());
        }
    }

private:
    Path file;
};

/// Far more than any settings file holds; a larger one is no settings file, and is neither read nor echoed.
constexpr size_t MostBytes = 1 << 20;

}

bool ReadSettingsFile(const ClassInfo& type, void* settings) {
    const Path file = Paths::Absolute().Settings / (type.Name + ".json");
    try {
        if (!std::filesystem::exists(file))
            return false;
        const std::string text = Files::Read(file, MostBytes);
        SettingsReader reader(file);
        type.ReadFields(settings, Value::Parse(text), reader);
        Log::Info("Loaded {} from [{}]:\n{}", type.Name, file.string(), text);
        return true;
    } catch (const std::exception& error) {
        Log::Error("Could not read the settings [{}], so the defaults hold: {}", file.string(), error.what());
        return false;
    }
}

}
