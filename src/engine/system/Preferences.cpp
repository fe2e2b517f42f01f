#include "engine/system/Preferences.h"

#include "engine/reflect/Guard.h"
#include "engine/system/Engine.h"
#include "engine/system/Log.h"

namespace vessen::inline engine {
namespace {

struct Store {
    Path File = Engine::Current().Config().DataFolder / "Preferences.json";
    Value Values = Value::Map();
    bool Damaged = false;

    Store() {
        try {
            if (std::filesystem::exists(File))
                Values = Value::Parse(Files::Read(File)).AsMap();
        } catch (const std::exception& error) {
            Log::Error("(Preferences) Could not read [{}]: {}", File.string(), error.what());
            Damaged = true;
        }
    }

    void Write() {
        if (Damaged)
            Files::KeepCopy(File);
        Damaged = false;
        Files::WriteSafely(File, Values.ToJson(Value::Style::Indented));
    }
};

}

bool Preferences::HasKey(std::string_view key) {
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
