#pragma once
// The one way the game writes a whole file: a temporary file beside the target, renamed over it
// only when every byte was written and flushed. A failed write leaves an existing file whole and no
// temporary behind.

#include <string>

namespace cross {

// A new file gets the usual mode (0666 less the umask), a replaced one keeps its mode. CrossError
// naming path and saying why (full disk, no permission, read-only file system, ...) on failure.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

} // namespace cross
