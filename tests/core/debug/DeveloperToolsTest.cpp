/*
 * Checks the developer tools: the fast-forward stick, the error and warning lights, the physics
 * settler and the snapshot taker. Most tests load a small scene from JSON, step it so that its
 * components start, act on it, and then read settings, objects or the log. The naming and encoding
 * of snapshots are tested without an engine, and the pictures themselves with an offscreen
 * display.
 */
#include "core/debug/FastForwardTool.h"
#include "core/debug/LogDisplays.h"
#include "core/debug/PhysicsSimulator.h"
#include "core/debug/Readouts.h"
#include "core/debug/Snapshots.h"
#include "engine/effects/SpriteRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/system/Files.h"
#include "support/RigTest.h"

namespace vessen {
namespace {

using Speed = VessenCoreSettings::TimeScaleOptions;
using Format = TakeSnapshot::Format;

class FastForwardTest : public RigTest {
protected:
    FastForwardTest() {
        LoadObjects(R"({"name": "Tool", "components": {"FastForwardTool": {}},
                        "children": [{"name": "Sign", "components": {"SpriteRenderer": {}}}]})");
        Step();
    }

    void Click(bool down) {
        // The click is a held state, not an event: it stays as set through later steps until the
        // next call.
        Body().Right.StickClick = down;
        Step();
    }

    static Speed Current() { return VessenCoreSettings::Get().TimeScaleOption; }
    // Asks whether the renderer is enabled, not whether the object is active.
    static bool SignShown() { return Find<SpriteRenderer>("Tool/Sign")->IsEnabled(); }
};

TEST_F(FastForwardTest, HoldingTheStickRunsFastAndLettingGoRestoresTheSpeedBefore) {
    // Starts from a speed other than Normal, so that restoring the earlier speed can be told from
    // falling back to the default.
    VessenCoreSettings::Get().TimeScaleOption = Speed::FPS1;
    EXPECT_FALSE(SignShown());
    Click(true);
    EXPECT_EQ(Current(), Speed::FastForward);
    EXPECT_TRUE(SignShown());
    // The harness takes up a new speed in the next step, which at one step a second comes a second later.
    Step(73);
    Click(false);
    EXPECT_EQ(Current(), Speed::FPS1);
    EXPECT_FALSE(SignShown());
}

TEST_F(FastForwardTest, OnlyItsOwnPressIsUndone) {
    Click(true);
    // There is no step between this and the check, so the speed has to be restored by the
    // deactivation itself.
    Find("Tool")->SetActive(false);
    EXPECT_EQ(Current(), Speed::Normal) << "switching it off while held";

    Find("Tool")->SetActive(true);
    // The stick is still down from before, but the tool has seen no new press since it was
    // switched on again. The release must therefore leave this speed, chosen elsewhere, as it is.
    VessenCoreSettings::Get().TimeScaleOption = Speed::HalfSpeed;
    Click(false);
    EXPECT_EQ(Current(), Speed::HalfSpeed) << "a release without a press of its own";
}

using DeveloperToolsTest = ProfileTest;

TEST_F(DeveloperToolsTest, TheErrorLightGoesOutFiveSecondsAfterTheLastErrorWhateverWarningsCome) {
    LoadObjects(R"({"name": "Hud", "components": {"ErrorHudDisplay": {"ErrorObj": "Error", "WarningObj": "Warning"}},
                    "children": [{"name": "Error"}, {"name": "Warning"}]})");
    Step();
    const Ref<GameObject> error = Find("Hud/Error"), warning = Find("Hud/Warning");
    EXPECT_FALSE(error->IsActiveSelf() || warning->IsActiveSelf());

    Log::Error("(Test) Something broke");
    EXPECT_TRUE(error->IsActiveSelf());
    // Six turns of one second, each with a fresh warning. At the end the error is six seconds old,
    // past its five, while the last warning is one second old, so the lights differ. If warnings
    // renewed the error light, it would still be on.
    for (int second = 0; second < 6; ++second) {
        Log::Warning("(Test) Something odd");
        Step(72);
    }
    EXPECT_FALSE(error->IsActiveSelf());
    EXPECT_TRUE(warning->IsActiveSelf());
    log.TakeErrors();
    log.Take(LogLevel::Warning);
}

TEST_F(DeveloperToolsTest, SettlingStopsWhenItsBodiesSleepAndPutsTheOthersBack) {
    LoadObjects(R"({"name": "Settler", "components": {"PhysicsSimulator": {}}, "children": [
                      {"name": "Block", "position": [0, 5, 0], "components": {"Rigidbody": {}, "BoxCollider": {}}}]},
                   {"name": "Bystander", "position": [2, 5, 0], "components": {"Rigidbody": {}, "SphereCollider": {}}})");
    Step();
    // Nothing lies under Block at a height of 5, so it would go on falling. Asleep, it lets the
    // run end after a single iteration.
    Find<Rigidbody>("Settler/Block")->Sleep();
    const Vector3 bystander = Find<Transform>("Bystander")->Position();
    // Empties the log of earlier messages, so that the one checked below comes from the
    // simulation.
    log.Take(LogLevel::Info);
    Find<PhysicsSimulator>("Settler")->RunSimulation();
    EXPECT_THAT(log.Take(LogLevel::Info),
                Contains("Simulated 2 bodies for 1 iterations. 1 bodies restored to original state."));
    // Bystander is simulated too, being one of the 2 bodies, but does not belong to Settler. It
    // has to be back at exactly the same position, without any speed.
    EXPECT_EQ(Find<Transform>("Bystander")->Position(), bystander);
    EXPECT_EQ(Find<Rigidbody>("Bystander")->Velocity(), Vector3());
    EXPECT_TRUE(Find<PhysicsSimulator>("Settler")->CanResetSimulation());
}

TEST(SnapshotTest, NamesCountTheFilesOfTheFormatAndSkipTakenOnes) {
    const TempFolder folder;
    const Path shots = folder.Root() / "Shots";
    // The folder does not exist yet, which counts as no files and gives 0.
    EXPECT_EQ(TakeSnapshot::UniqueFilename(shots, "Cam_4096x2160", Format::Png), shots / "Cam_4096x2160_0.png");
    Files::Write(shots / "Cam_4096x2160_0.png", "");
    Files::Write(shots / "other.jpg", "");
    // One PNG is there, so the counter starts at 1; the JPG does not count.
    EXPECT_EQ(TakeSnapshot::UniqueFilename(shots, "Cam_4096x2160", Format::Png), shots / "Cam_4096x2160_1.png");
    // One file of the format, but its counter's name is taken.
    std::filesystem::rename(shots / "Cam_4096x2160_0.png", shots / "Cam_4096x2160_1.png");
    EXPECT_EQ(TakeSnapshot::UniqueFilename(shots, "Cam_4096x2160", Format::Png), shots / "Cam_4096x2160_2.png");
}

class SnapshotPictureTest : public EngineTest {
protected:
    SnapshotPictureTest() : EngineTest(DisplayMode::Offscreen) {}
};

TEST_F(SnapshotPictureTest, CapturesAreNamedAfterTheirObjectAndSizeAndCounted) {
    LoadObjects(R"({"name": "Lens", "components": {"Camera": {"Background": "#3C78D8"},
                    "TakeSnapshot": {"ImageWidth": 32, "ImageHeight": 18, "AdditionalPrefix": "Wide"}}})");
    Step();
    for (int shot = 0; shot < 3; ++shot)
        Find<TakeSnapshot>("Lens")->Capture();
    std::vector<std::string> names;
    // Collects every file under the data folder, wherever the captures were put, so a stray file
    // would fail the test as well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(config.DataFolder))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order.
    std::ranges::sort(names);
    // The name is the object's, then the additional prefix, the size and the counter. The captures
    // follow each other without a step, so the counter has to see the file written just before.
    EXPECT_THAT(names, ElementsAre("LensWide_32x18_0.png", "LensWide_32x18_1.png", "LensWide_32x18_2.png"));
    EXPECT_THAT(log.Take(LogLevel::Info), Contains(HasSubstr("(TakeSnapshot) Wrote screenshot ")).Times(3));
}

TEST(SnapshotTest, PpmRunsFromTheTopAndRawFromTheBottom) {
    // One pixel wide and two high: the top row is 1, 2, 3 and the bottom row 4, 5, 6. PPM keeps
    // that order behind 11 bytes of header, 17 in all, while raw data has no header and swaps the
    // rows.
    const Image image{.Width = 1, .Height = 2, .Pixels = {1, 2, 3, 4, 5, 6}};
    EXPECT_EQ(TakeSnapshot::Encode(image, Format::Ppm), std::string("P6\n1 2\n255\n\x01\x02\x03\x04\x05\x06", 17));
    EXPECT_EQ(TakeSnapshot::Encode(image, Format::Raw), std::string("\x04\x05\x06\x01\x02\x03", 6));
}

}
}
