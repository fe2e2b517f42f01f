#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {
struct LogEntry;
}

namespace vessen::inline core {

/// Lights an icon for five seconds of game time after each error, and another after each warning.
class ErrorHudDisplay final : public Component {
public:
    static constexpr float IconShowTime = 5.0f;  ///< s
    Ref<GameObject> ErrorObj, WarningObj;

    static void Describe(TypeInfo<ErrorHudDisplay>& type);

    void Logged(const LogEntry& entry);
    /// Stops listening to the log.
    void Destroy();

private:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override { Destroy(); }

    float lastTimeError = 0.0f, lastTimeWarning = 0.0f;  ///< game time, s
    ScopedSubscription logged;
};

/// Keeps the whole log, and shows its last lines on a text beside it.
class PrintLogToScreen final : public Component {
public:
    static constexpr int ShownLines = 8;

    static void Describe(TypeInfo<PrintLogToScreen>& type);

    const std::string& Text() const { return log; }

private:
    void OnEnable() override;
    void OnDisable() override { listening = {}; }
    void LateUpdate() override;

    std::string log;
    size_t shownLength = 0;
    ScopedSubscription listening;
};

/// Logs its object's pose in every fixed step, for comparing two runs line by line.
class LogGameObjectState final : public Component {
public:
    static void Describe(TypeInfo<LogGameObjectState>& type);

private:
    void FixedUpdate() override;
};

/// A method for scene events to call, to see that they fire.
class AmbitEventLogger final : public Component {
public:
    static void Describe(TypeInfo<AmbitEventLogger>& type);

    void Log();
};

}
