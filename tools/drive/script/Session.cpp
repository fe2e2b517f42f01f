/*
 * Runs one scenario in a real game, frame by frame, until its routine ends or fails. In a fixed
 * step the headset calls BeforeStep, which advances the routine and checks the body it moved;
 * AfterStep then counts the step and hashes the world. Log lines arrive through OnLog whenever
 * they are written. These meet in the ended flag and the result, which Run's loop and its final
 * checks read. Restarts and a window's pictures are only requested inside a step, and carried out
 * after the frame.
 */
#include "script/Session.h"

#include "core/harness/GameHarness.h"
#include "core/input/NonDeterministic.h"
#include "core/loading/SceneLoadingManager.h"
#include "engine/render/Graphics.h"
#include "engine/xr/SimulatedHeadset.h"

#include <unistd.h>

namespace vessen::inline script {
namespace {

// Works on the exact bits, so the smallest difference in a float shows, and the order of the
// values matters.
void Mix(uint64_t& hash, std::initializer_list<float> values) {
    for (const float value : values)
        hash = (hash ^ std::bit_cast<uint32_t>(value)) * 0x100000001b3;
}

/// The pose of every active object, and the shape of the hierarchy.
void MixTree(uint64_t& hash, const Transform& node) {
    // Leaves out the whole subtree, not just this node.
    if (!node.GetGameObject().IsActiveSelf() || node.GetComponent<NonDeterministic>())
        return;
    const Vector3 &position = node.LocalPosition(), &scale = node.LocalScale();
    const Quaternion& rotation = node.LocalRotation();
    Mix(hash, {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w, scale.x, scale.y,
               scale.z});
    for (const Ref<Transform>& child : node.Children())
        MixTree(hash, *child);
    // Marks the end of a node's children. Without it, a child with a child of its own would hash
    // like two children.
    Mix(hash, {Infinity});
}

/// The routines that it is inside of, outermost first.
std::string Whereabouts(const Routine& routine) {
    const auto* coroutine = dynamic_cast<const CoroutineBody*>(routine.Body().get());
    // A routine that waits for another holds it as its current value, so the recursion follows
    // that chain inward.
    const Routine* nested = std::get_if<Routine>(&routine->Current());
    return fmt::format("\n    in {}, {}:{}{}", routine->Name(), coroutine->Location().file_name(),
                       coroutine->Location().line(), nested ? Whereabouts(*nested) : "");
}

}

Session::Session(const Scenario& scenario, SessionOptions sessionOptions)
    : scenario(scenario), options(std::move(sessionOptions)), config(EngineConfig::ForThisProgram("Vessen")) {
    config.DataFolder = options.DataFolder.value_or(std::filesystem::temp_directory_path() /
                                                    fmt::format("vessen-drive-{}", ::getpid()));
    config.Display = options.ShotFolder || options.Draws || scenario.Draws ? DisplayMode::Offscreen : DisplayMode::None;
    if (scenario.Window) {
        config.Display = DisplayMode::Window;
        config.WindowWidth = WindowPixels.x;
        config.WindowHeight = WindowPixels.y;
        StepsPerFrame = WindowStepsPerFrame;
    }
    // A folder of the same name may be left from an earlier process with the same id. One that the
    // caller chose is kept.
    if (!options.DataFolder)
        std::filesystem::remove_all(config.DataFolder);
    logSubscription = Log::OnMessage().Subscribe([this](const LogEntry& entry) { OnLog(entry); });
}

Session::~Session() {
    routine = {};
    // The game goes before its folder does. With an error code, a failed deletion is ignored
    // instead of thrown out of the destructor.
    game.reset();
    if (std::error_code ignored; !options.DataFolder)
        std::filesystem::remove_all(config.DataFolder, ignored);
}

SessionResult Session::Run() {
    if (!scenario.FromTheBeginning && scenario.StartScene == SceneLoadingManager::MainScenePath) {
        // Over what is there already, such as the clone baker's authoring mode.
        const Path path = config.DataFolder / "Settings/VessenCoreSettings.json";
        Value settings = std::filesystem::exists(path) ? Value::Parse(Files::Read(path)) : Value(Value::Map{});
        settings.Set("PlayFromBeginningOfGame", false);
        Files::Write(path, settings.ToJson());
    }
    if (scenario.Prepare)
        scenario.Prepare(config.DataFolder);
    StartGame();
    routine = scenario.Play(player);
    while (!ended) {
        game->RunFrame(static_cast<double>(Time::FixedDeltaTime()) * StepsPerFrame);
        for (const std::string& name : std::exchange(shotsAfterFrame, {}))
            Capture(name);
        // Done between frames, because the request comes from inside a step of the very game that
        // StartGame destroys.
        if (std::exchange(restartRequested, false))
            StartGame();
    }
    if (!result.Ok)
        Shot("failure");
    else if (options.OnPlayed)
        options.OnPlayed();
    // Shut down before the check below, so an expected error that is logged on the way out still
    // counts.
    game.reset();

    for (const std::string& text : expectedErrors) {
        fmt::print(stderr, "FAILED: Expected an error line with [{}].\n", text);
        result.Ok = false;
    }
    return result;
}

void Session::StartGame() {
    // Copied before emplace destroys the old game, so that after a restart the head and hands are
    // where they were.
    const SimulatedBody body = game ? Body() : SimulatedBody();
    game.emplace(config);
    if (scenario.Draws)
        Graphics::SetDrawsEveryFrame(true);
    headset =
        scenario.Window ? &SimulatedHeadset::UseAtWindow(options.Rate) : &SimulatedHeadset::UseScripted(options.Rate);
    headset->Body = body;
    headset->OnStep.Subscribe(Scenes::Persistent(), [this] { BeforeStep(); });
    game->Loop().Append(Stage::FixedUpdate, "HashWorld", [this] { AfterStep(); });
    Scenes::LoadNow(scenario.StartScene);
    if (!scenario.Beside.empty())
        Scenes::LoadNow(scenario.Beside);
}

SimulatedBody& Session::Body() const {
    return headset->Body;
}

void Session::BeforeStep() {
    // A frame may hold more steps after the one that asked for a restart; they must not advance
    // the routine in the old game.
    if (ended || restartRequested)
        return;
    // The harness caps a frame at a couple of steps, as a display's pace needs; a window drawn in software here is
    // better served by fewer, longer frames.
    if (scenario.Window && GameHarness::Instance())
        GameHarness::SetFixedUpdateMaxDeltaTime(Time::FixedDeltaTime() * static_cast<float>(WindowStepsPerFrame));
    const SimulatedBody before = Body();
    try {
        // Advance returns false once the routine has finished, so Ok stays false while it runs.
        // CheckBody comes afterwards, so that even the last step's movement can still fail the
        // run.
        ended = result.Ok = !Advance(routine);
        CheckBody(before);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "FAILED at step {}: {}{}\n", result.Steps, failure.what(), Whereabouts(routine));
        result.Ok = false;
        ended = true;
    }
}

void Session::CheckBody(const SimulatedBody& before) const {
    constexpr float Half = SimulatedBody::PlaySpaceSize / 2.0f;
    const SimulatedBody& body = Body();
    const Vector3& head = body.Head.Position;
    Expect(std::abs(head.x) <= Half && std::abs(head.z) <= Half && head.y > 0.0f && head.y < 2.0f,
           "the head to stay in the play space");
    for (const auto hand : {&SimulatedBody::Left, &SimulatedBody::Right}) {
        const Vector3& position = (body.*hand).Pose.Position;
        Expect(Distance(position, head) <= LongestReach, "each hand to stay within reach of the head");
        // With steps of 1/72 s this allows 0.083 m a step. Positions are relative to the room, so
        // moving the room itself does not count.
        Expect(Distance(position, (before.*hand).Pose.Position) < FastestHand * Time::FixedDeltaTime(),
               "no hand to move faster than a person's");
    }
}

void Session::AfterStep() {
    // What is left of the frame in which it ended is no part of the game.
    if (ended)
        return;
    ++result.Steps;
    if (options.Hashes)
        for (const Ref<Scene>& scene : Scenes::All())
            for (const Ref<Transform>& root : scene->Roots())
                MixTree(result.Hash, *root);
}

void Session::OnLog(const LogEntry& entry) {
    if (entry.Level != LogLevel::Error)
        return;
    const auto said = [&](const std::string& text) { return entry.Message.find(text) != text.npos; };
    const auto expected = std::ranges::find_if(expectedErrors, said);
    // An expected text is used up by one line, so two such lines need it twice. It is tried before
    // the allowed texts, which are never used up.
    if (expected != expectedErrors.end())
        expectedErrors.erase(expected);
    else if (std::ranges::any_of(allowedErrors, said))
        return;
    // A fault that repeats in every step would otherwise bury its first report.
    else if (++result.Errors == 50)
        ended = true;
}

// Once the run has ended, no further frame will empty the queue, so the failure picture is taken
// at once.
void Session::Shot(std::string_view name) {
    // A window's frame holds many steps, and what follows the head is placed once the frame's steps are done: so its
    // picture waits for that, to show what the window shows.
    if (scenario.Window && !ended)
        shotsAfterFrame.emplace_back(name);
    else
        Capture(name);
}

void Session::Capture(std::string_view name) {
    constexpr int Width = 1280, Height = 720;
    if (!options.ShotFolder || !Camera::Main())
        return;
    RenderStats stats;
    const Image image =
        Graphics::Capture(Camera::Main()->GetView(static_cast<float>(Width) / Height), Width, Height, &stats);
    // The counter runs on across restarts, so later pictures do not overwrite earlier ones: the
    // third of clone-lever, named failure, is clone-lever-03-failure.png.
    const Path file = *options.ShotFolder / fmt::format("{}-{:02}-{}.png", scenario.Name, ++shots, name);
    Files::Write(file, image.ToPng());
    fmt::print("{}: {} draw calls, {} triangles\n", file.string(), stats.DrawCalls, stats.Triangles);
}

}
