#include "ToolCommands.h"

#include "CrossError.h"
#include "ExchangeFormats.h"
#include "FileIo.h"
#include "FileKinds.h"
#include "FileNames.h"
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

// Reads source into the editor of state, as the window imports it. A line for out when the file
// gave no single picture; CrossError when it gave none at all.
std::string ReadSource(TPuzzleState& state, const fs::path& source) {
    const std::string path = source.string();
    const std::string name = source.filename().string();
    const TFileKind* kind = FindFileKind(path);
    if (kind && kind->Role == TFileRole::Solution) {
        const std::string image = ReadWholeFile(source, MaxSolutionFileSize);
        LoadSolutionImage(state, image, FileDisplayName(path));
        state.GameName = BaseTitle(name);
        return {};
    }
    if (const TExchangeFormat* format = FindExchangeFormat(path)) {
        const TExchangePuzzle puzzle = ReadExchangeFile(*format, path, PaletteOf(state.CellColours));
        TSolveLimits limits;
        limits.Deadline = std::chrono::steady_clock::now() + ClueSolveTime;
        const TImportOutcome outcome = ImportExchangePuzzle(state, puzzle, limits);
        if (state.GameName.empty())
            state.GameName = BaseTitle(name);
        if (outcome == TImportOutcome::NoSolution)
            throw CrossError("Файл «" + path + "» не преобразован: в нём только подсказки, и у них нет решения");
        if (outcome == TImportOutcome::Undecided)
            throw CrossError("Файл «" + path + "» не преобразован: в нём только подсказки, и решить их за " +
                             std::to_string(ClueSolveTime.count()) + " с не удалось");
        return outcome == TImportOutcome::Several ? "в файле только подсказки, и у них несколько решений; записано одно из них"
                                                  : "";
    }
    if (kind && (kind->Role == TFileRole::Puzzle || kind->Role == TFileRole::SavedGame)) {
        // As a game chosen in the browser, then its picture into the editor: what the editor saves.
        TPuzzleState game = StartupState();
        LoadPuzzleImage(game, ReadPuzzleFileBytes(path), path, TLoadStart::NewGame);
        SwitchEditor(game);
        state = std::move(game);
        return {};
    }
    throw CrossError(UnknownSourceMessage(source));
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
        // A solution file is always black-and-white: its target is known before it is read.
        const bool kindOpen = !format.Exchange && !format.Coloured && kind->Role != TFileRole::Solution;
        if (!kindOpen && skipped(targetOf(false)))
            continue;
        TPuzzleState next = state;
        const std::string note = ReadSource(next, source);
        const fs::path target = targetOf(next.Coloured);
        if (kindOpen && skipped(target))
            continue;
        std::string rated;
        if (request.RateDifficulty) {
            TSolveLimits limits;
            limits.Deadline = std::chrono::steady_clock::now() + ClueSolveTime;
            const TCheckedRating checked = CheckAndRate(CluesOfState(next), limits);
            if (checked.Rating) {
                next.Difficulty = checked.Rating->Difficulty;
                rated = std::string("трудность по решателю: ") + DifficultyWord(next.Difficulty) + " (оценка " +
                        std::to_string(checked.Rating->Score) + ")";
            } else {
                rated = std::string("трудность не оценена (нет единственного решения), оставлена ") +
                        DifficultyWord(next.Difficulty);
            }
        }
        if (format.Exchange) {
            WriteFileAtomically(target, WriteExchangeText(*format.Exchange, next));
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
    }
    return 0;
}

} // namespace crosstool
