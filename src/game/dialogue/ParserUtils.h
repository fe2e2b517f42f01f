#pragma once

#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace vessen::inline game {

/// Steps for reading subtitle files. Each moves the cursor, never beyond the end of the text.
namespace ParserUtils {

bool EqualsAtPosition(std::string_view text, int position, std::string_view test);

void SkipNewLineSymbols(std::string_view text, int& cursor);
void SkipNewLineSymbolsOnce(std::string_view text, int& cursor);
/// To the start of the next line that is not empty.
void SkipTillNewLine(std::string_view text, int& cursor);
void SkipTillNumber(std::string_view text, int& cursor);
void SkipTillChar(std::string_view text, int& cursor, char wanted);

/// The rest of the line without its leading spaces.
std::string ParseLine(std::string_view text, int& cursor);
/// The next paragraph after this line.
std::vector<std::string> ParseLines(std::string_view text, int& cursor);
/// The line from its next digit on. Throws unless that is one number.
int ReadNextInt(std::string_view text, int& cursor);
/// Seconds, from "01:02:03,500"; the multiplier is the worth of the last number.
float ParseTimeValue(std::string_view text, int& cursor, float millisecondsMultiplier);
std::string ParseLineTillChar(std::string_view text, int& cursor, char end, bool& lineEndReached);
/// The rest of the line, cut at commas; the last field keeps any that remain.
std::vector<std::string> ParseLineWithBraces(std::string_view text, int& cursor, int numberOfParams);

std::string ReadUntilNumber(std::string_view text);
/// From a text that ends in AABBGGRR. Anything else is logged and gives black.
Color ParseColor(std::string_view text);
float ParseColorLastChanel(std::string_view text);
/// Cuts at the backslashes outside parentheses.
std::vector<std::string> SplitAssCommandsWithBracers(std::string_view text);

/// Empty pieces are kept.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string_view TrimStart(std::string_view text);

}

}
