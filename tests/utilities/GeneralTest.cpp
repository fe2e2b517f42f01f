/*
 * Tests the general helpers: options, layered values, windows, stream gates, compression, folders,
 * tuning assets, assertions and child processes. The first group needs no engine and runs as plain
 * tests. The rest use the engine fixture because they load assets, create objects or check the
 * error lines that a helper logs instead of throwing.
 */
#include "support/EngineTest.h"
#include "utilities/general/AssertMore.h"
#include "utilities/general/ModifierStack.h"
#include "utilities/general/ScriptParams.h"
#include "utilities/general/StreamUtils.h"
#include "utilities/general/Utils.h"
#include "utilities/general/Window.h"

namespace vessen::inline tests {
namespace {

using ::testing::ThrowsMessage;

TEST(Options, AHeldNullIsNotNoneAndAnEmptyOneThrows) {
    // An option that holds a null reference still counts as filled, and NotNull is what turns it
    // into an empty one.
    const auto heldNull = Optional::Some(Ref<GameObject>());
    EXPECT_EQ(heldNull.ToString(), "Some(null)");
    EXPECT_EQ(heldNull.NotNull().ToString(), "None");
    // NaN is not equal to itself under ==, so Contains has to compare in another way to find it.
    EXPECT_TRUE(Optional::Some(NAN).Contains(NAN));
    EXPECT_EQ(Optional::FirstOrNone(std::vector{1, 4, 6}, [](int n) { return n % 2 == 0; }).Value(), 4);
    EXPECT_THAT([] { Option<float>().Value(); },
                ThrowsMessage<Error>("Called option.Value on empty option of type float."));
}

// The higher priority wins, and among equals the layer added last. The three additions report 50
// each. Removing high uncovers 3 and removing second uncovers 2. Setting the removed second
// reports 2 again, its 9 having no effect. Removing first gives the base 1, then the new base 7.
TEST(ModifierStacks, TheTopLayerDecidesAndEveryChangeIsReported) {
    std::vector<int> reports;
    auto stack = std::make_unique<ModifierStack<int>>(1, [&](int value) { reports.push_back(value); });
    const auto high = stack->AddOverrideLayer(50, 5);
    const auto first = stack->AddOverrideLayer(2), second = stack->AddOverrideLayer(3);
    EXPECT_TRUE(stack->IsHighestOverride(high));
    stack->RemoveOverrideLayer(high);
    stack->RemoveOverrideLayer(second);
    second.SetValue(9);
    stack->RemoveOverrideLayer(first);
    stack->SetBaseValue(7);
    stack.reset();
    // The handle outlives its stack here, and setting it must neither crash nor report.
    first.SetValue(8);
    EXPECT_THAT(reports, ElementsAre(50, 50, 50, 3, 2, 2, 1, 7));
}

// With room for three, adding 4 pushes out 1.
TEST(Windows, KeepTheLatestValuesOldestFirst) {
    Window<int> window(3);
    for (const int value : {1, 2, 3, 4})
        window.Add(value);
    const auto values = window.GetValues();
    EXPECT_THAT(std::vector(values.begin(), values.end()), ElementsAre(2, 3, 4));
    window.Clear();
    EXPECT_THROW(window.GetValueAt(0), Error);
}

// The filter follows the gate's latest value: 1 comes before the gate has spoken and is dropped,
// while 2 and 3 come after true and pass. The other lets one value through and closes again, so 3
// is dropped although the gate had signalled twice.
TEST(Streams, GatesLetThroughWhatTheyShould) {
    Signal<int> source;
    Signal<bool> gate;
    std::vector<int> filtered, gated;
    const auto filter = StreamUtils::FilterWithLatestFrom(source, gate);
    const auto once = StreamUtils::GatedOn(source, gate);
    const ScopedSubscription a = filter->Subscribe([&](int n) { filtered.push_back(n); });
    const ScopedSubscription b = once->Subscribe([&](int n) { gated.push_back(n); });
    source.Emit(1);
    gate.Emit(false);
    gate.Emit(true);
    source.Emit(2);
    source.Emit(3);
    EXPECT_THAT(filtered, ElementsAre(2, 3));
    EXPECT_THAT(gated, ElementsAre(2));
}

TEST(Compression, IsRawDeflateAndRefusesDamage) {
    const std::string text(200000, 'a');
    for (const auto level : {CompressionLevel::Optimal, CompressionLevel::Fastest, CompressionLevel::None})
        EXPECT_EQ(Utils::Decompress(Utils::Compress(text, level)), text);
    // A bare deflate stream without a zlib or gzip header. The length is given because the data
    // holds a zero byte, at which a plain C string would end.
    EXPECT_EQ(Utils::Decompress(std::string("\x01\x02\x00\xfd\xffhi", 7)), "hi");
    // The stream is cut off after 20 bytes, so its end is never reached.
    EXPECT_THROW(Utils::Decompress(Utils::Compress(text).substr(0, 20)), Error);
    // The stream unpacks to 200000 bytes, far more than the 1000 given.
    EXPECT_THROW(Inflate(Utils::Compress(text), 1000), Error);
}

TEST(Folders, CopyingSkipsAndPruningKeepsTheNewest) {
    const TempFolder folder;
    // The order matters: 3.txt is written after 2.txt and 2.txt after 1.txt, which makes 1.txt the
    // oldest of the three.
    for (const char* name : {"a/1.txt", "a/2.txt", "a/3.txt", "a/0.log", "a/b/x.meta", "a/b/x"})
        Files::Write(folder / name, "");
    Utils::DirectoryCopy(folder / "a", folder / "copy", true, ".*\\.meta$");
    // Finding x alone shows both that subfolders are copied and that the pattern kept x.meta out.
    EXPECT_THAT(Utils::LatestFiles(folder / "copy/b", "*"), ElementsAre(folder / "copy/b/x"));
    // The files are already there from the first copy, and copying over them is refused.
    EXPECT_ANY_THROW(Utils::DirectoryCopy(folder / "a", folder / "copy", true));
    Utils::KeepLatestFiles(folder / "a", 2, "*.txt");
    EXPECT_THAT(Utils::LatestFiles(folder / "a", "*.txt"), ElementsAre(folder / "a/3.txt", folder / "a/2.txt"));
    // Pruning counts and deletes only what matches its pattern, so the log file stays although
    // just two files are kept.
    EXPECT_TRUE(std::filesystem::exists(folder / "a/0.log"));
}

struct Tuning : ScriptParams<Tuning> {
    int Size = 0;
    static void Describe(TypeInfo<Tuning>& type) { type.Field("Size", &Tuning::Size); }
};
// The registered name, not the struct's own, is what the asset's "$type" and file name must use.
VESSEN_REGISTER_AS(Tuning, "TuningParams");

using Utilities = EngineTest;

// A failed lookup must not be remembered: the same call succeeds once the asset exists. After that
// the loaded object is kept, so two calls answer the same address.
TEST_F(Utilities, TuningFailsWhileMissingAndLoadsOnceItIsThere) {
    EXPECT_THROW(Tuning::Instance(), ContentError);
    WriteAsset("Assets/Resources/ScriptParams/TuningParams.asset", R"({"$type": "TuningParams", "Size": 4})");
    EXPECT_EQ(Tuning::Instance().Size, 4);
    EXPECT_EQ(&Tuning::Instance(), &Tuning::Instance());
}

TEST_F(Utilities, AssertionsShowTheirValues) {
    const Ref<GameObject> a = GameObject::Create("A"), b = GameObject::Create("B");
    AssertMore::AreEqual(a, a);
    EXPECT_THAT([&] { AssertMore::AreEqual(a, b); }, ThrowsMessage<AssertionError>(HasSubstr("/B]")));
    // The difference equals the tolerance and still fails, so the bound itself is excluded.
    EXPECT_THROW(AssertMore::AreEqualApproximate({}, {0.1f, 0, 0}, 0.1f), AssertionError);
    // Repeats do not count: {1, 1, 2} and {2, 1} hold the same values.
    AssertMore::ElementsAreEqualUnordered<int>({1, 1, 2}, {2, 1});
    // The false makes this a logged error instead of an exception. The first list has 1 too many
    // and lacks 3, and the message given comes first.
    AssertMore::ElementsAreEqualUnordered<int>({1, 2}, {2, 3}, {"Mine.", false});
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(AllOf(::testing::StartsWith("Mine.\n"), HasSubstr("extra elements: [\n1\n]"),
                                  HasSubstr("missing elements: [\n3\n]"))));
    LoadObjects(R"({"name": "Moved", "position": [0, 1, 0], "components": {"AssertIdentityTransform": {}}})");
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("Gameobject [Moved] does not have an identity transform in space [LocalTransform]."));
}

TEST_F(Utilities, OutsideProgramsAreReadAndKilledAtTheTimeout) {
    // The program prints an empty line between a and b, which the collected output leaves out.
    // Error output is kept apart, and the exit code of 3 is handed back without an exception.
    const ProcessResult result =
        AmbitUtils::RunProcess({"sh", {"-c", "echo a; echo; echo b; echo c >&2; exit 3"}}, true, false, 60000);
    EXPECT_EQ(std::tie(result.Output, result.Errors, result.ExitCode), std::tuple("a\nb\n", "c\n", 3));
    // Running out of time logs an error and returns, whereas a program that cannot be started
    // throws.
    AmbitUtils::RunProcess({"sleep", {"60"}}, true, false, 10);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Process [sleep] did not finish within timeout [10ms]. Killing."));
    EXPECT_THROW(AmbitUtils::RunProcess({"no-such-program"}, true, false, 10), Error);
}

}
}
