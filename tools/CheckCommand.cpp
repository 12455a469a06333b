#include "CheckCommand.h"

#include "CrossError.h"
#include "FileIo.h"
#include "FileNames.h"
#include "RegularFile.h"
#include "PuzzleFile.h"
#include "PuzzleSolver.h"
#include "WindowDefaults.h"

namespace crosstool {

using namespace cross;
namespace fs = std::filesystem;

namespace {

// The clues the game would show for the file: a puzzle or saved game as opened in play, a solution
// file as imported into the editor.
TPuzzleClues CluesOfFile(const fs::path& file) {
    const std::string path = file.string();
    if (FileSuffix(path) == ".jcw") {
        TPuzzleState state = EditorStartupState();
        ReadSolutionImage(state, ReadWholeFile(file, MaxSolutionFileSize), FileDisplayName(path));
        return CluesOfState(state);
    }
    TPuzzleState state = WindowStartupState();
    OpenAsSavedGame(state, ReadPuzzleFileBytes(path), path);
    return CluesOfState(state);
}

const char* VerdictText(TSolveVerdict verdict) {
    switch (verdict) {
    case TSolveVerdict::UniqueByLines: return "единственное решение, решается логически";
    case TSolveVerdict::UniqueBySearch: return "единственное решение, нужен перебор";
    case TSolveVerdict::Several: return "несколько решений";
    case TSolveVerdict::NoSolution: return "нет решения";
    case TSolveVerdict::Cancelled: break;
    }
    return "проверка прервана";
}

} // namespace

int RunCheck(const std::vector<fs::path>& files, std::ostream& out) {
    bool allUnique = true;
    for (const fs::path& file : files) {
        out << file.string() << ": ";
        try {
            const TSolveVerdict verdict = SolvePuzzle(CluesOfFile(file)).Verdict;
            out << VerdictText(verdict) << "\n";
            allUnique = allUnique && (verdict == TSolveVerdict::UniqueByLines || verdict == TSolveVerdict::UniqueBySearch);
        } catch (const CrossError& error) {
            out << "ошибка: " << error.what() << "\n";
            allUnique = false;
        }
        out.flush();
    }
    return allUnique ? 0 : 1;
}

} // namespace crosstool
