#pragma once
// The one option loop of japcross-tool's commands: each command names its options, what each does
// with its value, and how the words that name no option are taken.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace crosstool {

// Takes an option's value (empty for a switch) and returns what is wrong with it, or "".
using TOptionAction = std::function<std::string(const std::string& value)>;

struct TOption {
    std::string_view Name; // "-o", "--replace"
    // The message when the value is missing at the end of the line; empty for a switch. The word
    // after an option that takes a value is its value, whatever it looks like.
    std::string_view MissingValue;
    TOptionAction Take;
};

// How a word that names no option and starts with a dash is taken.
enum class TOtherDashWords {
    // "неизвестный параметр «-x»"; "--" ends the options and every word after it is an operand. A
    // lone "-" is an operand.
    Refused,
    // As an operand, "--" too.
    Operands,
};

// Goes through args once, in order: options are taken as they come (a later one over an earlier
// one), the other words go to operands. Returns the first problem met, or "" when the line is good.
std::string ParseOptions(const std::vector<std::string>& args, const std::vector<TOption>& options,
                         TOtherDashWords others, std::vector<std::string>& operands);

// An action that stores the value and finds nothing wrong with it.
template <typename Target>
TOptionAction StoreIn(Target& target) {
    return [&target](const std::string& value) {
        target = value;
        return std::string();
    };
}

// An action that switches flag on.
inline TOptionAction SwitchOn(bool& flag) {
    return [&flag](const std::string&) {
        flag = true;
        return std::string();
    };
}

} // namespace crosstool
