#include "GenerateCommand.h"

#include "Difficulty.h"
#include "FileIo.h"
#include "FileKinds.h"
#include "FileNames.h"
#include "OptionParser.h"
#include "PuzzleFile.h"

#include <charconv>
#include <random>

namespace crosstool {

using namespace cross;
namespace fs = std::filesystem;

namespace {

template <typename T>
bool ParseWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

} // namespace

std::string ParseGenerateArguments(const std::vector<std::string>& args, TGenerateCommand& command) {
    bool haveTarget = false;
    auto size = [&](const std::string& value) {
        const std::size_t x = value.find_first_of("xX");
        std::int32_t width = 0, height = 0;
        if (x == std::string::npos || !ParseWhole(value.substr(0, x), width) || !ParseWhole(value.substr(x + 1), height))
            return "--size ждёт размер вида 30x20, а не «" + value + "»";
        command.Request.Width = width;
        command.Request.Height = height;
        return std::string();
    };
    auto colours = [&](const std::string& value) {
        return ParseWhole(value, command.Request.Colours) ? std::string()
                                                          : "--colours ждёт число цветов, а не «" + value + "»";
    };
    auto difficulty = [&](const std::string& value) {
        for (int d = 0; d < DifficultyCount; ++d)
            if (value == DifficultyWords[std::size_t(d)]) {
                command.Request.Difficulty = d;
                return std::string();
            }
        return "--difficulty ждёт Легко, Средне, Сложно или Невыполнимо, а не «" + value + "»";
    };
    auto seed = [&](const std::string& value) {
        if (!ParseWhole(value, command.Request.Seed))
            return "--seed ждёт целое число от 0 до 18446744073709551615, а не «" + value + "»";
        command.SeedGiven = true;
        return std::string();
    };
    auto target = [&](const std::string& value) {
        command.Target = value;
        haveTarget = true;
        return std::string();
    };
    std::vector<std::string> operands;
    const std::string problem = ParseOptions(args,
                                             {{"--size", "после --size нужно значение", size},
                                              {"--colours", "после --colours нужно значение", colours},
                                              {"--difficulty", "после --difficulty нужно значение", difficulty},
                                              {"--seed", "после --seed нужно значение", seed},
                                              {"-o", "после -o нужно значение", target}},
                                             TOtherDashWords::Refused, operands);
    if (!problem.empty())
        return problem;
    if (!operands.empty())
        return "неизвестный параметр «" + operands.front() + "»";
    if (!haveTarget)
        return "не указан файл кроссворда (-o FILE)";
    if (std::string problem = GenerateRequestProblem(command.Request); !problem.empty())
        return problem;
    const TFileKind& kind = GameFileKind(TFileRole::Puzzle, command.Request.Colours > 1);
    if (FileSuffix(command.Target.string()) != kind.Extension)
        return std::string(command.Request.Colours > 1 ? "цветной" : "чёрно-белый") + " кроссворд пишется в файл " +
               kind.Extension + ", а не «" + command.Target.string() + "»";
    return {};
}

int RunGenerate(TGenerateCommand command, std::ostream& out) {
    if (!command.SeedGiven)
        command.Request.Seed = (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    const TGeneratedPuzzle puzzle = GeneratePuzzle(command.Request);
    const TPuzzleState state = GeneratedPuzzleState(command.Request, puzzle);
    WriteFileAtomically(command.Target, WritePuzzleImage(state, std::nullopt));
    out << "записан " << command.Target.string() << ": " << DifficultyWord(puzzle.Rating.Difficulty) << " (оценка "
        << puzzle.Rating.Score << "), зерно " << command.Request.Seed << "\n";
    return 0;
}

} // namespace crosstool
