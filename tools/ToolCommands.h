#pragma once
// The tool's commands. Each returns the exit code; results go to out, errors (as exceptions) to the
// caller, which prints them.

#include <filesystem>
#include <ostream>
#include <vector>

namespace crosstool {

// Prints the decoded content of a puzzle or saved-game file as JSON.
int RunInfo(const std::filesystem::path& file, std::ostream& out);

struct TConvertRequest {
    std::filesystem::path TargetFolder;
    bool ReplaceExisting = false;
    std::vector<std::filesystem::path> Sources; // solution files, ".jcw"
};

// Turns each solution file into DIR/<name with ".cwg">, titled with the part of its name before the
// first "."; an existing target is skipped unless ReplaceExisting. One line per file on out. The run
// ends at the first file that fails.
int RunConvert(const TConvertRequest& request, std::ostream& out);

} // namespace crosstool
