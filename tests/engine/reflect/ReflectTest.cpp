/*
 * Checks that JSON text and described structs survive a round trip through Value, FromValue and
 * WriteValue, and that a Signal tolerates listeners that change its list, or destroy it, during
 * Emit.
 */
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

struct Tune {
    float Tempo = 0;
    virtual ~Tune() = default;
    static void Describe(TypeInfo<Tune>& type) { type.Field("Tempo", &Tune::Tempo); }
};

struct Waltz : Tune {
    std::optional<int> Turns;
    static void Describe(TypeInfo<Waltz>& type) { type.Extends<Tune>().Field("Turns", &Waltz::Turns); }
};

VESSEN_REGISTER(Waltz);

TEST(Json, TextComesBackAsItWasWritten) {
    const std::string json = R"({"z":1,"a":[1.0,0.1,-2.5e-07,null,true],"t":"\"é\\\n\u0001","e":{}})";
    EXPECT_EQ(Value::Parse(json).ToJson(), json);
    // A float is written with only the digits it needs, 0.1 rather than 0.10000000149, and
    // infinity becomes a string because JSON has no number for it.
    EXPECT_EQ(Value(Value::List{0.1f, 1.0f, 1e20f, Infinity}).ToJson(), R"([0.1,1.0,1.0e+20,"Infinity"])");
    EXPECT_THROW(Value::Parse(std::string(100000, '[')), ContentError);
}

TEST(Json, TypeNamesPickOnlyAmongTheKindsThatFit) {
    const std::string json = R"({"$type":"Waltz","Tempo":90.0,"Turns":3})";
    Writer writer;
    EXPECT_EQ(WriteValue(FromValue<std::shared_ptr<Tune>>(Value::Parse(json)), writer).ToJson(), json);
    EXPECT_THROW(FromValue<std::shared_ptr<Tune>>(Value::Parse(R"({"$type":"Transform"})")), ContentError);
}

using Signals = EngineTest;

TEST_F(Signals, ListenersMayComeAndGoDuringAnEmission) {
    auto signal = std::make_unique<Signal<int>>();
    std::vector<int> heard;
    const Ref<GameObject> owner = GameObject::Create("Owner");
    Subscription first, second;
    first = signal->Subscribe([&] {
        first.Dispose();
        second.Dispose();
        signal->Subscribe(owner, [&](int value) { heard.push_back(value); });
    });
    second = signal->Subscribe([&] { heard.push_back(-1); });
    // This emission removes the listener of -1 before its turn and adds the owner's too late to
    // hear 1, so only 2 is recorded; destroying the owner then silences it before 3.
    signal->Emit(1);
    signal->Emit(2);
    DestroyImmediate(owner);
    first = signal->Subscribe([&] { signal.reset(); });
    signal->Emit(3);
    EXPECT_THAT(heard, ElementsAre(2));
}

}
}
