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

// A puzzle's title as the base of a file name to propose: a title comes from a file, so a "/" in it
// (which would lead the name into another folder) becomes "-" and a NUL goes. "" when nothing of a
// name is left: a blank title, ".", "..".
std::string FileNameOfTitle(std::string_view title);

} // namespace cross
