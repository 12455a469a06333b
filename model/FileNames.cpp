#include "FileNames.h"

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

std::string FileNameOfTitle(std::string_view title) {
    std::string name;
    name.reserve(title.size());
    for (const char c : title)
        if (c != '\0')
            name += c == '/' ? '-' : c;
    if (name == "." || name == ".." || name.find_first_not_of(" \t\n\r\v\f") == std::string::npos)
        return {};
    return name;
}

} // namespace cross
