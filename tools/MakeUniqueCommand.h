#pragma once
// japcross-tool make-unique: the cell changes that give a puzzle's picture exactly one solution.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace crosstool {

struct TMakeUniqueCommand {
    std::filesystem::path Source;                // a puzzle of the game (.cwg, .ccw)
    std::optional<std::filesystem::path> Target; // where the changed puzzle goes, if anywhere
};

// The command line after "make-unique": FILE and -o TARGET. The reason when it is wrong, else empty.
std::string ParseMakeUniqueArguments(const std::vector<std::string>& args, TMakeUniqueCommand& command);

// One line on out: the changes (columns and rows counted from 1), or that there is nothing to change;
// with a target, the changed puzzle is written there, as the editor saves it, with its tune.
int RunMakeUnique(const TMakeUniqueCommand& command, std::ostream& out);

} // namespace crosstool
