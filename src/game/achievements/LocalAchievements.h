#pragma once

#include "engine/reflect/Value.h"
#include "engine/system/Files.h"

#include <functional>

namespace vessen::inline game {

/// The achievement service, Service<LocalAchievements>(): "Achievements.json" in the data folder, shared by all
/// profiles. A request is written at once and answered at the start of the next frame.
class LocalAchievements {
public:
    static constexpr int CouldNotStore = 1;

    struct Answer {
        std::string Name;
        bool JustUnlocked = false;
        /// 0 for success.
        int ErrorCode = 0;
        std::string Message;
    };
    using OnAnswer = std::function<void(const Answer&)>;

    LocalAchievements();

    void Unlock(const std::string& name, OnAnswer onAnswer);
    /// No achievement has a target count, so counting unlocks nothing.
    void AddCount(const std::string& name, uint64_t count, OnAnswer onAnswer);
    bool IsUnlocked(std::string_view name) const;

private:
    /// The change holds only once it is in the file.
    void Store(Answer answer, std::string_view key, Value value, OnAnswer onAnswer);
    const Value* Find(std::string_view name, std::string_view key) const;

    Path file;
    /// Why the file could not be read, until it has been set aside.
    std::optional<std::string> damage;
    /// For each name, "Unlocked" and "Count".
    Value records = Value::Map();
    std::vector<std::pair<OnAnswer, Answer>> answers;
};

}
