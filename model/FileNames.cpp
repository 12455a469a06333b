#include "FileNames.h"

#include "PuzzleFile.h"

namespace cross {

std::string FileDisplayName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FileSuffix(std::string_view path) {
    const std::string name = FileDisplayName(path);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot + 1 == name.size())
        return {};
    return name.substr(dot);
}

std::optional<int> FileKindOf(std::string_view path) {
    const std::string suffix = FileSuffix(path);
    for (std::size_t kind = 0; kind < FileKindExtensions.size(); ++kind)
        if (suffix == FileKindExtensions[kind])
            return int(kind);
    return std::nullopt;
}

bool IsColouredFile(std::string_view path) {
    const std::optional<int> kind = FileKindOf(path);
    return kind && (*kind == 1 || *kind == 3);
}

} // namespace cross
