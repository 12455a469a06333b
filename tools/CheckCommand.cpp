#include "CheckCommand.h"

#include "CrossError.h"
#include "ExchangeFormats.h"
#include "FileIo.h"
#include "FileKinds.h"
#include "FileNames.h"
#include "RegularFile.h"
#include "GameStart.h"
#include "OptionParser.h"
#include "PaletteMatch.h"
#include "PuzzleFile.h"
#include "PuzzleLoad.h"
#include "PuzzleRating.h"
#include "PuzzleSolver.h"
#include "Difficulty.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <sstream>
#include <vector>

namespace crosstool {

using namespace cross;
namespace fs = std::filesystem;

namespace {

// A puzzle to check and the name its verdict line gives it.
struct TCheckedPuzzle {
    std::string Name;
    TPuzzleClues Clues;
};

// The clues the game would show for the file: a puzzle or saved game as opened in play, a solution
// file as imported into the editor; each puzzle of an open format as its file gives them (colours on
// the game's palette), those of a set of several named by their place and title.
std::vector<TCheckedPuzzle> PuzzlesOfFile(const fs::path& file) {
    const std::string path = file.string();
    if (const TExchangeFormat* format = FindExchangeFormat(path)) {
        std::vector<TExchangePuzzle> read = ReadExchangeFile(*format, path, PaletteOf(DefaultCellColours()));
        std::vector<TCheckedPuzzle> puzzles;
        for (std::size_t i = 0; i < read.size(); ++i) {
            std::string name = path;
            if (read.size() > 1)
                name += ", кроссворд " + std::to_string(i + 1) +
                        (read[i].Texts.Title.empty() ? "" : " «" + read[i].Texts.Title + "»");
            puzzles.push_back({std::move(name), std::move(read[i].Clues)});
        }
        return puzzles;
    }
    if (HasFileKind(path, FileKinds[KindSolution])) {
        TPuzzleState state = EditorStartupState();
        LoadSolutionImage(state, ReadWholeFile(file, MaxSolutionFileSize), FileDisplayName(path));
        return {{path, CluesOfState(state)}};
    }
    TPuzzleState state = StartupState();
    LoadPuzzleImage(state, ReadPuzzleFileBytes(path), path, TLoadStart::SavedGame);
    return {{path, CluesOfState(state)}};
}

// Seconds as a user writes them: 30, 2.5.
std::string SecondsText(double seconds) {
    std::ostringstream text;
    if (seconds == std::floor(seconds) && seconds < 1e15)
        text << static_cast<long long>(seconds);
    else
        text << seconds;
    return text.str();
}

std::string VerdictText(const TSolveResult& result, const TCheckOptions& options) {
    switch (result.Verdict) {
    case TSolveVerdict::UniqueByLines: return "единственное решение, решается логически";
    case TSolveVerdict::UniqueBySearch: return "единственное решение, нужен перебор";
    case TSolveVerdict::Several: return "несколько решений";
    case TSolveVerdict::NoSolution: return "нет решения";
    case TSolveVerdict::Undecided:
        if (result.Why == TUndecidedReason::Timeout)
            return "не решено за " + SecondsText(options.TimeoutSeconds.value_or(0)) + " с";
        return "не решено: проверке не хватило памяти (" + std::to_string(DefaultSolveMemoryBound >> 20) + " МБ)";
    case TSolveVerdict::Cancelled: break;
    }
    return "проверка прервана";
}

const char* PhaseText(TSolvePhase phase) {
    switch (phase) {
    case TSolvePhase::Lines: return "логика линий";
    case TSolvePhase::Probing: return "пробы клеток";
    case TSolvePhase::Search: return "перебор";
    case TSolvePhase::Sat: return "SAT";
    }
    return "";
}

const char* MethodText(TRatingMethod method) {
    switch (method) {
    case TRatingMethod::Lines: return "логика линий";
    case TRatingMethod::Probing: return "пробы клеток";
    case TRatingMethod::Search: return "перебор";
    }
    return "";
}

// "; трудность Средне (оценка 7: пробы клеток, 7 проб)".
std::string RatingText(const TPuzzleRating& rating) {
    std::string text = std::string("; трудность ") + DifficultyWord(rating.Difficulty) + " (оценка " +
                       std::to_string(rating.Score) + ": " + MethodText(rating.Method);
    if (rating.Method == TRatingMethod::Probing)
        text += ", проб " + std::to_string(rating.Probes);
    else if (rating.Method == TRatingMethod::Search)
        text += ", ветвей " + std::to_string(rating.Branches);
    return text + ")";
}

} // namespace

TCheckRequest ParseCheckArguments(const std::vector<std::string>& args, std::string& error) {
    TCheckRequest request;
    auto takeTimeout = [&](const std::string& text) {
        std::size_t used = 0;
        double seconds = 0;
        try {
            seconds = std::stod(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != text.size() || !(seconds > 0) || seconds > 1e9)
            return "--timeout ждёт положительное число секунд, а не «" + text + "»";
        request.Options.TimeoutSeconds = seconds;
        return std::string();
    };
    // Every other word is a file, even one that starts with a dash.
    std::vector<std::string> files;
    error = ParseOptions(args,
                         {{"--progress", {}, SwitchOn(request.Options.Progress)},
                          {"--timeout", "после --timeout нужно число секунд", takeTimeout}},
                         TOtherDashWords::Operands, files);
    request.Files.assign(files.begin(), files.end());
    if (!error.empty())
        return request;
    if (request.Files.empty())
        error = "не указаны файлы кроссвордов";
    return request;
}

int RunCheck(const std::vector<fs::path>& files, const TCheckOptions& options, std::ostream& out,
             std::ostream& progress) {
    bool failed = false;
    bool undecided = false;
    auto deadlineFromNow = [&] {
        return std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(*options.TimeoutSeconds));
    };
    for (const fs::path& file : files) {
        try {
            // The time a file is given starts before it is read.
            std::optional<std::chrono::steady_clock::time_point> deadline;
            if (options.TimeoutSeconds)
                deadline = deadlineFromNow();
            const std::vector<TCheckedPuzzle> puzzles = PuzzlesOfFile(file);
            for (std::size_t i = 0; i < puzzles.size(); ++i) {
                const TCheckedPuzzle& puzzle = puzzles[i];
                TSolveLimits limits;
                // Each further puzzle of a set has the time of its own check.
                if (options.TimeoutSeconds)
                    limits.Deadline = i == 0 ? *deadline : deadlineFromNow();
                if (options.Progress)
                    limits.Progress = [&](const TSolveProgress& report) {
                        progress << puzzle.Name << ": " << PhaseText(report.Phase) << ", решено " << report.Decided
                                 << " из " << report.Cells << " клеток";
                        if (report.Branches > 0)
                            progress << ", ветвей " << report.Branches;
                        progress << std::endl;
                    };
                const TCheckedRating checked = CheckAndRate(puzzle.Clues, limits);
                const TSolveResult& result = checked.Check;
                out << puzzle.Name << ": " << VerdictText(result, options)
                    << (checked.Rating ? RatingText(*checked.Rating) : std::string()) << "\n";
                if (result.Verdict == TSolveVerdict::Undecided)
                    undecided = true;
                else if (result.Verdict != TSolveVerdict::UniqueByLines && result.Verdict != TSolveVerdict::UniqueBySearch)
                    failed = true;
                out.flush();
            }
        } catch (const CrossError& error) {
            out << file.string() << ": ошибка: " << error.what() << "\n";
            failed = true;
        }
        out.flush();
    }
    if (failed)
        return CheckExitNotUnique;
    return undecided ? CheckExitUndecided : 0;
}

} // namespace crosstool
