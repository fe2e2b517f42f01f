/*
 * Keeps the preferences in memory in one Store, which reads its file when constructed. Lookups use
 * only the memory; Set changes it and then writes the whole file anew.
 */
#include "engine/system/Preferences.h"

#include "engine/reflect/Guard.h"
#include "engine/system/Engine.h"
#include "engine/system/Log.h"

namespace vessen::inline engine {
namespace {

struct Store {
    Path File = Engine::Current().Config().DataFolder / "Preferences.json";
    Value Values = Value::Map();
    /// Why the file could not be read, until it has been set aside.
    std::optional<std::string> Damage;

    // A missing file leaves an empty map and no Damage, so the first write has nothing to set
    // aside.
    Store() {
        try {
            if (std::filesystem::exists(File))
                Values = Value::Parse(Files::Read(File)).AsMap();
        } catch (const std::exception& error) {
            Log::Error("(Preferences) Could not read [{}]: {}", File.string(), error.what());
            Damage = error.what();
        }
    }

    void Write() {
        // The copy is made while the log's arguments are evaluated. If KeepCopy throws, Damage
        // stays set and the file is not overwritten, so the next write tries the copy again.
        if (Damage)
            Log::Error("(Preferences) [{}] is set aside as [{}]: {}", File.string(), Files::KeepCopy(File).string(),
                       *Damage);
        Damage.reset();
        Files::WriteSafely(File, Values.ToJson(Value::Style::Indented));
    }
};

}

bool Preferences::HasKey(std::string_view key) {
    // True for a value of any kind, so GetInt may still give its fallback.
    return Service<Store>().Values.Find(key);
}

int Preferences::GetInt(std::string_view key, int fallback) {
    const Value* value = Service<Store>().Values.Find(key);
    return value && value->IsWhole() ? static_cast<int>(value->AsWhole()) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const Value* value = Service<Store>().Values.Find(key);
    return value && value->IsText() ? value->AsText() : std::string(fallback);
}

void Preferences::Set(std::string_view key, Value value) {
    Service<Store>().Values.Set(key, std::move(value));
    Guard(nullptr, "saving the preferences", [] { Service<Store>().Write(); });
}

}
