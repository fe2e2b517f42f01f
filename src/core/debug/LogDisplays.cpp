/*
 * Shows or produces log output for debugging through four independent components. Two subscribe to
 * Log::OnMessage: one turns errors and warnings into timed icons, the other gathers messages and
 * hands text to a TextBlock in LateUpdate. The other two write to the log, a pose in each fixed
 * step or a line when a scene event calls in. Both subscriptions are held in members, and clearing
 * the member ends the listening.
 */
#include "core/debug/LogDisplays.h"

#include "core/harness/GameHarness.h"
#include "engine/reflect/Signal.h"
#include "engine/ui/TextBlock.h"

#include <regex>

namespace vessen::inline core {
namespace {

// The icons alone use this; the on-screen log keeps filtered messages.
bool IsFiltered(std::string_view message) {
    // A driver's complaint that says nothing about the game.
    static const std::regex filtered(
        R"(^GfxDeviceD3D11Base::WaitForLastPresentationAndGetTimestamp\(\) was called multiple times in a row)");
    return std::regex_search(message.begin(), message.end(), filtered);
}

std::string_view LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "Log";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    }
    return "Log";
}

// Six fixed decimals, so 2.5 reads 2.500000 and equal poses give equal text.
std::string Numbers(std::initializer_list<float> values) {
    return fmt::format("({:.6f})", fmt::join(values, ", "));
}

}

VESSEN_REGISTER(ErrorHudDisplay);
VESSEN_REGISTER(PrintLogToScreen);
VESSEN_REGISTER(LogGameObjectState);
VESSEN_REGISTER(AmbitEventLogger);

void ErrorHudDisplay::Describe(TypeInfo<ErrorHudDisplay>& type) {
    type.Field("ErrorObj", &ErrorHudDisplay::ErrorObj).Field("WarningObj", &ErrorHudDisplay::WarningObj);
}

void ErrorHudDisplay::Awake() {
    for (const Ref<GameObject>& icon : {ErrorObj, WarningObj})
        if (icon)
            icon->SetActive(false);
    logged = Log::OnMessage().Subscribe(this, [this](const LogEntry& entry) { Logged(entry); });
}

void ErrorHudDisplay::Logged(const LogEntry& entry) {
    // Both icons must be set: with one missing, neither is lit.
    if (!ErrorObj || !WarningObj || IsFiltered(entry.Message))
        return;
    if (entry.Level == LogLevel::Error) {
        ErrorObj->SetActive(true);
        lastTimeError = GameHarness::FixedTime();
    } else if (entry.Level == LogLevel::Warning) {
        WarningObj->SetActive(true);
        lastTimeWarning = GameHarness::FixedTime();
    }
}

void ErrorHudDisplay::Destroy() {
    logged = {};
}

void ErrorHudDisplay::FixedUpdate() {
    // An error logged at 10 s keeps its icon until the time passes 15 s; another at 13 s moves
    // that to 18 s.
    const float now = GameHarness::FixedTime();
    if (ErrorObj && now - lastTimeError > IconShowTime)
        ErrorObj->SetActive(false);
    if (WarningObj && now - lastTimeWarning > IconShowTime)
        WarningObj->SetActive(false);
}

void PrintLogToScreen::Describe(TypeInfo<PrintLogToScreen>&) {}

void PrintLogToScreen::OnEnable() {
    listening = Log::OnMessage().Subscribe(this, [this](const LogEntry& entry) {
        log += fmt::format("[{}] : {}\n", LevelName(entry.Level), entry.Message);
    });
}

void PrintLogToScreen::LateUpdate() {
    const Ref<TextBlock> text = GetComponent<TextBlock>();
    // The text is set again only when the log has grown since the last time. Without a TextBlock
    // the length is not noted, so a text added later still gets what came before.
    if (!text || std::exchange(shownLength, log.size()) == log.size())
        return;
    size_t start = log.size();
    for (int line = 0; line <= ShownLines && start > 0; ++line)
        start = log.rfind('\n', start - 1);
    text->SetText(start == std::string::npos ? std::string_view(log) : std::string_view(log).substr(start + 1));
}

void LogGameObjectState::Describe(TypeInfo<LogGameObjectState>&) {}

void LogGameObjectState::FixedUpdate() {
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position(), scale = transform.LossyScale();
    const Quaternion rotation = transform.Rotation();
    Log::Info("Frame [{}] == Pos: [{}], Rot: [{}], Scale: [{}]", GameHarness::FixedFrameCount(),
              Numbers({position.x, position.y, position.z}), Numbers({rotation.x, rotation.y, rotation.z, rotation.w}),
              Numbers({scale.x, scale.y, scale.z}));
}

void AmbitEventLogger::Describe(TypeInfo<AmbitEventLogger>& type) {
    type.Method("Log", &AmbitEventLogger::Log);
}

void AmbitEventLogger::Log() {
    // Inside this class Log names the method, so the logger needs its namespace.
    engine::Log::Info("(AmbitEventLogger) An event fired on [{}]!", GetGameObject().Name());
}

}
