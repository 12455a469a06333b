#pragma once
// japcross-tool check: whether each puzzle's clues have exactly one solution.

#include <filesystem>
#include <ostream>
#include <vector>

namespace crosstool {

// One verdict line per file on out, in the order given; a file that cannot be read gets a line with
// the error and the run goes on. 0 when every file has exactly one solution, else 1.
int RunCheck(const std::vector<std::filesystem::path>& files, std::ostream& out);

} // namespace crosstool
