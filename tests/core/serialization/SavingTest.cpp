/*
 * Saves and restores a profile, through the store and through saved components, and checks what
 * becomes of references, refused values, damaged files and slow writes. Keeper saves its fields
 * under its identity and spawns a child when restored, while FileKeeper queues a file of its own
 * with each save. Tests typically change something, save, restart and compare, often tampering
 * with the file in between. Others use SaveState objects directly to follow the exchange between
 * the latest and the previous generation. Checking the log takes its messages out, so a later
 * check sees only what was added since.
 */
#include "core/serialization/CoreUtils.h"
#include "core/serialization/WeakRef.h"
#include "engine/xr/SimulatedHeadset.h"
#include "support/DiskFaults.h"
#include "support/ProfileTest.h"

#include <future>
#include <sys/stat.h>
#include <thread>

namespace vessen {
namespace {

using Strategy = SaveState::SerializationStrategy;

/// Saves a count and a friend; given a template, spawns it whenever it is restored.
class Keeper final : public SavableBehaviour {
public:
    int Count = 0;
    Ref<Object> Friend;
    // Offspring is the template and comes from the asset, as Describe lists it; Spawned is the
    // living copy that Restore makes, and it is not saved as a reference.
    Ref<Keeper> Offspring, Spawned;
    // Makes Save throw before it has put anything into the state.
    bool Fails = false;

    static void Describe(TypeInfo<Keeper>& type) {
        type.Extends<SavableBehaviour>().Field("Offspring", &Keeper::Offspring);
    }

    void Save(SaveState& state) override {
        if (Fails)
            throw Error("Broken.");
        state.Put("Count", Count);
        state.Put("Friend", Friend, SaveState::AllowNull);
    }

    void Restore(SaveState& state) override {
        SavableBehaviour::Restore(state);
        // The child's identity derives from this one's, as in Test/A:Keeper/child, so each restart
        // spawns it under the same keys and its saved values find it again.
        if (Offspring)
            Spawned = CoreUtils::SpawnPrefab(Offspring, {}, {}, {.Identity = CombineIdentity(Identity, "child")});
        state.GetInto("Count", Count);
        state.GetInto("Friend", Friend, SaveState::AllowNull);
    }
};
VESSEN_REGISTER(Keeper);

class SavingTest : public ProfileTest {
protected:
    SavingTest() {
        WriteAsset("Assets/Test/Child.template",
                   R"({"components": {"Keeper": {}}, "children": [{"name": "Head", "components": {"Keeper": {}}}]})");
    }

    /// Chapter 1 in the previous generation, chapter 2 in the latest; answers the file.
    Path SaveTwoChapters() {
        for (const int chapter : {1, 2}) {
            Store().PutGlobal("Chapter", chapter);
            Save();
        }
        return SaveState::GetSaveFilePath();
    }

    /// The latest generation with a chapter that is no number, the one before it left the previous generation.
    static std::string DamageChapter(const Path& file) {
        std::string bytes = Files::Read(file);
        // Replaces the 14 characters of the good entry. The file and the value stay valid JSON, a
        // quoted text, so nothing is wrong until the chapter is decoded as a number. If the entry
        // is missing, replace throws.
        bytes.replace(bytes.find(R"("Chapter": "2")"), 14, R"("Chapter": "\"two\"")");
        Files::WriteKeepingPrevious(file, bytes);
        return bytes;
    }

    int SavesLogged() {
        // Takes the messages out of the log, so a second call counts only the saves made since the
        // first.
        return static_cast<int>(
            std::ranges::count(log.Take(LogLevel::Info), "(SaveManager) Finished saving the game."));
    }
    static Ref<Object> Holder(const std::string& identity) {
        return IdentityManager::Instance()->GetObject(identity, true);
    }
};

TEST_F(SavingTest, ValuesReferencesAndSpawnedObjectsSurviveARestart) {
    WriteAsset("Assets/Resources/SavableAssets.asset", R"({"$type": "SavableAssets", "Assets": ["Assets/Test"]})");
    LoadObjects(R"({"name": "A", "components": {"Keeper": {"Offspring": "Assets/Test/Child"}}},
                   {"name": "B", "components": {"Keeper": {"Identity": "bee"}}})");
    Restart();
    Step();
    InAnotherProcess([this] {
        Find<Keeper>("A")->Friend = Find<Keeper>("B");
        Find<Keeper>("B")->Friend = Find<Keeper>("A")->Offspring;
        Find<Keeper>("A")->Spawned->Count = 7;
        Save();
        // Changed after the save, so it must be lost: the check below expects 7, not 8.
        Find<Keeper>("A")->Spawned->Count = 8;
        Restart();
    });

    Restart();
    Step();
    EXPECT_EQ(Find<Keeper>("A")->Friend, Find<Keeper>("B"));
    EXPECT_EQ(Find<Keeper>("B")->Friend, Find<Keeper>("A")->Offspring);
    EXPECT_EQ(Find<Keeper>("A")->Spawned->Count, 7);

    const Value file = Value::Parse(Files::Read(SaveState::GetSaveFilePath()));
    // The file is one flat map from keys to texts, and each text is itself JSON; that is why the
    // string values below carry quotes of their own.
    EXPECT_TRUE(std::ranges::all_of(file.AsMap(), &Value::IsText, &Value::Member::Content));
    EXPECT_EQ(file.At("Version").AsText(), "2");
    // A key is the identity and the field's name. A got its identity from scene, object and
    // component, while B was given "bee" and is referred to by that.
    EXPECT_EQ(file.At("Test/A:Keeper/Friend").AsText(), "\"bee\"");
    EXPECT_EQ(file.At("Test/A:Keeper/child/Head:Keeper/__name").AsText(), "\"Head\"");
    EXPECT_EQ(Store().GetGlobal<std::string>("Version"), "2");
}

TEST_F(SavingTest, NamesakesGetIdentitiesOfTheirOwnAndPlainCopiesNone) {
    LoadObjects(R"({"name": "A", "components": {"Keeper": {}}},
                   {"name": "A", "components": {"Keeper": {}, "Keeper#2": {}}})");
    // The second object of the same name becomes A#2, and the second Keeper on it Keeper#2, so
    // three components hold three identities.
    EXPECT_TRUE(Holder("Test/A:Keeper") && Holder("Test/A#2:Keeper") && Holder("Test/A#2:Keeper#2"));
    // Spawned without an identity, the copy has nothing to be saved under, so the name of its
    // child Head must not turn up in the file.
    const auto plain = CoreUtils::SpawnPrefab(Assets::Load<Keeper>("Assets/Test/Child"), {}, {});
    EXPECT_FALSE(plain->HasIdentity());
    Save();
    EXPECT_THAT(Files::Read(SaveState::GetSaveFilePath()), ::testing::Not(HasSubstr("Head")));
}

TEST_F(SavingTest, ARefusedDuplicateLeavesTheHolderAlone) {
    LoadObjects(R"({"name": "A", "components": {"Keeper": {"Identity": "one"}}},
                   {"name": "B", "components": {"Keeper": {"Identity": "one"}}})");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("already a living object with the identity [one]")));
    const WeakRef<Keeper> weak("one");
    // B never got hold of the identity, so its destruction must not release the one that A holds.
    DestroyImmediate(Find("B"));
    EXPECT_EQ(weak.Get(), Find<Keeper>("A"));
    DestroyImmediate(Find("A"));
    EXPECT_FALSE(weak.HasValue());
    // Now a game object holds the identity, so looking it up succeeds, but the reference wants a
    // Keeper: it has no value and warns.
    LoadObjects(R"({"name": "C", "components": {"ComponentIdentities": {"GameObjectIdentity": "one"}}})", "Other");
    EXPECT_EQ(Holder("one"), Find("C"));
    EXPECT_FALSE(weak.HasValue());
    EXPECT_THAT(log.Take(LogLevel::Warning), ElementsAre(HasSubstr("wrong type")));
}

TEST_F(SavingTest, AValueThatCannotBeReadLeavesTheVariableAlone) {
    Store().PutGlobal("text", std::string("abc"));
    Store().PutGlobal("none", std::optional<int>(), SaveState::AllowNull);
    int number = 5;
    // Three ways to get no number: a text, a stored null and a missing key. Only the first is
    // logged as an error.
    EXPECT_FALSE(Store().GetIntoGlobal("text", number));
    EXPECT_FALSE(Store().GetIntoGlobal("none", number));
    EXPECT_FALSE(Store().GetIntoGlobal("missing", number));
    EXPECT_EQ(number, 5);
    // A null without AllowNull is refused with an error, and the value stored before stays.
    Store().PutGlobal("text", std::optional<int>());
    EXPECT_EQ(Store().GetGlobal<std::string>("text"), "abc");
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("deserializing value for key: text"), HasSubstr("'allowNull'")));
    EXPECT_THROW(Store().PutGlobal("object", GameObject::Create("Nameless")), Error);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("not currently registered")));
}

TEST_F(SavingTest, EveryStrategyReadsWhatItWrote) {
    // 0.1f has no exact binary form, so the strategies that write text must write enough digits to
    // get the same float back.
    const std::vector<Vector3> points{{1.0f, 2.0f, 0.1f}};
    for (const auto strategy :
         {Strategy::AmbitJson, Strategy::TypedJson, Strategy::ReflectionBinary, Strategy::ReflectionJson}) {
        Store().PutGlobal("points", points, strategy);
        EXPECT_EQ(Store().GetGlobal<std::vector<Vector3>>("points", strategy), points);
    }
}

TEST_F(SavingTest, TakingTheHeadsetOffSavesUnlessASaveWasJustMade) {
    // Wears the headset, saves, waits the given seconds at 72 steps each, then takes it off and
    // counts the saves of the next five seconds.
    const auto takeOffAfter = [this](int seconds) {
        headset->Body.Worn = true;
        Save();
        // Called only to drop the message of the save just made, which would otherwise be counted
        // at the end.
        SavesLogged();
        Step(seconds * 72);
        headset->Body.Worn = false;
        Step(5 * 72);
        return SavesLogged();
    };
    // Two seconds after a save taking the headset off adds none, and four seconds after it adds
    // one.
    EXPECT_EQ(takeOffAfter(2), 0);
    EXPECT_EQ(takeOffAfter(4), 1);
}

TEST_F(SavingTest, RequestsWaitWhileSavingIsNotAllowedAndPlayTimeAddsUp) {
    SaveManager::Instance()->SetNoSaving(true);
    // Returns after a single step although nothing may be saved yet: the caller is not held, but
    // the request stays open and is met once saving is allowed.
    EXPECT_EQ(RunToEnd(SaveManager::Instance()->RequestAndWaitForSave()), 1);
    Step(70);
    EXPECT_EQ(SavesLogged(), 0);
    SaveManager::Instance()->SetNoSaving(false);
    // The save in the next step, its outcome when its files are due.
    Step(1 + static_cast<int>(std::ceil(SaveManager::WriteAllowanceSeconds * 72)));
    EXPECT_EQ(SavesLogged(), 1);
    Restart();
    Step(71);
    RunToEnd(SaveManager::Instance()->RequestAndWaitForSave());
    // The first run saves in step 1 + 70 + 1 = 72 and the second in step 71 + 1 = 72, one second
    // each, so the stored total is 2.
    EXPECT_NEAR(*Store().GetGlobal<float>(SaveManager::SaveKeyTotalPlayTime), 2.0f, 1e-3f);
}

TEST_F(SavingTest, DestructionInPlayLastsAndUnloadingDoesNot) {
    LoadObjects(R"({"name": "Eaten", "components": {"SaveGameObjectDestroyed": {}}},
                   {"name": "Lamp", "components": {"GameObjectSaving": {"SaveActive": true}}})");
    const auto room = LoadObjects(R"({"name": "Left", "components": {"SaveGameObjectDestroyed": {}}},
        {"name": "Idle", "components": {"SaveGameObjectDestroyed": {"enabled": false}}})",
                                  "Room");
    Step();
    // Destroyed while its scene stays, which has to last; the objects in the room go only because
    // their scene is unloaded, and must be back when it is loaded again.
    Destroy(Find("Eaten"));
    Find("Lamp")->SetActive(false);
    Scenes::UnloadAsync(room);
    // The unload takes its time, so the save waits until the scene is really gone and could have
    // recorded its objects as destroyed.
    StepUntil([&] { return !room; });
    Save();

    Restart();
    Scenes::LoadNow("Assets/Test/Room");
    Step();
    EXPECT_THROW(Find("Eaten"), Error);
    EXPECT_TRUE(Find("Left") && Find("Idle"));
    EXPECT_FALSE(Find("Lamp")->IsActiveSelf());
}

TEST_F(SavingTest, OneFailingComponentDoesNotStopTheSave) {
    LoadObjects(R"({"name": "A", "components": {"Keeper": {}}}, {"name": "B", "components": {"Keeper": {}}})");
    Find<Keeper>("A")->Fails = true;
    Save();
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("Broken."), "Encountered exception when saving object [(Test)/A:Keeper]"));
    // The exception is caught per object, so B's values reach the file although A threw.
    EXPECT_THAT(Files::Read(SaveState::GetSaveFilePath()), HasSubstr("Test/B:Keeper/Count"));
}

TEST_F(SavingTest, WhatEndlessRestoresLeaveWaitingIsNotSavedOver) {
    // Egg spawns Hen and Hen spawns Egg, so without a limit restoring would never end.
    WriteAsset("Assets/Test/Egg.template", R"({"components": {"Keeper": {"Offspring": "Assets/Test/Hen"}}})");
    WriteAsset("Assets/Test/Hen.template", R"({"components": {"Keeper": {"Offspring": "Assets/Test/Egg"}}})");
    LoadObjects(R"({"name": "A", "template": "Assets/Test/Egg"})");
    Step();
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Detected infinite loop in object restore phase."));
    const auto all = FindObjectsOfType<Keeper>();
    // A itself and the 50 spawned after it before the restoring was stopped.
    ASSERT_EQ(all.size(), 51u);
    // Each generation adds to the identity of its parent, so the longest one belongs to the last
    // spawned, which was still waiting to be restored.
    const std::string key =
        std::ranges::max(all, {}, [](Ref<Keeper> keeper) { return keeper->Identity.size(); })->Identity + "/Count";
    Store().PutGlobal(key, 3);
    Save();
    // That keeper's own Count is 0; had it been saved without being restored first, the 3 would be
    // lost.
    EXPECT_EQ(Store().GetGlobal<int>(key), 3);
}

TEST_F(SavingTest, ADamagedFileIsKeptBeforeItIsReplaced) {
    const Path file = SaveState::GetSaveFilePath();
    Files::Write(file, R"({"Version": "2", "Half)");
    Restart();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(file.string())));
    // The first save sets the damaged file aside. The second finds a good file in its place, so
    // there must be no second copy.
    Save();
    Save();
    EXPECT_EQ(Files::Read(file.string() + ".damaged"), R"({"Version": "2", "Half)");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged2"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr(fmt::format("set aside as [{}.damaged]", file.string())),
                                                    HasSubstr("missing closing quote"))));

    // Valid JSON but no object counts as damaged too. The state used here has not read the
    // profile, and the write still sets the file aside, under the next free name because
    // ".damaged" is taken.
    Files::Write(file, "[]");
    SaveState().WriteToProfile();
    EXPECT_EQ(Files::Read(file.string() + ".damaged2"), "[]");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("damaged2]: The save file")));
}

TEST_F(SavingTest, APreviousGenerationStandsInForADamagedSaveAndIsNeverWrittenOver) {
    const Path file = SaveTwoChapters();
    const std::string latest = Files::Read(file);
    // Gives the latest save with another chapter text. The file around it still parses, so the
    // damage lies in the value alone.
    const auto broken = [&](std::string_view value) {
        std::string bytes = latest;
        const size_t at = bytes.find(R"("Chapter": "2")");
        return bytes.replace(at, 14, fmt::format(R"("Chapter": "{}")", value));
    };
    const struct {
        std::string_view Name;
        std::string Bytes;
    } cases[] = {
        {"cut short", latest.substr(0, latest.size() / 2)},
        {"no object", "[]"},
        {"a value that is no JSON", broken("abc")},
        {"a value cut short", broken("[1.0,2")},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Replaces the latest file only, so chapter 1 stays in the previous generation and can
        // stand in.
        Files::WriteSafely(file, bytes);
        Restart();
        Step();
        EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr(file.string())));
        EXPECT_THAT(log.Take(LogLevel::Warning), Contains(HasSubstr("goes on from the one before it")));
        EXPECT_EQ(Store().GetGlobal<int>("Chapter"), 1);
        EXPECT_TRUE(Store().RestoredFrom());
        // Until a save succeeds, the good generation stays the previous one, and the damaged bytes are kept.
        Save();
        EXPECT_EQ(Files::Read(file.string() + ".damaged"), bytes);
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("set aside as")));
        EXPECT_THAT(Files::Read(Files::PreviousOf(file)), HasSubstr(R"("Chapter": "1")"));
        // Frees the name, since the next case would otherwise find its bytes under ".damaged2".
        std::filesystem::remove(file.string() + ".damaged");
        // Both generations from here on are good.
        Store().PutGlobal("Chapter", 2);
        // The save above stored chapter 1 and this one stores 2, so the next case starts with 1 in
        // the previous generation and 2 in the latest, like the first.
        Save();
    }
}

TEST_F(SavingTest, APipeOrDeviceInPlaceOfTheSaveGivesWayAndIsSetAsideAtTheNextSave) {
    const Path file = SaveTwoChapters();
    // Opening a pipe to read waits for a writer and /dev/zero never ends, so a restart that simply
    // read the file would hang; its kind has to be looked at first.
    const std::function<void()> replacements[] = {
        [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
        [&] { std::filesystem::create_symlink("/dev/zero", file); },
    };
    for (const auto& replace : replacements) {
        // Neither mkfifo nor create_symlink replaces an existing entry, so the name has to be
        // free.
        std::filesystem::remove(file);
        replace();
        Restart();
        Step();
        EXPECT_EQ(Store().GetGlobal<int>("Chapter"), 1);
        EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("no plain file")));
        Save();
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("no plain file")));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        // symlink_status does not follow links, so this shows that the pipe or the link itself was
        // moved aside, not a copy of what it gives.
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file.string() + ".damaged")));
        std::filesystem::remove(file.string() + ".damaged");
        Store().PutGlobal("Chapter", 2);
        // Leaves chapter 1 in the previous generation and 2 in the latest again, as the next
        // replacement expects.
        Save();
    }
}

TEST_F(SavingTest, AValueThatFailsToDecodeKeepsTheFileAsItWasAndTheLastGoodCopy) {
    const Path file = SaveTwoChapters();
    const std::string bytes = DamageChapter(file);
    Restart();
    Step();
    // A failed read does not reach for the previous generation by itself: there is no chapter,
    // although a good copy with chapter 2 exists.
    EXPECT_EQ(Store().GetGlobal<int>("Chapter").value_or(0), 0);
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("Chapter")));
    // Two saves, because the first sets the damaged file aside, and the second must neither do so
    // again nor move a save without its chapter over the good copy.
    for (int save = 0; save < 2; ++save)
        Save();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("set aside as")));
    EXPECT_THAT(log.Take(LogLevel::Warning), Contains(HasSubstr("Part of your save could not be read")).Times(1));
    EXPECT_EQ(Files::Read(file.string() + ".damaged"), bytes);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged2"));
    EXPECT_THAT(Files::Read(Files::PreviousOf(file)), HasSubstr(R"("Chapter": "2")"));
}

TEST_F(SavingTest, ASaveWhoseValuesDoNotAllDecodeGivesWayToItsPreviousGenerationOnce) {
    const Path file = SaveTwoChapters();
    const std::string good = Files::Read(file);
    // From here the good file with chapter 2 is the previous generation and the damaged one the
    // latest.
    const std::string bytes = DamageChapter(file);

    SaveState state;
    state.ReadFromProfile();
    EXPECT_FALSE(state.GiveWayToPrevious()) << "before any value failed";
    // This failed read is what allows the state to give way in the next line.
    EXPECT_FALSE(state.GetGlobal<int>("Chapter"));
    EXPECT_TRUE(state.GiveWayToPrevious());
    EXPECT_EQ(state.GetGlobal<int>("Chapter"), 2);
    EXPECT_TRUE(state.RestoredFrom());
    EXPECT_THAT(log.TakeErrors(), Contains(AllOf(HasSubstr(fmt::format("set aside as [{}.damaged]", file.string())),
                                                 HasSubstr("did not decode"))));
    // The damaged file has been moved, not copied, so no latest save exists until the next write.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Files::Read(file.string() + ".damaged"), bytes);
    // A text read as a number fails to decode too, but the state already comes from the previous
    // generation and has nothing left to give way to.
    state.PutGlobal("Page", std::string("ten"));
    EXPECT_FALSE(state.GetGlobal<int>("Page"));
    EXPECT_FALSE(state.GiveWayToPrevious()) << "from the previous generation";
    // The next save keeps the last good copy as its previous generation.
    state.PutGlobal("Chapter", 3);
    state.WriteToProfile();
    // There was no latest file to move, so the good copy stays byte for byte.
    EXPECT_EQ(Files::Read(Files::PreviousOf(file)), good);
    log.TakeErrors();

    // A previous generation that cannot be read does not stand in.
    Files::WriteSafely(Files::PreviousOf(file), "{");
    SaveState latest;
    latest.ReadFromProfile();
    // Page still holds the text "ten" from the write above, so this read fails and giving way is
    // tried; as the previous file is only "{", the state keeps its own values, chapter 3 among
    // them.
    EXPECT_FALSE(latest.GetGlobal<int>("Page"));
    EXPECT_FALSE(latest.GiveWayToPrevious());
    EXPECT_EQ(latest.GetGlobal<int>("Chapter"), 3);
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("cannot stand in")));
}

// A run may save before it reads a value: what it has not read back must not take the place of the last good copy.
TEST_F(SavingTest, AValueThatFailsToDecodeOnlyAfterARunHasSavedStillHasItsLastGoodCopy) {
    const Path file = SaveTwoChapters();
    DamageChapter(file);

    SaveState run;
    run.ReadFromProfile();
    run.PutGlobal("Page", 1);
    run.WriteToProfile();
    // Neither of the two writes may push a file whose chapter has not been read back over the good
    // copy with chapter 2.
    run.WriteToProfile();
    EXPECT_FALSE(run.GetGlobal<int>("Chapter"));

    // A new state stands for the next run: it meets the same chapter, carried along undecoded by
    // the run before, and can still give way.
    SaveState next;
    next.ReadFromProfile();
    EXPECT_FALSE(next.GetGlobal<int>("Chapter"));
    EXPECT_TRUE(next.GiveWayToPrevious());
    EXPECT_EQ(next.GetGlobal<int>("Chapter"), 2);
    // Values that have all been read back become the previous generation as before.
    next.PutGlobal("Chapter", 3);
    next.WriteToProfile();
    next.PutGlobal("Chapter", 4);
    next.WriteToProfile();
    SaveState last;
    last.ReadFromProfile();
    // This read counts: it shows that chapter 4 decodes, so the file that holds it may become the
    // previous generation when 5 is written.
    EXPECT_EQ(last.GetGlobal<int>("Chapter"), 4);
    last.PutGlobal("Chapter", 5);
    last.WriteToProfile();
    EXPECT_THAT(Files::Read(Files::PreviousOf(file)), HasSubstr(R"("Chapter": "4")"));
    log.TakeErrors();
}

TEST_F(SavingTest, WhatAKilledSaveHalfWroteIsRemovedAtTheNextStart) {
    Save();
    const Path folder = SaveState::GetSaveFilePath().parent_path();
    // Temporary files of both generations of the save and of a file of another kind, so the
    // removal must go by the ending and not by one known name.
    for (const std::string_view name : {"savestate.json.tmp", "savestate.json.previous.tmp", "room.assistants.tmp"})
        Files::Write(folder / name, "{");
    Restart();
    const auto files = FilesUnder(folder);
    EXPECT_TRUE(files.contains("savestate.json"));
    for (const auto& [name, bytes] : files)
        EXPECT_FALSE(name.ends_with(".tmp")) << name;
}

/// Writes a file of its own with each save, as a room writes its clones, taking as long as it is told.
class FileKeeper final : public SavableBehaviour {
public:
    std::chrono::milliseconds WriteTime{0};
    /// When given, each write also waits for it, though never for more than ten seconds.
    std::shared_future<void> Gate;
    /// Per save: whether the profile's file had the save's values when this file was written, and the outcome's step.
    std::vector<bool> StateWasAhead;
    // The fixed step in which the outcome of each save arrived, in the order of the saves.
    std::vector<int64_t> OutcomeSteps;
    int Saves = 0;

    void Save(SaveState& state) override {
        state.PutGlobal("Saves", ++Saves);
        const Path file = SaveState::GetSaveFilePath();
        // Shared by both functions, since Save has returned long before the write sets it and the
        // outcome reads it.
        auto ahead = std::make_shared<bool>();
        SaveManager::Instance()->QueueWrite(
            [file, ahead, saves = Saves, time = WriteTime, gate = Gate] {
                std::this_thread::sleep_for(time);
                // A future that was never given has no state, and waiting on it would be
                // undefined.
                if (gate.valid())
                    gate.wait_for(std::chrono::seconds(10));
                *ahead = std::filesystem::exists(file) &&
                         Files::Read(file).find(fmt::format("\"Saves\": \"{}\"", saves)) != std::string::npos;
                Files::WriteSafely(file.parent_path() / "own.file", std::to_string(saves));
            },
            [this, ahead](const std::exception* failure) {
                // The outcome gets a null pointer when the write went well.
                EXPECT_EQ(failure, nullptr);
                StateWasAhead.push_back(*ahead);
                OutcomeSteps.push_back(Time::FixedStepCount());
            });
    }
};
VESSEN_REGISTER(FileKeeper);

TEST_F(SavingTest, ASavesOutcomeComesAtTheSameStepHoweverLongItsFilesTakeAndSavesQueueInOrder) {
    LoadObjects(R"({"name": "K", "components": {"FileKeeper": {}}})");
    Step();
    const auto keeper = Find<FileKeeper>("K");
    std::vector<int> stepsTaken;
    // 400 ms are about 29 steps of 1/72 s. The outcome must still come after as many steps as with
    // no delay, since a step that depended on the disk would differ from run to run.
    for (const int ms : {0, 400}) {
        keeper->WriteTime = std::chrono::milliseconds(ms);
        stepsTaken.push_back(RunToEnd(SaveManager::Instance()->RequestAndWaitForWrittenSave()));
    }
    EXPECT_EQ(stepsTaken[0], stepsTaken[1]);
    EXPECT_GT(stepsTaken[0], 1);
    // Two saves asked for a step apart: both written, the second after the first, each outcome in its own step.
    SaveManager::Instance()->RequestSave();
    Step();
    RunToEnd(SaveManager::Instance()->RequestAndWaitForWrittenSave());
    // Two outcomes from the loop and two from the saves just asked for.
    ASSERT_EQ(keeper->OutcomeSteps.size(), 4U);
    EXPECT_EQ(keeper->OutcomeSteps[3] - keeper->OutcomeSteps[2], 1);
    EXPECT_EQ(Files::Read(SaveState::GetSaveFilePath().parent_path() / "own.file"), "4");
    // The profile's file never had the values of the same save yet, so a queued file is on the
    // disk before the state that belongs to it.
    EXPECT_THAT(keeper->StateWasAhead, testing::Each(false));
    EXPECT_THAT(Files::Read(SaveState::GetSaveFilePath()), HasSubstr("\"Saves\": \"4\""));
    EXPECT_EQ(Store().GetGlobal<int>("Saves"), 4);
}

TEST_F(SavingTest, AWriteThatIsLateHoldsTheStepsBackWhileFramesGoOnAndItsOutcomeKeepsItsStep) {
    LoadObjects(R"({"name": "K", "components": {"FileKeeper": {}}})");
    Step();
    const auto keeper = Find<FileKeeper>("K");
    // Asks for a save and answers how many steps later its outcome came.
    const auto outcomeAfter = [&] {
        const int64_t asked = Time::FixedStepCount();
        const size_t wanted = keeper->OutcomeSteps.size() + 1;
        SaveManager::Instance()->RequestSave();
        StepUntil([&] { return keeper->OutcomeSteps.size() == wanted; });
        return keeper->OutcomeSteps.back() - asked;
    };
    const int64_t onTime = outcomeAfter();

    std::promise<void> gate;
    // Shared, because every write takes a copy of the future, and one set_value lets them all go.
    keeper->Gate = gate.get_future().share();
    const int64_t asked = Time::FixedStepCount();
    SaveManager::Instance()->RequestSave();
    // Until the write is let go, frames go on without steps, each at once, rather than one frame waiting for it; and a
    // disk slower than any pause would be given is no fault.
    const auto start = std::chrono::steady_clock::now();
    int framesHeld = 0;
    // Longer than five seconds but well below the ten after which the write would stop waiting for
    // the gate by itself.
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(5500)) {
        const int64_t before = Time::FixedStepCount();
        engine->RunFrame(Time::FixedDeltaTime());
        // Counts the frames in which no fixed step ran.
        framesHeld += Time::FixedStepCount() == before;
    }
    // The steps stop just before the one in which the outcome is due, so onTime - 1 of them have
    // run.
    EXPECT_EQ(Time::FixedStepCount() - asked, onTime - 1);
    gate.set_value();
    // More than 360 frames in 5.5 seconds means about 15 ms each at most, so no frame sat waiting
    // for the write.
    EXPECT_GT(framesHeld, 5 * 72);
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
    StepUntil([&] { return keeper->OutcomeSteps.size() == 2; });
    // Seconds late by the clock, the outcome still comes in the same step as that of a save with a
    // quick disk.
    EXPECT_EQ(keeper->OutcomeSteps.at(1) - asked, onTime);
}

TEST_F(SavingTest, ASecondSetOfManagersDestroysItself) {
    const auto first = SaveManager::Instance();
    LoadObjects(R"({"template": "Assets/Core/Serialization/ProfileInstanceManagers"})");
    // The managers that were there first have to be the ones left, as other objects may already
    // refer to them.
    EXPECT_THAT(FindObjectsOfType<SaveManager>(), ElementsAre(first));
}

}
}
