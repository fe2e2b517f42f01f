/*
 * Pins the JSON text of stored values and checks how it is read back, with malformed vectors,
 * non-string map keys and written type names among the cases. ExpectForm compares text in both
 * directions, and the two small shapes show how a derived type is stored through a pointer to its
 * base.
 */
#include "core/serialization/JsonConverters.h"
#include "support/EngineTest.h"

namespace vessen {
namespace {

using JsonUtils::FromJson;
using JsonUtils::ToJson;

struct JsonShape {
    // None of the malformed inputs contains a nine, so a field that still holds it was left alone
    // by the reader.
    Vector3 At{9.0f};

    virtual ~JsonShape() = default;
    static void Describe(TypeInfo<JsonShape>& type) { type.Field("At", &JsonShape::At); }
};

struct JsonDisc : JsonShape {
    float Radius = 0.1f;

    static void Describe(TypeInfo<JsonDisc>& type) { type.Extends<JsonShape>().Field("Radius", &JsonDisc::Radius); }
};
// Reading through a pointer to JsonShape has to find this type from the name in "$type".
VESSEN_REGISTER(JsonDisc);

template <class T>
void ExpectForm(const T& value, const std::string& json) {
    EXPECT_EQ(ToJson(value), json);
    // Compares text again rather than values, since two shared pointers would compare by address.
    EXPECT_EQ(ToJson(FromJson<T>(json)), json);
}

TEST(JsonTest, KeepsTheFormsOfStoredFiles) {
    ExpectForm(Vector3(1.0f, 0.1f, -3.0f), "[1.0,0.1,-3.0]");
    // A w of 2 is no unit rotation, so this also shows that neither writing nor reading
    // normalises.
    ExpectForm(QuaternionXyzw(0.0f, 0.0f, 0.0f, 2.0f), "[0.0,0.0,0.0,2.0]");
    ExpectForm(Vector2(1.0f, 2.0f), R"({"x":1.0,"y":2.0})");
    ExpectForm(Color{0.5f, 0.0f, 1.0f, 0.25f}, R"({"r":0.5,"g":0.0,"b":1.0,"a":0.25})");
    ExpectForm(RectOffset{1, 2, 3, 4}, R"({"left":1,"right":2,"top":3,"bottom":4})");
    ExpectForm(Bounds{Vector3(1.0f), Vector3(2.0f)}, R"({"center":[1.0,1.0,1.0],"extents":[2.0,2.0,2.0]})");
    ExpectForm<std::shared_ptr<JsonShape>>(std::make_shared<JsonDisc>(),
                                           R"({"$type":"JsonDisc","At":[9.0,9.0,9.0],"Radius":0.1})");

    Matrix4 moved(1.0f);
    // The first index is the column, so this is row 0 of column 3, written as m03.
    moved[3].x = 7.0f;
    EXPECT_THAT(ToJson(moved), HasSubstr(R"("m03":7.0,"m10":0.0)"));
    EXPECT_EQ(FromJson<Matrix4>(ToJson(moved)), moved);
}

TEST(JsonTest, AMalformedVectorGivesNoValue) {
    // In turn: whole numbers, too few, too many, and an object in place of the array. The unknown
    // member "Gone" in the text must not upset the reading either.
    for (const char* form : {"[1, 2, 3]", "[1.0, 2.0]", "[1.0, 2.0, 3.0, 4.0]", R"({"x": 1.0, "y": 2.0, "z": 3.0})"})
        EXPECT_EQ(FromJson<JsonShape>(fmt::format(R"({{"At": {}, "Gone": 1}})", form)).At, Vector3(9.0f)) << form;
}

TEST(JsonTest, ConvertsMapsAndNamesPlainTypes) {
    using Converter = DictionaryWithANonStringKeyConverter<std::map<int, int>>;
    JsonWriter writer;
    JsonReader reader;
    const std::map<int, int> map{{1, 10}, {2, 20}};
    EXPECT_EQ(Converter::Write(map, writer).ToJson(), "[[1,10],[2,20]]");
    EXPECT_EQ(Converter::Read(Converter::Write(map, writer), reader), map);
    // One entry that is no pair voids the whole map, while a repeated key, as in the next line,
    // throws.
    EXPECT_FALSE(Converter::Read(Value::Parse("[[1,10],5]"), reader));
    EXPECT_THROW(Converter::Read(Value::Parse("[[1,10],[1,20]]"), reader), ContentError);

    EXPECT_EQ(EnumJsonConverter::Write(LoadSceneMode::Additive, writer).ToJson(), "1");
    writer.WritesEveryTypeName = true;
    EXPECT_EQ(PrimitiveJsonConverter::Write(5, writer).ToJson(), R"({"$type":"int","$value":5})");
}

}
}
