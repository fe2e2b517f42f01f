/*
 * Keeps achievements in a JSON file, with a copy in memory that is read once at the start. Unlock
 * and AddCount both change a record through Store, which writes the file first and the memory
 * after it. Answers are never given during the call: they collect in a queue that a hook in the
 * engine loop empties.
 */
#include "game/achievements/LocalAchievements.h"

#include "engine/system/Engine.h"
#include "engine/system/Log.h"

namespace vessen::inline game {

LocalAchievements::LocalAchievements() : file(Engine::Current().Config().DataFolder / "Achievements.json") {
    Engine::Current().Loop().Append(Stage::EarlyUpdate, "AnswerAchievements", [this] {
        // The queue is swapped out before the callbacks run, so one that asks for another
        // achievement adds to a fresh queue, answered on the next run.
        for (const auto& [onAnswer, answer] : std::exchange(answers, {}))
            onAnswer(answer);
    });
    try {
        if (std::filesystem::exists(file))
            records = Value::Parse(Files::Read(file)).AsMap();
    } catch (const std::exception& failure) {
        Log::Error("(LocalAchievements) Could not read [{}]: {}", file.string(), failure.what());
        // Only remembered here. The unreadable file stays where it is until something new has to
        // be stored.
        damage = failure.what();
    }
}

void LocalAchievements::Unlock(const std::string& name, OnAnswer onAnswer) {
    if (IsUnlocked(name))
        answers.emplace_back(std::move(onAnswer), Answer{name});
    else
        Store({name, true}, "Unlocked", true, std::move(onAnswer));
}

void LocalAchievements::AddCount(const std::string& name, uint64_t count, OnAnswer onAnswer) {
    const Value* before = Find(name, "Count");
    // A count that is missing or not a whole number starts from 0.
    const uint64_t total = count + (before && before->IsWhole() ? before->AsWhole() : 0);
    Store({name}, "Count", static_cast<int64_t>(total), std::move(onAnswer));
}

bool LocalAchievements::IsUnlocked(std::string_view name) const {
    // The presence of the key decides, whatever its value.
    return Find(name, "Unlocked");
}

const Value* LocalAchievements::Find(std::string_view name, std::string_view key) const {
    const Value* record = records.Find(name);
    return record ? record->Find(key) : nullptr;
}

void LocalAchievements::Store(Answer answer, std::string_view key, Value value, OnAnswer onAnswer) {
    try {
        const Value* before = records.Find(answer.Name);
        // The change is made on a copy, so a failed write leaves the records as they were and the
        // same request can be tried again.
        Value record = before ? *before : Value(), changed = records;
        record.Set(key, std::move(value));
        changed.Set(answer.Name, std::move(record));
        if (damage)
            Log::Error("(LocalAchievements) [{}] is set aside as [{}]: {}", file.string(),
                       Files::MoveAside(file).string(), *damage);
        // Reached only once the old file has been moved. If moving it throws, the damage stays
        // noted and the file is not overwritten.
        damage.reset();
        Files::WriteSafely(file, changed.ToJson(Value::Style::Indented));
        records = std::move(changed);
    } catch (const std::exception& failure) {
        answer = {answer.Name, false, CouldNotStore, failure.what()};
    }
    answers.emplace_back(std::move(onAnswer), std::move(answer));
}

}
