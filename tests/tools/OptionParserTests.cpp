// The option loop the tool's commands share, on the lines where its rules decide.

#include "OptionParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace crosstool;

namespace {

struct TParsed {
    std::string Problem;
    bool Switch = false;
    std::string Value;
    std::vector<std::string> Operands;
};

TParsed Parse(const std::vector<std::string>& args, TOtherDashWords others) {
    TParsed parsed;
    parsed.Problem = ParseOptions(args,
                                  {{"--switch", {}, SwitchOn(parsed.Switch)},
                                   {"-v", "после -v нужно значение",
                                    [&](const std::string& value) {
                                        if (value == "bad")
                                            return std::string("плохое значение");
                                        parsed.Value = value;
                                        return std::string();
                                    }}},
                                  others, parsed.Operands);
    return parsed;
}

} // namespace

TEST(OptionParser, TakesOptionsValuesAndOperandsByItsRules) {
    using V = std::vector<std::string>;
    struct Case {
        V Args;
        TOtherDashWords Others;
        std::string Problem;
        bool Switch;
        std::string Value;
        V Operands;
    };
    const auto refused = TOtherDashWords::Refused;
    const auto operands = TOtherDashWords::Operands;
    const std::vector<Case> cases = {
        {{"a", "--switch", "-v", "x", "b"}, refused, "", true, "x", {"a", "b"}},
        // The word after an option that takes a value is its value, whatever it looks like.
        {{"-v", "--", "a"}, refused, "", false, "--", {"a"}},
        {{"-v", "--switch"}, refused, "", false, "--switch", {}},
        {{"-v", "x", "-v", "y"}, refused, "", false, "y", {}},
        {{"a", "-v"}, refused, "после -v нужно значение", false, "", {"a"}},
        // "--" ends the options; a lone "-" is an operand.
        {{"--", "--switch", "-x", "-"}, refused, "", false, "", {"--switch", "-x", "-"}},
        {{"-", "a"}, refused, "", false, "", {"-", "a"}},
        {{"a", "-x", "b"}, refused, "неизвестный параметр «-x»", false, "", {"a"}},
        {{"--switchy"}, refused, "неизвестный параметр «--switchy»", false, "", {}},
        // The first problem ends the line, also one that an option's action finds.
        {{"-v", "bad", "-x"}, refused, "плохое значение", false, "", {}},
        // Where dash words are operands, "--" is one too, and options still count after it.
        {{"--", "-x", "--switch"}, operands, "", true, "", {"--", "-x"}},
        {{"-v"}, operands, "после -v нужно значение", false, "", {}},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.Args)
            line += " " + arg;
        SCOPED_TRACE(line);
        const TParsed parsed = Parse(c.Args, c.Others);
        EXPECT_EQ(parsed.Problem, c.Problem);
        EXPECT_EQ(parsed.Switch, c.Switch);
        EXPECT_EQ(parsed.Value, c.Value);
        EXPECT_EQ(parsed.Operands, c.Operands);
    }
}
