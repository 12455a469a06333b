#pragma once
// The one exception type of the game. Its message is meant for the user (UTF-8).

#include <stdexcept>
#include <string>

namespace cross {

class CrossError : public std::runtime_error {
public:
    explicit CrossError(const std::string& message) : std::runtime_error(message) {}
};

// Message of every out-of-range access to a board or a clue grid.
inline constexpr const char* kRangeErrorMessage = "Выход за границы диапазона";

[[noreturn]] void ThrowRangeError();

} // namespace cross
