#pragma once
// What a failed system call means, in the user's words.

#include <string>

namespace cross {

// A short Russian text for errno (full disk, no permission, read-only file system, ...); an unknown
// code gives the system's own text and the number.
std::string SystemErrorText(int error);

} // namespace cross
