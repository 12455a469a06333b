#include "OptionParser.h"

#include <algorithm>

namespace crosstool {

std::string ParseOptions(const std::vector<std::string>& args, const std::vector<TOption>& options,
                         TOtherDashWords others, std::vector<std::string>& operands) {
    const bool refuseOthers = others == TOtherDashWords::Refused;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto option = optionsEnd ? options.end()
                                       : std::find_if(options.begin(), options.end(),
                                                      [&](const TOption& o) { return o.Name == arg; });
        if (option != options.end()) {
            std::string value;
            if (!option->MissingValue.empty()) {
                if (++i == args.size())
                    return std::string(option->MissingValue);
                value = args[i];
            }
            if (std::string problem = option->Take(value); !problem.empty())
                return problem;
        } else if (!optionsEnd && refuseOthers && arg == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && refuseOthers && arg.size() > 1 && arg[0] == '-') {
            return "неизвестный параметр «" + arg + "»";
        } else {
            operands.push_back(arg);
        }
    }
    return {};
}

} // namespace crosstool
