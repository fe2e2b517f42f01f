/*
 * Runs the real hub through room changes, saves, quits and damaged files, and checks which clones,
 * room and clock come back. Start() brings up a session and Settle() waits for a change to end;
 * Restart() ends the session but keeps the data folder, so the next Start() reads what the last
 * one wrote. Tests therefore plant damaged bytes between those two calls. A DiskFault makes the
 * disk refuse writes for as long as the object lives, and the errors that a test provokes are
 * taken from the log.
 */
#include "core/assistants/AssistantSetAsset.h"
#include "core/assistants/CloningTool.h"
#include "core/harness/Paths.h"
#include "core/hud/HelpBubble.h"
#include "core/player/RealPlayer.h"
#include "core/serialization/SaveManager.h"
#include "core/travel/TeleportTool.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextBlock.h"
#include "game/bonding/Knife.h"
#include "game/menus/MainMenuPanels.h"
#include "game/platforms/PlatformContent.h"
#include "game/platforms/PlatformCost.h"
#include "game/platforms/PlatformManager.h"
#include "game/platforms/PlatformNameTable.h"
#include "game/platforms/PlatformTransition.h"
#include "game/platforms/PuzzleArea.h"
#include "game/platforms/SolutionFiles.h"
#include "support/DiskFaults.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {
namespace {

const std::string Garden = "Platform_Act1_Garden", Study = "Platform_Act1_Study";

/// The game's own hub and rooms.
class RoomsTest : public HarnessTest {
protected:
    /// Where the opening is over, unless the test has written the core settings itself.
    void Start(const std::string& openRoom = {}) {
        // Written before the harness starts, so that the setting is in place when the session
        // comes up. After a Restart() the file is still there and is left alone.
        if (!std::filesystem::exists(Paths::Absolute().Settings / "VessenCoreSettings.json"))
            WriteSettings("VessenCoreSettings", R"({"PlayFromBeginningOfGame": false})");
        StartHarness();
        Scenes::LoadNow(SceneLoadingManager::MainScenePath);
        if (!openRoom.empty())
            Scenes::LoadNow("Assets/Game/Platforms/" + openRoom);
        Settle();
    }
    void Settle() {
        // The step ahead of the wait lets a change that was only just asked for get under way, or
        // the wait could end before it began. Both flags are read because Change() goes past the
        // lift.
        Step();
        StepUntil([] { return !Rooms().ChangingPlatforms() && !Lift().ChangingPlatforms(); });
        Step();
    }
    void Save() { RunToEnd(SaveManager::Instance()->RequestAndWaitForWrittenSave()); }
    void RecordClone() {
        const auto tool = RealPlayer::Instance()->GetComponent<CloningTool>();
        tool->StartRecording();
        Step(5);
        tool->CompleteRecording();
        Step();
    }

    /// The two ways a disk refuses a save, each with the reason the player reads.
    struct Refusal {
        std::string_view Name;
        // A function rather than a fault, because a fault acts from its making to its end. Each
        // test makes one inside a block and has a working disk again after it.
        std::function<DiskFault()> Fault;
        std::string_view Reason;
    };
    static inline const Refusal Refusals[] = {
        {"read-only", [] { return DiskFault::ReadOnly(); }, "the save folder cannot be written"},
        {"full", [] { return DiskFault::FullAfter(0); }, "the disk is full"},
    };

    /// The data folder's files but their previous generations, which a failed write may have made of the present ones.
    std::map<std::string, std::string> PresentFiles() const {
        // Keys are paths below the data folder, so comparing two of these maps also shows a file
        // that was added, lost or renamed, such as a copy set aside as damaged.
        auto files = FilesUnder(config.DataFolder);
        std::erase_if(files, [](const auto& file) { return file.first.ends_with(".previous"); });
        return files;
    }

    static PlatformManager& Rooms() { return *PlatformManager::Instance(); }
    static PlatformTransition& Lift() { return *PlatformTransition::Instance(); }
    static Platform& Room() { return *Rooms().CurrentPlatform; }
    // Swaps rooms through the manager alone, without the lift's ride. It only starts the change,
    // so a test that needs the new room calls Settle() next.
    static void Change(const std::string& room, PlatformManager::OnSceneLoad onLoad = {}) {
        Rooms().RunCoroutine(Rooms().ChangePlatformImmediate(room, onLoad, true));
    }
};

TEST_F(RoomsTest, EveryRoomIsNamedLitAndRestsWhereItsClonesExpectIt) {
    Start();
    const auto names = Assets::Load<PlatformNameTable>("Assets/Game/Platforms/Names");
    // The main menu counts the rooms there are to unlock by these names.
    EXPECT_EQ(names->Entries.size(), Rooms().PlatformList().size());
    for (const Ref<Platform>& room : Rooms().PlatformList()) {
        SCOPED_TRACE(room->Name());
        Lift().ChangePlatform(room->Name());
        Settle();
        ASSERT_EQ(Rooms().CurrentPlatform, room);
        EXPECT_TRUE(names->FindByReferenceName(room->Name()));
        EXPECT_TRUE(room->Content()->GetComponentInChildren<PuzzleArea>());
        // Compared exactly, without a tolerance: a rest position that is off by a rounding error
        // fails too.
        EXPECT_EQ(room->Content()->MovingTransform->LocalToWorld(), Matrix4(1.0f));
        for (const Ref<MeshRenderer>& renderer : room->Content()->GetComponentsInChildren<MeshRenderer>())
            EXPECT_TRUE(!renderer->GetGameObject().IsStatic() || renderer->LightmapIndex >= 0) << renderer->ToString();
    }
}

TEST_F(RoomsTest, AChangeSavesTheOldRoomFirstAndRefusesAnother) {
    Start();
    RecordClone();
    std::vector<std::string> events;
    // The file is read inside the event itself. That it already holds the one clone shows that the
    // save came before the room was announced as leaving.
    Rooms().OnPlatformWillBecomeInactive.Subscribe(Rooms(), [&](Ref<Platform> room) {
        events.push_back(fmt::format("leaving {} with {}, {} on file", room->Name(), room->Assistants().size(),
                                     SolutionFiles::ReadLatest(Garden).Clones.value().Recordings.size()));
    });
    Rooms().OnPlatformActivated.Subscribe(Rooms(),
                                          [&](Ref<Platform> room) { events.push_back("active " + room->Name()); });
    Change(Study, [&](Ref<Scene>) { events.push_back("loaded " + Room().Name()); });
    // Comes while the first change is still running. It is refused with an error and adds no
    // event, and the first change goes on to its end.
    Change(Study);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("in the middle of an existing platform swap")));
    Settle();
    // For the room that is already current the callback runs within the call, with no step
    // between, and no room is left or activated.
    Change(Study, [&](Ref<Scene> scene) { events.push_back("already " + scene->Name()); });
    EXPECT_THAT(events, ElementsAre("leaving " + Garden + " with 1, 1 on file", "loaded " + Study, "active " + Study,
                                    "already " + Study));
    // The state still names the room that was current at the last save, which was made on leaving
    // it. Entering the next room does not save.
    EXPECT_EQ(SaveManager::Instance()->CurrentSaveState.GetGlobal<std::string>("CurrentPlatform"), Garden);
}

TEST_F(RoomsTest, TheSavedRoomComesBeforeAnOpenOneAndALostOneGivesWayToTheFirst) {
    WriteSettings("VessenCoreSettings", R"({"PlayFromBeginningOfGame": false})");
    Start(Study);
    EXPECT_EQ(Room().Name(), Study);
    Room().Background.GeneratedRate = ResourceRate{0.5f, ResourceFlavor::CutPlantFruit};
    Room().IsVisited = true;
    Save();

    Restart();
    Start(Garden);
    EXPECT_EQ(Room().Name(), Study);
    EXPECT_FALSE(Scenes::Find(Garden));
    EXPECT_TRUE(Room().IsVisited);
    EXPECT_EQ(Room().Background.GeneratedRate, (ResourceRate{0.5f, ResourceFlavor::CutPlantFruit}));
    // The altered path goes into the save, so after the restart the saved room is one whose scene
    // cannot be found, and the choice falls to the first room.
    Room().ContentScene.SetScenePath("Assets/Gone");
    Save();

    Restart();
    Start();
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("[Gone] does not exist")));
    EXPECT_EQ(Room().Name(), Garden);
}

TEST_F(RoomsTest, BuiltInClonesStandInUntilTheRoomHasAFile) {
    Start();
    RecordClone();
    const auto builtIn = Assets::Create<MultiPlatformAssistantSetAsset>();
    builtIn->AssetFor72FPS = Assets::Create<AssistantSetAsset>();
    // The clone just recorded in the Garden serves as the Study's built-in set, so the Study can
    // show one clone although none was ever recorded there.
    builtIn->AssetFor72FPS->SetData(Room().Content()->Context->CollectAssistants());
    Rooms().GetFromName(Study)->PreExistingAssistants = builtIn;
    Change(Study);
    Settle();
    EXPECT_EQ(Room().Assistants().size(), 1u);

    // Leaving the emptied room writes a file with no clones in it. On the return that file counts,
    // empty as it is; if the built-in set still stood in, one clone would be back.
    Room().Content()->Context->DestroyAssistants();
    for (const std::string& room : {Garden, Study}) {
        Change(room);
        Settle();
    }
    EXPECT_THAT(Room().Assistants(), IsEmpty());
}

TEST_F(RoomsTest, ARoomsBoardCountsTheClonesInTheRoomAndNotThoseTheNurseryLeavesInIt) {
    Start();
    const TextBlock& atWork = *Find<TextBlock>("Room/Goals/Board/Lines/AtWork");
    RecordClone();
    Step(2);
    EXPECT_EQ(atWork.Text(), "1 clone");
    // Before the nursery's second flood gate, in the hub, where the Garden takes the clones recorded too.
    TeleportTool::Instance()->TeleportImmediately({.Position = {3.9f, 0.0f, 3.9f}});
    Step();
    RecordClone();
    Step(2);
    // The second clone belongs to the Garden although it was recorded in the hub. The room's list
    // has both, while the board keeps to the one inside the room.
    EXPECT_EQ(Room().Assistants().size(), 2u);
    EXPECT_EQ(atWork.Text(), "1 clone");
}

TEST_F(RoomsTest, QuittingWritesTheClonesThatNoSaveHas) {
    Start();
    RecordClone();
    Restart();
    Start();
    EXPECT_EQ(Room().Assistants().size(), 1u);
}

TEST_F(RoomsTest, QuittingWhenTheRoomCannotBeWrittenLeavesItsLastSaveToComeBack) {
    Start();
    RecordClone();
    Save();
    const auto saved = PresentFiles();
    for (const auto& [name, makeFault, reason] : Refusals) {
        SCOPED_TRACE(name);
        // Lost again with the quit below, so each round begins with the one clone that was saved
        // and must end with one, not two.
        RecordClone();
        {
            const DiskFault fault = makeFault();
            Restart();
            // Without this the test would also pass if quitting had not tried to write at all.
            EXPECT_TRUE(fault.Struck());
        }
        EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("could not be written")));
        EXPECT_EQ(PresentFiles(), saved);
        Start();
        EXPECT_EQ(Room().Assistants().size(), 1u);
    }
}

/// The texts of the bubbles on show.
std::vector<std::string> Bubbles() {
    std::vector<std::string> texts;
    for (const Ref<HelpBubble>& bubble : FindObjectsOfType<HelpBubble>())
        texts.emplace_back(bubble->GetComponentInChildren<TextBlock>()->Text());
    return texts;
}

/// Whether a bubble that says this stands before the player's eyes, within reach.
bool SaidBeforeTheEyes(std::string_view text) {
    const Transform& head = RealPlayer::Instance()->Rig->Head->GetTransform();
    for (const Ref<HelpBubble>& bubble : FindObjectsOfType<HelpBubble>())
        if (bubble->GetComponentInChildren<TextBlock>()->Text().find(text) != std::string::npos) {
            const Vector3 toBubble = bubble->GetTransform().Position() - head.Position();
            // Only the first bubble with the text is judged. The offset is not normalised, so the
            // second test is a distance of more than 0.3 m ahead of the head: a bubble 0.8 m off
            // but only 0.2 m ahead does not count.
            return Length(toBubble) < 1.0f && Dot(toBubble, head.Forward()) > 0.3f;
        }
    return false;
}

TEST_F(RoomsTest, ALiftThatCannotSaveTheRoomStaysAndLosesNoCloneAndTheNextSaveWritesThem) {
    Start();
    RecordClone();
    Save();
    const auto before = PresentFiles();
    // There is no restart between the rounds, so the unsaved clones add up: two after the first
    // refusal, three after the second. The ride on the working disk then has to write all three.
    size_t clones = 1;
    for (const auto& [name, makeFault, reason] : Refusals) {
        SCOPED_TRACE(name);
        RecordClone();
        ++clones;
        {
            const DiskFault fault = makeFault();
            Lift().ChangePlatform(Study);
            Settle();
        }
        EXPECT_EQ(Room().Name(), Garden);
        EXPECT_EQ(Room().Assistants().size(), clones);
        // The room is back at the origin, so a refused ride leaves no offset that clones would be
        // recorded against.
        EXPECT_EQ(Room().Content()->GetTransform().Position(), Vector3());
        EXPECT_THAT(log.TakeErrors(), AllOf(Contains(HasSubstr("savestate.json")), Contains(HasSubstr(".assistants"))));
        EXPECT_THAT(Bubbles(), Contains(AllOf(HasSubstr("The lift stays"), HasSubstr(reason))));
        EXPECT_EQ(PresentFiles(), before);
    }
    // The player hears of failing saves once until one succeeds.
    EXPECT_THAT(log.Take(LogLevel::Warning), Contains(HasSubstr("could not be saved: the save folder")).Times(1));

    Lift().ChangePlatform(Study);
    Settle();
    EXPECT_EQ(Room().Name(), Study);
    // The room was saved as it was left.
    Restart();
    Start();
    EXPECT_EQ(Room().Name(), Garden);
    EXPECT_EQ(Room().Assistants().size(), clones);
}

TEST_F(RoomsTest, AFolderThatCannotBeWrittenKeepsThePlayerOnlyWhereLeavingWouldLoseClones) {
    Start();
    const auto rideUnderFault = [&](const std::string& room) {
        // Lives until the lambda returns and so covers the whole ride, the save on leaving
        // included. The check at the end makes sure that a write was really tried.
        const DiskFault fault = DiskFault::ReadOnly();
        Lift().ChangePlatform(room);
        Settle();
        EXPECT_TRUE(fault.Struck());
    };
    // No clone and no file: nothing to lose.
    rideUnderFault(Study);
    EXPECT_EQ(Room().Name(), Study);
    RecordClone();
    Save();
    // Its file holds its one clone already.
    rideUnderFault(Garden);
    EXPECT_EQ(Room().Name(), Garden);
    Change(Study);
    Settle();
    EXPECT_EQ(Room().Assistants().size(), 1u);
    // A clone that no file holds keeps the lift, and the room with no file but built-in clones does too.
    RecordClone();
    rideUnderFault(Garden);
    EXPECT_EQ(Room().Name(), Study);
    Room().Content()->Context->DestroyAssistants();
    Step();
    // Even a set with nothing in it counts as built-in clones here, as the lift's refusal below
    // shows.
    Rooms().GetFromName(Garden)->PreExistingAssistants = Assets::Create<MultiPlatformAssistantSetAsset>();
    for (const auto& file : FilesUnder(config.DataFolder) | std::views::keys)
        if (file.find("Garden") != std::string::npos)
            std::filesystem::remove(config.DataFolder / file);
    Change(Garden);
    Settle();
    // The player has now removed what the room came with. With no file to say so, the built-in
    // clones would stand in again on the next visit, so leaving unsaved would undo the removal.
    Room().Content()->Context->DestroyAssistants();
    Step();
    rideUnderFault(Study);
    EXPECT_EQ(Room().Name(), Garden);
    log.TakeErrors();
}

/// The text with its n-th (from 0) occurrence of what changed to what takes its place.
std::string WithNth(std::string text, std::string_view what, size_t n, std::string_view by) {
    // Searches on from one character past the last match, so n = 2 gives the third. When there are
    // too few matches the test fails and the text comes back unchanged.
    size_t at = text.find(what);
    for (; n > 0 && at != std::string::npos; --n)
        at = text.find(what, at + 1);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), by);
}

/// The clone set with one field of one clone replaced.
std::string WithField(const std::string& json, size_t clone, std::string_view name, const Value& by) {
    // Goes through parsing and writing, so the result stays well-formed and only the one value is
    // wrong. A clone index beyond the list throws; a name that no field has changes nothing.
    Value set = Value::Parse(json);
    for (auto& [key, value] : set.AsMap())
        if (key == "Recordings")
            for (auto& [field, member] : value.AsList().at(clone).AsMap())
                if (field == name)
                    member = by;
    return set.ToJson();
}

TEST_F(RoomsTest, ADamagedCloneCostsOnlyItselfAndTheFileIsKeptWholeBeforeItIsSavedAgain) {
    Start();
    for (int clone = 0; clone < 3; ++clone)
        RecordClone();
    Save();
    const Path file = SolutionFiles::ReadLatest(Garden).File;
    const std::string played = Files::Read(file);
    std::string crowded = played;
    {
        // The stretch from the start of the first clone to the start of the second includes the
        // comma between them, so copies of it can be put in front and the list still parses.
        // Thirty copies and the three recorded clones make 33.
        const size_t first = played.find("{\"Recording\"", played.find("\"Recordings\""));
        const size_t second = played.find("{\"Recording\"", first + 1);
        const std::string one = played.substr(first, second - first);
        for (int copy = 0; copy < 30; ++copy)
            crowded.insert(first, one);
    }
    // A recording is JSON kept as text inside JSON, which is why its quotes are searched for with
    // their backslashes. Matches 0 and 1 are the first clone's hands, so match 2 is a hand of the
    // second clone, and the other two clones must survive.
    const struct {
        std::string_view Name;
        std::string Bytes;
        /// Without a previous generation, and with one that holds the damaged clone whole.
        size_t Clones, WithPrevious;
    } cases[] = {
        // Each clone has two hands, then a head.
        {"a hand's state shrunk under its controls", WithNth(played, R"(\"size\":48)", 2, R"(\"size\":40)"), 2, 3},
        {"a loop of 2^30 measures", WithField(played, 1, "MinLoopMeasures", Value(int64_t{1} << 30)), 2, 3},
        {"no recording", WithField(played, 1, "Recording", Value()), 2, 3},
        {"more clones than a room holds", crowded, SolutionFiles::MostClones, SolutionFiles::MostClones},
    };
    for (const auto& [name, bytes, clones, withPrevious] : cases) {
        for (const bool previous : {false, true}) {
            SCOPED_TRACE(fmt::format("{}, {}", name, previous ? "with a previous generation" : "alone"));
            // Copies set aside in the round before would take the name, and the checks below
            // expect this round's copy under the first name and none under the second.
            for (const std::string& kept : FilesUnder(config.DataFolder) | std::views::keys)
                if (kept.find(".damaged") != std::string::npos)
                    std::filesystem::remove(config.DataFolder / kept);
            // The session has to end before the bytes are planted, because quitting writes clones
            // that no save has and could replace the planted file.
            Restart();
            Files::WriteSafely(file, bytes);
            // Writing the file can leave its former bytes as a previous generation, so that is
            // removed after the write, never before. Otherwise the round without one would find
            // the clone whole.
            std::filesystem::remove(Files::PreviousOf(file));
            if (previous)
                Files::WriteSafely(Files::PreviousOf(file), played);
            const size_t expected = previous ? withPrevious : clones;
            Start();
            EXPECT_EQ(Room().Assistants().size(), expected);
            // Found again, as a check of the save would find it, the damage is not set aside a second time.
            SolutionFiles::ReadLatest(Garden);
            EXPECT_THAT(log.TakeErrors(),
                        Contains(HasSubstr(fmt::format("set aside whole as [{}.damaged]", file.string()))));
            EXPECT_THAT(Bubbles(), Contains(HasSubstr(expected < 3 || expected == SolutionFiles::MostClones
                                                          ? "could not be brought back"
                                                          : "from the save before")));
            Save();
            EXPECT_EQ(Files::Read(file.string() + ".damaged"), bytes);
            EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged2"));
            // The previous generation, which held the clone whole, is not given up for the damaged file.
            if (previous)
                EXPECT_EQ(Files::Read(Files::PreviousOf(file)), played);
            // A second session reads what the save above wrote, so the count must hold without the
            // damaged file's help.
            Restart();
            Start();
            EXPECT_EQ(Room().Assistants().size(), expected);
        }
    }
}

TEST_F(RoomsTest, ARoomFileWithAValueOfTheWrongKindGivesWayToItsPreviousGeneration) {
    Start();
    RecordClone();
    Save();
    const Path file = SolutionFiles::ReadLatest(Garden).File;
    RecordClone();
    Save();
    const std::string latest = Files::Read(file), previous = Files::Read(Files::PreviousOf(file));
    // The first save held one clone and the second two, so a count of one below can only come from
    // the previous generation. Both edits keep the JSON well-formed: the old number becomes the
    // value of an extra key, and the position gains a fourth number in front.
    const struct {
        std::string_view Name;
        std::string Bytes;
    } cases[] = {
        {"a text for a number", WithNth(latest, R"("NextIdentity":)", 0, R"("NextIdentity":"two","Was":)")},
        {"a position of four numbers", WithNth(latest, R"("Position":[)", 0, R"("Position":[7.0,)")},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        Restart();
        Files::WriteSafely(file, bytes);
        // Written after the file itself, so that it replaces whatever the write above made of the
        // previous generation.
        Files::WriteSafely(Files::PreviousOf(file), previous);
        Start();
        EXPECT_EQ(Room().Assistants().size(), 1u);
        EXPECT_THAT(Bubbles(), Contains(HasSubstr("its clones come from the save of")));
        EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("Could not read the solution")));
        EXPECT_EQ(Files::Read(file.string() + ".damaged"), bytes);
        std::filesystem::remove(file.string() + ".damaged");
    }
}

TEST_F(RoomsTest, ADamagedFileThatCannotBeSetAsideStaysAndTheRoomStartsAllTheSame) {
    Start();
    RecordClone();
    Save();
    const Path file = SolutionFiles::ReadLatest(Garden).File;
    const std::string cut = Files::Read(file).substr(0, 100);
    Restart();
    Files::WriteSafely(file, cut);
    int activated = 0;
    {
        const DiskFault fault = DiskFault::ReadOnly();
        StartHarness();
        Scenes::LoadNow(SceneLoadingManager::MainScenePath);
        // The steps of Start() are spelled out here because the subscription has to fall between
        // the loading of the scene and the first step; after Settle() the activation would have
        // gone unheard.
        Rooms().OnPlatformActivated.Subscribe(Rooms(), [&] { ++activated; });
        Settle();
    }
    EXPECT_EQ(activated, 1);
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("stays where it is")));
    EXPECT_EQ(Files::Read(file), cut);
}

TEST_F(RoomsTest, ASaveWithAValueThatDoesNotDecodeGivesWayToThePreviousOneWhole) {
    const std::string clock(MainMenuPanels::ClockFrameKey);
    Start();
    RecordClone();
    Save();
    // Moves the clock on between the two saves, so the frame expected below belongs to the later
    // save and not to the first.
    Step(100);
    Save();
    const Path file = SaveState::GetSaveFilePath();
    const std::string latest = Files::Read(file);
    const int frame = *SaveManager::Instance()->CurrentSaveState.GetGlobal<int>(clock);
    Restart();
    const struct {
        std::string_view Name;
        std::string Value;
    } cases[] = {{"a text for a number", R"("\"abc\"")"}, {"a frame beyond the clock's", R"("2147483647")"}};
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        // Globals are stored as text, so the number stands in quotes. The first case puts a quoted
        // text inside that text; the second is the largest int, which reads as a number but lies
        // outside the clock's range.
        Files::WriteSafely(file, WithNth(latest, fmt::format(R"("{}": "{}")", clock, frame), 0,
                                         fmt::format(R"("{}": {})", clock, value)));
        const std::string damaged = Files::Read(file);
        Files::WriteSafely(Files::PreviousOf(file), latest);
        Start();
        // Falling back to the older save reloads the profile, so the state must not be read before
        // that is over. Settle() alone does not look at this flag.
        StepUntil([] { return !SceneLoadingManager::ReloadingProfileInstance(); });
        Settle();
        EXPECT_EQ(SaveManager::Instance()->CurrentSaveState.GetGlobal<int>(clock), frame);
        EXPECT_EQ(Room().Assistants().size(), 1u);
        EXPECT_TRUE(SaidBeforeTheEyes("goes on from the one before it"));
        EXPECT_EQ(Files::Read(file.string() + ".damaged"), damaged);
        // The next save keeps the last good copy.
        Save();
        EXPECT_EQ(Files::Read(Files::PreviousOf(file)), latest);
        std::filesystem::remove(file.string() + ".damaged");
        log.TakeErrors();
        Restart();
    }
}

TEST(SolutionFilesTest, ARoomReadsOnlyFilesOfItsWholeName) {
    // A name is its room's only as a stamp of date and time, an underscore, the whole room name
    // and the ending. A name that merely ends in the room's, as with My_ in front, belongs to
    // another room; a further ending, a missing stamp or a hyphen between date and time rules it
    // out too.
    const struct {
        std::string_view File, Room;
        bool Its;
    } cases[] = {
        {"2021-05-03_14-07-09_Platform_Act1_Garden.assistants", "Platform_Act1_Garden", true},
        {"2021-05-03_14-07-09_Platform_Act1_Garden.assistants", "Garden", false},
        {"2021-05-03_14-07-09_Platform_Act1_Garden.assistants", "Act1_Garden", false},
        {"2021-05-03_14-07-09_My_Platform_Act1_Garden.assistants", "Platform_Act1_Garden", false},
        {"2021-05-03_14-07-09_Platform_Act1_Garden.assistants.damaged", "Platform_Act1_Garden", false},
        {"Platform_Act1_Garden.assistants", "Platform_Act1_Garden", false},
        {"2021-05-03-14-07-09_Platform_Act1_Garden.assistants", "Platform_Act1_Garden", false},
    };
    for (const auto& [file, room, its] : cases)
        EXPECT_EQ(SolutionFiles::IsFileOf(file, room), its) << file << " of " << room;
}

TEST_F(RoomsTest, ASinkingRoomCanBeRedirectedButNotARisingOne) {
    Start();
    int started = 0, finished = 0;
    Lift().PlatformStartedTransitionOut.Subscribe(Lift(), [&] { ++started; });
    Lift().PlatformFinishedTransitionIn.Subscribe(Lift(), [&] { ++finished; });
    // A ride to the room already there sinks it as well, which gives the test a ride to redirect.
    // The request for the Study arrives on the way down and counts; the later one for the Garden
    // finds the lift taking no more and is dropped. It all remains one ride.
    Lift().ChangePlatform(Garden);
    Step(100);
    Lift().ChangePlatform(Study);
    StepUntil([] { return !Lift().TakesRequests(); });
    Lift().ChangePlatform(Garden);
    Settle();
    EXPECT_EQ(Room().Name(), Study);
    EXPECT_EQ(std::pair(started, finished), std::pair(1, 1));
}

TEST_F(RoomsTest, WhenNoRoomComesTheOldOneRisesAgain) {
    // A scene that cannot be parsed. The loop thus covers both failures: a name that no room has,
    // and a known room whose scene does not load.
    WriteAsset("Assets/Game/Platforms/" + Study + ".scene", "{");
    Start();
    RecordClone();
    for (const std::string& target : {std::string("Nowhere"), Study}) {
        Lift().ChangePlatform(target);
        Settle();
        EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr(target)));
        EXPECT_EQ(Room().Name(), Garden);
        EXPECT_EQ(Room().Assistants().size(), 1u);
        EXPECT_EQ(Room().Content()->GetTransform().Position(), Vector3());
    }
}

TEST_F(RoomsTest, TheKnifeRidesAlongAndTheHubsWheelsAndClawsMove) {
    Start();
    Lift().ChangePlatform(Study);
    StepUntil([] { return Room().Name() == Study; });
    const Ref<Transform> room = Room().Content()->GetTransform();
    const Ref<Rigidbody> knife = room->GetComponentInChildren<Knife>()->GetComponent<Rigidbody>();
    // Measured as an offset because the room is still on its way. At the end of the ride the room
    // rests at the origin, so the same vector is then the knife's place in the world.
    const Vector3 onRack = knife->GetTransform().Position() - room->Position();
    const auto tip = [](std::string_view part) { return Find<Transform>(part)->Right(); };

    StepUntil([room] { return room->Position().y > -1.0f; });
    // An angle in radians that the height alone decides: at y = -0.68 m it is -1. The two wheels
    // turn by it in opposite senses, hence the opposite signs below.
    const float turned = room->Position().y / 0.68f;
    Step();
    EXPECT_TRUE(knife->IsKinematic());
    EXPECT_NEAR(tip("Scenery/Well/LeftWheel").y, std::sin(turned), 0.03f);
    EXPECT_NEAR(tip("Scenery/Well/RightWheel").y, -std::sin(turned), 0.03f);
    EXPECT_VECTOR_NEAR(tip("Scenery/Well/Left/Lock"), Axis::Down, 1e-3f);

    Settle();
    // One second at 72 steps, time for the knife to fall or slide off the rack now that it is no
    // longer kinematic.
    Step(72);
    EXPECT_FALSE(knife->IsKinematic());
    EXPECT_VECTOR_NEAR(knife->GetTransform().Position(), onRack, 0.02f);
    EXPECT_VECTOR_NEAR(tip("Scenery/Well/Right/Lock"), Axis::Right, 1e-3f);
}

TEST_F(RoomsTest, AJointThatHeldOnToTheWorldSinksWithItsRoom) {
    Start();
    // The hinge names no body to connect to, so by itself it holds on to a point in the world.
    // Without the last component the flap would stay near a height of 2 m while its room sinks
    // away.
    WriteAsset("Assets/Test/Flap.template", R"({"position": [0, 2, -1], "components": {
        "Rigidbody": {}, "SphereCollider": {"Radius": 0.1}, "HingeJoint": {}, "ParentJointsToPlatform": {}}})");
    const Ref<Transform> room = Room().Content()->GetTransform();
    const Ref<GameObject> flap = Instantiate(Assets::Load<GameObject>("Assets/Test/Flap"), {.Parent = room});
    Lift().ChangePlatform(Study);
    Step(200);
    EXPECT_VECTOR_NEAR(flap->GetTransform().Position(), room->Position() + Vector3(0, 2, -1), 0.02f);
}

using PlatformCostTest = ProfileTest;

TEST_F(PlatformCostTest, APaidPriceStaysPaidAndSaysSo) {
    LoadObjects(R"({"name": "Room", "components": {"PlatformCost": {}}})");
    Step();
    Find<PlatformCost>("Room")->SetSatisfied(true);
    Save();
    Restart();
    bool heard = false;
    // Subscribed before the first step after the restart, so that the announcement of the restored
    // state is heard. The flag takes the event's own value, so a call that says unpaid would fail.
    Find<PlatformCost>("Room")->OnSatisfiedChanged.Subscribe(Find("Room"), [&](bool paid) { heard = paid; });
    Step();
    EXPECT_TRUE(heard && Find<PlatformCost>("Room")->Satisfied());
}

}
}
