/*
 * Registers the two script sources and ties their fields to the names by which reflection knows
 * them. Nothing here reads or cuts the texts.
 */
#include "game/dialogue/ScriptSources.h"

namespace vessen::inline game {

VESSEN_REGISTER(GoogleDocsScriptSceneAsset);
VESSEN_REGISTER(ChipInDbSceneAsset);

void GoogleDocsScriptSceneAsset::Describe(TypeInfo<GoogleDocsScriptSceneAsset>& type) {
    using Script = GoogleDocsScriptSceneAsset;
    type.Field("ScriptStartsOnPage", &Script::ScriptStartsOnPage)
        .Field("SplitOnPunctuation", &Script::SplitOnPunctuation)
        .Field("IgnoredSceneNames", &Script::IgnoredSceneNames)
        .Field("OutputFormatErrors", &Script::OutputFormatErrors)
        .Field("FullText", &Script::FullText);
}

void ChipInDbSceneAsset::Sheets::Describe(TypeInfo<Sheets>& type) {
    // These names are lower case, unlike the members, and have to match the data rather than the
    // code.
    type.Field("values", &Sheets::Values).Field("range", &Sheets::Range);
}

void ChipInDbSceneAsset::Describe(TypeInfo<ChipInDbSceneAsset>& type) {
    type.Field("Table", &ChipInDbSceneAsset::Table);
}

}
