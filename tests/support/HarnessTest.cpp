/*
 * Starts the game's harness inside a test engine and runs coroutines in it until they end.
 * StartHarness has to come before anything that needs the headset pointer. Routines run on a small
 * component registered here, and RunToEnd steps the engine while the returned handle says that the
 * routine is running.
 */
#include "support/HarnessTest.h"

#include "core/harness/Paths.h"
#include "engine/xr/SimulatedHeadset.h"

namespace vessen::inline tests {
namespace {

class TestRoutineRunner final : public CoroutineBehaviour {
public:
    TestRoutineRunner() : CoroutineBehaviour(Settings::NoSaving) {}
};

}

VESSEN_REGISTER(TestRoutineRunner);

void HarnessTest::StartHarness(float displayRate) {
    // The game's list names components that the tests of lower layers do not link.
    if (const std::string list = "Assets/Resources/SavableAssets.asset";
        !ClassInfo::Find("PlatformManager") && !std::filesystem::exists(config.AssetRoots.front() / list))
        WriteAsset(list, R"({"$type": "SavableAssets"})");
    // The scripted headset is in place before the harness is instantiated, so the harness starts
    // with it.
    headset = &SimulatedHeadset::UseScripted(displayRate);
    Instantiate(Assets::Load<GameObject>("Assets/Core/Harness/Harness"));
}

void HarnessTest::WriteSettings(std::string_view name, std::string_view json) {
    Files::Write(Paths::Absolute().Settings / fmt::format("{}.json", name), json);
}

StoppableCoroutine HarnessTest::StartRoutine(Routine routine) {
    GameObject& host = *GameObject::Create("TestRoutineRunner");
    // Keeps the runner, and with it the routine, through scene loads.
    Scenes::DontDestroyOnLoad(host);
    return host.AddComponent<TestRoutineRunner>()->RunCoroutine(std::move(routine));
}

int HarnessTest::RunToEnd(Routine routine, int limit) {
    const StoppableCoroutine running = StartRoutine(std::move(routine));
    return StepUntil([&] { return !running.IsRunning(); }, limit);
}

}
