#pragma once

#include "engine/assets/Asset.h"
#include "engine/reflect/TypeInfo.h"

// What writers hand over before it is cut into screenplays. The game reads neither.

namespace vessen::inline game {

/// A whole script as one document, with how to import it.
class GoogleDocsScriptSceneAsset final : public Asset {
public:
    static constexpr std::string_view SceneSeparator = "________________", EndOfScript = "=END_OF_SCRIPT=";
    static constexpr std::string_view CommentAnchorPattern = R"(\[.{1,2}\])";

    int ScriptStartsOnPage = 2;
    bool SplitOnPunctuation = false, OutputFormatErrors = false;
    std::vector<std::string> IgnoredSceneNames;
    std::string FullText;

    static void Describe(TypeInfo<GoogleDocsScriptSceneAsset>& type);
};

/// Short remarks, as a table.
class ChipInDbSceneAsset final : public Asset {
public:
    struct Sheets {
        std::vector<std::vector<std::string>> Values;
        std::string Range;

        static void Describe(TypeInfo<Sheets>& type);
    };

    Sheets Table;

    static void Describe(TypeInfo<ChipInDbSceneAsset>& type);
};

}
