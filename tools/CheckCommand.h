#pragma once
// japcross-tool check: whether each puzzle's clues have exactly one solution.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace crosstool {

struct TCheckOptions {
    std::optional<double> TimeoutSeconds; // each file's check ends undecided after this long
    bool Progress = false;                // phase and progress on the progress stream
};

struct TCheckRequest {
    TCheckOptions Options;
    std::vector<std::filesystem::path> Files;
};

// The command line after "check": --timeout SECONDS, --progress and the files, in any order. error
// gets the reason when the line is wrong (no files, a timeout that is not a positive number).
TCheckRequest ParseCheckArguments(const std::vector<std::string>& args, std::string& error);

// Exit codes besides 0 (every file has exactly one solution).
inline constexpr int CheckExitNotUnique = 1; // a file has none or several, or could not be read
inline constexpr int CheckExitUndecided = 3; // otherwise: some file's check ran out of time or memory

// One verdict line per file on out, in the order given; a file that cannot be read gets a line with
// the error and the run goes on. With options.Progress, progress lines go to progress, at most a few
// a second.
int RunCheck(const std::vector<std::filesystem::path>& files, const TCheckOptions& options, std::ostream& out,
             std::ostream& progress);

} // namespace crosstool
