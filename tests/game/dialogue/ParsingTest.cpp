/*
 * Feeds short texts to the screenplay, prototype dialogue, SRT and styled subtitle parsers and
 * compares what comes out. Rows flattens parsed dialogue into strings, so that one comparison
 * covers order, speaker and kind of line. Screenplay errors are taken from the log, while a bad
 * cue time is expected to throw.
 */
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/dialogue/ParserUtils.h"
#include "game/dialogue/SrtParser.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

using ParsingTest = EngineTest;

// A line with a command shows the command alone, so a speaker or text on the same line would go
// unseen.
std::vector<std::string> Rows(const std::vector<DialogueLine>& lines) {
    std::vector<std::string> rows;
    for (const DialogueLine& line : lines)
        rows.push_back(line.CommandPresent() ? "@" + line.Command : line.Speaking.Name + ":" + line.Text);
    return rows;
}

TEST_F(ParsingTest, AScreenplayKeepsWhatItCanReadAndReportsTheRest) {
    constexpr std::string_view Text = "Title\nid\nnot reported\n  Nobody's.\nOTTARO  Hello.\n  (waves)\n  Again.\n"
                                      " (Beat)\n@ring\nOLD HERON   Hm.\nOTTARO One space.\nOld Heron  Mixed case.\n\n";
    // The cast goes in with Ottaro alone. The parser adds the speakers it meets, which is why OLD
    // HERON can be looked up in it afterwards.
    DialogueSceneAsset::Cast cast{{"OTTARO", DialogueSpeaker::Ottaro()}};
    const Ref<DialogueSceneAsset> scene = DialogueSceneAsset::ParseScriptFile(Text, cast, false, {}, true);
    EXPECT_THAT(Rows(scene->Lines), ElementsAre("Ottaro:Hello.", "Stage Direction:(waves)", "Ottaro:Again.", "@beat",
                                                "@ring", "OLD HERON:Hm."));
    EXPECT_EQ(cast.at("OLD HERON").TextColor, Color::Green);
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("in id. Encountered an un-identified spoken line. Line:\nLine 3: "),
                            HasSubstr("unsupported format. Line:\nLine 10: "), HasSubstr("Line 11: ")));
    // The same text gives no scene once its id is missing a place, that is, when "id" is in the
    // list passed in.
    EXPECT_FALSE(DialogueSceneAsset::ParseScriptFile(Text, cast, false, std::vector<std::string>{"id"}));
    // The short "Hello." is joined to the sentence after it, while "Oh! " becomes a line of its
    // own and keeps its trailing space.
    EXPECT_THAT(Rows(DialogueSceneAsset::SplitLine("Hello. The kettle has sung since five. Oh! ", {"A"}, true)),
                ElementsAre("A:Hello. The kettle has sung since five.", "A:Oh! "));
}

TEST_F(ParsingTest, PrototypeBlocksAlternateAroundNarrationAndDirections) {
    // One speaker is given, so the second voice gets a made-up name. Narration, directions and the
    // named Heron block do not use up a turn: c is First's, and e still goes to Character 2.
    const Ref<DialogueSceneAsset> scene = DialogueSceneAsset::ParsePrototypeDialogue(
        "a\n\nb\n\n<dusk>\n\n(sighs)\n\nc\n#open\n\n[Heron]\n d\n\ne", std::vector<DialogueSpeaker>{{"First"}});
    EXPECT_THAT(Rows(scene->Lines),
                ElementsAre("First:a", "Character 2:b", "Narrator:<dusk>", "Stage Direction:(sighs)", "First:c",
                            "@#open", "Heron:d", "Character 2:e"));
}

TEST_F(ParsingTest, ACueWithoutTextLeavesTheNextWhole) {
    // The second cue's text begins with a number, which must not be taken for the start of another
    // cue. Its start is 3600 + 60 + 2.5 = 3662.5 seconds.
    const std::vector<SubtitleLine> cues = SrtParser().ParseSrt(
        "1\n00:00:01,500 --> 00:00:03,000\n\n2\n01:01:02,500 --> 01:01:04,000\n12 pears,\n two left\n\n\n3\n0:9,0 --> 0:10,0\nEnd");
    ASSERT_EQ(cues.size(), 3u);
    EXPECT_FLOAT_EQ(cues[0].StartTime, 1.5f);
    EXPECT_FLOAT_EQ(cues[0].EndTime, 3.0f);
    EXPECT_THAT(cues[0].Lines, IsEmpty());
    EXPECT_FLOAT_EQ(cues[1].StartTime, 3662.5f);
    EXPECT_EQ(cues[1].GetLinesAsOne(), "12 pears,\ntwo left");
    EXPECT_EQ(cues[2].GetLinesAsOne(), "End");
    EXPECT_THROW(SrtParser().ParseSrt("1\n00:00:99999,0 --> 0\n"), ContentError);
}

TEST_F(ParsingTest, StyledSubtitlesAreCutIntoFieldsCommandsAndColours) {
    int cursor = 0;
    // The limit of 3 leaves the last comma inside the third field. Two spaces, seven characters
    // and the newline put the cursor at 10, the start of the next line.
    EXPECT_THAT(ParserUtils::ParseLineWithBraces("  a,b,c,d\nnext", cursor, 3), ElementsAre("a", "b", "c,d"));
    EXPECT_EQ(cursor, 10);
    // The backslash inside the parentheses does not split, so the nested command stays whole. The
    // empty first entry is what stands before the leading backslash.
    EXPECT_THAT(ParserUtils::SplitAssCommandsWithBracers(R"(\b1\t(0,\fs9)\i1)"),
                ElementsAre("", "b1", R"(t(0,\fs9))", "i1"));
    // The digit pairs run alpha, blue, green, red, so 33 becomes red 51 / 255 = 0.2. Without the
    // alpha pair the result is black.
    EXPECT_EQ(ParserUtils::ParseColor("&H00FF0033"), (Color{0.2f, 0, 1, 0}));
    EXPECT_EQ(ParserUtils::ParseColor("&HFF0033"), Color::Black);
}

}
}
