#pragma once
// japcross-tool generate: a random puzzle with exactly one solution, into a puzzle file.

#include "PuzzleGenerator.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace crosstool {

struct TGenerateCommand {
    cross::TGenerateRequest Request;
    bool SeedGiven = false; // without --seed one is drawn, and the line written names it
    std::filesystem::path Target;
};

// The command line after "generate": --size WxH, --colours N, --difficulty WORD, --seed N, -o FILE.
// The reason when it is wrong (an unknown option, a value out of range, a target whose extension is
// not the one the kind is written in), else empty.
std::string ParseGenerateArguments(const std::vector<std::string>& args, TGenerateCommand& command);

// Writes the puzzle (replacing an older file whole, or leaving it as it was when the write fails)
// and one line on out: the file, the difficulty with its score, the seed.
int RunGenerate(TGenerateCommand command, std::ostream& out);

} // namespace crosstool
