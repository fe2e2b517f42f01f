/*
 * Adds a save profile to the running harness, and can restart it or play a part of a test in a
 * child process.
 */
#include "support/ProfileTest.h"

namespace vessen::inline tests {
namespace {

constexpr std::string_view ManagersScene = "ProfileManagers";

}

ProfileTest::ProfileTest(DisplayMode display, SoundMode sound) : HarnessTest(display, sound) {
    StartProfile();
}

void ProfileTest::StartProfile() {
    StartHarness();
    LoadObjects(R"({"template": "Assets/Core/Serialization/ProfileInstanceManagers"})", ManagersScene);
}

void ProfileTest::Save() {
    RunToEnd(SaveManager::Instance()->RequestAndWaitForWrittenSave());
}

void ProfileTest::Restart() {
    // Collected before the restart, because the scenes go with the old engine. The managers' scene
    // is left out, as StartProfile loads it again.
    std::vector<std::string> files;
    for (const Ref<Scene>& scene : Scenes::All())
        if (scene->FilePath().starts_with("Assets/Test/") && scene->Name() != ManagersScene)
            files.push_back(scene->FilePath());
    HarnessTest::Restart();
    StartProfile();
    for (const std::string& file : files)
        Scenes::LoadNow(file);
}

void ProfileTest::InAnotherProcess(const std::function<void()>& play) {
    // The child's exit code carries its failures to the parent. _Exit runs no destructors, so the
    // child neither shuts the engine down nor deletes the shared temporary folder.
    EXPECT_EXIT((play(), std::_Exit(HasFailure())), ::testing::ExitedWithCode(0), "");
}

}
