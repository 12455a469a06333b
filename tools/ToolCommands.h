#pragma once
// The tool's commands. Each returns the exit code; results go to out, errors (as exceptions) to the
// caller, which prints them.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace crosstool {

// Prints the decoded content of a puzzle or saved-game file as JSON.
int RunInfo(const std::filesystem::path& file, std::ostream& out);

struct TConvertRequest {
    // A folder (each target named after its source) or, for one source, the target file itself.
    std::filesystem::path Target;
    bool ReplaceExisting = false;
    // "cwg", "ccw", "non" or "xml"; empty: by the target file's extension, or for a folder the game's
    // puzzle file (".cwg" or ".ccw" by the puzzle's kind).
    std::string Format;
    // A puzzle file whose palette the conversion uses: the colours of a coloured file of an open
    // format go on the nearest of its colours, and the converted files carry them. None: the game's.
    std::optional<std::filesystem::path> Palette;
    // The difficulty from the solver's rating in place of the one the source gives (or, for a
    // solution file, the rule of its area); a puzzle without exactly one solution keeps that one.
    bool RateDifficulty = false;
    // Solution files (".jcw"), the game's puzzle files, and the open formats (".non", ".xml").
    std::vector<std::filesystem::path> Sources;
};

// Converts each source into the target format: into DIR/<name with the format's extension>, or into
// the one target file. A solution file is titled with the part of its name before the first ".", so
// is a file of an open format that has no title; an existing target is skipped unless
// ReplaceExisting. A file of clues alone is solved; when they have no single solution its line says
// so, and without any solution it is not converted. One line per file on out. The run ends at the
// first file that fails.
int RunConvert(const TConvertRequest& request, std::ostream& out);

} // namespace crosstool
