#include "ToolCommands.h"

#include "CrossError.h"
#include "ExchangeFormats.h"
#include "FileIo.h"
#include "FileKinds.h"
#include "FileNames.h"
#include "GameSession.h"
#include "GameStart.h"
#include "PaletteMatch.h"
#include "PictureImport.h"
#include "PuzzleFile.h"
#include "PuzzleJson.h"
#include "PuzzleLoad.h"
#include "PuzzleRating.h"
#include "RegularFile.h"

#include <chrono>

namespace crosstool {

using namespace cross;
namespace fs = std::filesystem;

namespace {

// How long the tool lets the solver look for the picture of a file of clues alone.
constexpr std::chrono::seconds ClueSolveTime{60};

// The target format: one of the open formats, or the game's puzzle file (Exchange null).
struct TTargetFormat {
    const TExchangeFormat* Exchange = nullptr;
    std::optional<bool> Coloured; // the game's file: ".cwg" false, ".ccw" true, none: by the puzzle
};

TTargetFormat FormatNamed(const std::string& name) {
    if (name == "cwg")
        return {nullptr, false};
    if (name == "ccw")
        return {nullptr, true};
    if (const TExchangeFormat* format = ExchangeFormatNamed(name))
        return {format, std::nullopt};
    throw CrossError("Неизвестный формат «" + name + "»: бывают cwg, ccw, non и xml");
}

std::string Extension(const TTargetFormat& format, bool coloured) {
    if (format.Exchange)
        return format.Exchange->Kind.Extension;
    return GameFileKind(TFileRole::Puzzle, format.Coloured.value_or(coloured)).Extension;
}

std::string UnknownSourceMessage(const fs::path& source) {
    return "Файл «" + source.string() + "» не файл решения (.jcw), не кроссворд (.cwg, .ccw) и не кроссворд "
           "открытых форматов (.non, .xml)";
}

std::string BaseTitle(const std::string& name) { return name.substr(0, name.find('.')); }

// The words that name puzzle index (from 0) of a file of count puzzles in a message: none for a
// file of one.
std::string PuzzleOfSet(const TExchangePuzzle& puzzle, std::size_t index, std::size_t count) {
    if (count < 2)
        return {};
    return " (кроссворд " + std::to_string(index + 1) + " из " + std::to_string(count) +
           (puzzle.Texts.Title.empty() ? "" : ", «" + puzzle.Texts.Title + "»") + ")";
}

// A puzzle of an open format into the editor of state, as the window imports it, titled title when
// the file gives it none. A line for out when the file gave no single picture; CrossError when it
// gave none at all.
std::string ImportSourcePuzzle(TPuzzleState& state, const TExchangePuzzle& puzzle, const std::string& path,
                               const std::string& title, const std::string& which) {
    TSolveLimits limits;
    limits.Deadline = std::chrono::steady_clock::now() + ClueSolveTime;
    const TImportOutcome outcome = ImportExchangePuzzle(state, puzzle, limits);
    if (state.GameName.empty())
        state.GameName = title;
    if (outcome == TImportOutcome::NoSolution)
        throw CrossError("Файл «" + path + "»" + which + " не преобразован: в нём только подсказки, и у них нет решения");
    if (outcome == TImportOutcome::Undecided)
        throw CrossError("Файл «" + path + "»" + which + " не преобразован: в нём только подсказки, и решить их за " +
                         std::to_string(ClueSolveTime.count()) + " с не удалось");
    return outcome == TImportOutcome::Several ? "в файле только подсказки, и у них несколько решений; записано одно из них"
                                              : "";
}

// Reads a solution file or the game's puzzle file source into the editor of state, as the window
// opens it.
void ReadGameSource(TPuzzleState& state, const fs::path& source) {
    const std::string path = source.string();
    const std::string name = source.filename().string();
    const TFileKind* kind = FindFileKind(path);
    if (kind && kind->Role == TFileRole::Solution) {
        const std::string image = ReadWholeFile(source, MaxSolutionFileSize);
        LoadSolutionImage(state, image, FileDisplayName(path));
        state.GameName = BaseTitle(name);
        return;
    }
    if (kind && (kind->Role == TFileRole::Puzzle || kind->Role == TFileRole::SavedGame)) {
        // As a game chosen in the browser, then its picture into the editor: what the editor saves.
        TPuzzleState game = StartupState();
        LoadPuzzleImage(game, ReadPuzzleFileBytes(path), path, TLoadStart::NewGame);
        SwitchEditor(game);
        state = std::move(game);
        return;
    }
    throw CrossError(UnknownSourceMessage(source));
}

// The name of the index-th (from 0) file written of one source: the first as it is, the next ones
// of a set with "-2", "-3", ... before the extension.
fs::path NumberedTarget(const fs::path& target, std::size_t index) {
    if (index == 0)
        return target;
    fs::path numbered = target.parent_path() / target.stem();
    numbered += "-" + std::to_string(index + 1);
    numbered += target.extension();
    return numbered;
}

} // namespace

int RunInfo(const fs::path& file, std::ostream& out) {
    const std::string path = file.string();
    const TFileBytes image = ReadPuzzleFileBytes(path);
    TPuzzleState state = StartupState();
    TPuzzleFacts facts;
    facts.File = path;
    facts.Extension = FileSuffix(path);
    facts.Kind = FileKindOf(path);
    // As "Открыть текущую игру" opens it in play: the player's marks and crossings from the file.
    const TPuzzleReadResult read = LoadPuzzleImage(state, image, path, TLoadStart::SavedGame);
    facts.TuneLength = read.MusicChunk ? read.Music.size() : 0;
    PrintPuzzleJson(out, DescribePuzzle(state, facts));
    return 0;
}

int RunConvert(const TConvertRequest& request, std::ostream& out) {
    const bool toFolder = fs::is_directory(request.Target);
    TTargetFormat format;
    if (!request.Format.empty()) {
        format = FormatNamed(request.Format);
    } else if (!toFolder) {
        const std::string suffix = FileSuffix(request.Target.string());
        if (suffix.empty() || request.Sources.size() != 1)
            throw CrossError("Нет такой папки «" + request.Target.string() + "»");
        format = FormatNamed(suffix.substr(1));
    }
    if (!toFolder && request.Sources.size() != 1)
        throw CrossError("Нет такой папки «" + request.Target.string() + "»");

    // The editor is the working space, as in the window: each file goes through it in turn.
    TPuzzleState state = EditorStartupState();
    if (request.Palette) {
        TPuzzleState owner = StartupState();
        LoadPuzzleImage(owner, ReadPuzzleFileBytes(request.Palette->string()), request.Palette->string(), TLoadStart::NewGame);
        state.CellColours = owner.CellColours;
    }
    for (const fs::path& source : request.Sources) {
        // Only files of known kinds: anything else could name its own target and be overwritten by it.
        const TFileKind* kind = FindFileKind(source.string());
        if (!kind)
            throw CrossError(UnknownSourceMessage(source));
        // The target's name, once the puzzle's kind is known where the format leaves it open.
        auto targetOf = [&](bool coloured) {
            return toFolder ? request.Target / fs::path(source.filename()).replace_extension(Extension(format, coloured))
                            : request.Target;
        };
        auto skipped = [&](const fs::path& target) {
            if (request.ReplaceExisting || !fs::exists(target))
                return false;
            out << "пропущен " << target.string() << "\n";
            return true;
        };
        // The editor's state for each puzzle of the source in turn; a set of an open format gives
        // several, everything else one.
        auto write = [&](TPuzzleState next, const fs::path& target, const std::string& note) {
            const std::string rated = request.RateDifficulty ? RateDifficultyOf(next) : std::string();
            if (format.Exchange) {
                WriteFileAtomically(target, WriteExchangeText(*format.Exchange, next, FileDisplayName(source.string())));
            } else {
                if (format.Coloured && *format.Coloured != next.Coloured)
                    throw CrossError("Файл «" + source.string() + "» не преобразован: " +
                                     (next.Coloured ? "цветной кроссворд пишется в .ccw, а не в .cwg"
                                                    : "чёрно-белый кроссворд пишется в .cwg, а не в .ccw"));
                WriteFileAtomically(target, WritePuzzleImage(next, std::nullopt));
                next.SetModified(false);
                next.CurrentFile = target.string();
            }
            state = std::move(next);
            out << "записан " << target.string() << "\n";
            if (!note.empty())
                out << "  " << note << "\n";
            if (!rated.empty())
                out << "  " << rated << "\n";
        };
        if (const TExchangeFormat* exchange = FindExchangeFormat(source.string())) {
            std::vector<TExchangePuzzle> puzzles;
            try {
                puzzles = ReadExchangeFile(*exchange, source.string(), PaletteOf(state.CellColours));
            } catch (const TPaletteClash& clash) {
                throw CrossError(std::string(clash.what()) +
                                 " Палитру берёт из другого кроссворда параметр --palette КРОССВОРД.");
            }
            for (std::size_t i = 0; i < puzzles.size(); ++i) {
                const TExchangePuzzle& puzzle = puzzles[i];
                const fs::path target = NumberedTarget(targetOf(puzzle.Coloured), i);
                if (skipped(target))
                    continue;
                const std::string title = BaseTitle(source.filename().string()) + (i == 0 ? "" : "-" + std::to_string(i + 1));
                TPuzzleState next = state;
                const std::string note =
                    ImportSourcePuzzle(next, puzzle, source.string(), title, PuzzleOfSet(puzzle, i, puzzles.size()));
                write(std::move(next), target, note);
            }
            continue;
        }
        // A solution file is always black-and-white: its target is known before it is read.
        const bool kindOpen = !format.Exchange && !format.Coloured && kind->Role != TFileRole::Solution;
        if (!kindOpen && skipped(targetOf(false)))
            continue;
        // A solution file into the game's own file is the conversion the window's batch dialog
        // makes, by the same operation of a game session.
        if (kind->Role == TFileRole::Solution && !format.Exchange && !format.Coloured.value_or(false) && !state.Coloured) {
            const fs::path target = targetOf(false);
            TGameSession session;
            session.State() = state;
            const TChangeRecord converted = session.ConvertSolution(
                source.string(), BaseTitle(source.filename().string()), target.string(), request.RateDifficulty);
            state = std::move(session.State());
            out << "записан " << target.string() << "\n";
            if (!converted.Message.empty())
                out << "  " << converted.Message << "\n";
            continue;
        }
        TPuzzleState next = state;
        ReadGameSource(next, source);
        const fs::path target = targetOf(next.Coloured);
        if (kindOpen && skipped(target))
            continue;
        write(std::move(next), target, {});
    }
    return 0;
}

} // namespace crosstool
