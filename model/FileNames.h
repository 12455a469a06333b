#pragma once
// File names as the game takes them apart: the same rules in the window, the browser and the tool.

#include <string>
#include <string_view>

namespace cross {

// The last part of a path ("dir/a.cwg" -> "a.cwg"): the name that messages show.
std::string FileDisplayName(std::string_view path);

// The file name's suffix from its last dot on (".cwg"); a name that is only a suffix (".ccw") has it
// too; none, or a bare trailing dot, gives "". Compared exactly, case-sensitively.
std::string FileSuffix(std::string_view path);

} // namespace cross
