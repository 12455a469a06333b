#include "KeptGame.h"

#include "AtomicFile.h"
#include "CellCodes.h"
#include "ClueDerivation.h"
#include "CrossError.h"
#include "FileKinds.h"
#include "RegularFile.h"
#include "SystemErrorText.h"

#include <filesystem>
#include <system_error>

namespace cross {

namespace {

namespace fs = std::filesystem;

const char* const GameStem = "game";
const char* const SourceName = "source.txt";
// A path, not a text: more than this is no path the game wrote.
constexpr std::int64_t MaxSourceBytes = 64 * 1024;

std::string GamePath(const std::string& dir, bool coloured) {
    return (fs::path(dir) / (std::string(GameStem) + GameFileKind(TFileRole::SavedGame, coloured).Extension)).string();
}

std::string SourcePath(const std::string& dir) { return (fs::path(dir) / SourceName).string(); }

void RemoveFile(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

} // namespace

bool IsGameInProgress(const TPuzzleState& state) {
    if (state.Editor)
        return false;
    // A window closed before its start-up has boards of no game yet.
    for (const TMainBoard* board : {&state.WorkBoard, &state.PictureBoard})
        if (board->Width() != state.BoardWidth() || board->Height() != state.BoardHeight())
            return false;
    // Marks on a board with no picture (the empty board left by a cancelled start) are no game:
    // keeping them would put a blank in place of the game kept before.
    bool anyPicture = false;
    for (std::int32_t y = 0; y < state.BoardHeight() && !anyPicture; ++y)
        for (std::int32_t x = 0; x < state.BoardWidth() && !anyPicture; ++x)
            anyPicture = state.PictureBoard.GetCell(x, y) != CellUnmarked;
    return anyPicture && !BoardMatchesPicture(state);
}

std::optional<TKeptGame> FindKeptGame(const std::string& dir) {
    for (const bool coloured : {false, true}) {
        const std::string file = GamePath(dir, coloured);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(file, error)))
            continue;
        TKeptGame kept{file, {}};
        // The game matters more than the name of its file: without it the game goes on as one
        // that has no file.
        try {
            if (IsRegularFile(SourcePath(dir)))
                kept.Source = ReadRegularFile(SourcePath(dir), MaxSourceBytes);
        } catch (const CrossError&) {
        }
        return kept;
    }
    return std::nullopt;
}

void KeepGame(TGameSession& session, const std::string& dir) {
    TPuzzleState& state = session.State();
    std::error_code error;
    fs::create_directories(dir, error);
    if (error)
        throw CrossError("Не удалось создать папку «" + dir + "» для начатой игры: " + SystemErrorText(error.value()));
    const std::string file = GamePath(dir, state.Coloured);
    // Written as "Сохранить текущую игру" writes it: the picture beside the player's board.
    session.WriteSavedGameTo(file);
    // Only one game is kept: one of the other kind goes once this one is written whole.
    RemoveFile(GamePath(dir, !state.Coloured));
    WriteFileAtomically(SourcePath(dir), state.CurrentFile);
}

void DropKeptGame(const std::string& dir) {
    for (const bool coloured : {false, true})
        RemoveFile(GamePath(dir, coloured));
    RemoveFile(SourcePath(dir));
    std::error_code ignored;
    fs::remove(dir, ignored); // only when empty
}

TGameSession::TStagedOpen StageKeptGame(TGameSession& session, const TKeptGame& kept) {
    return session.StageOpen(kept.File, TLoadStart::SavedGame);
}

std::string KeptGameName(const TGameSession::TStagedOpen& staged, const TKeptGame& kept) {
    if (!staged.Load.State.GameName.empty())
        return staged.Load.State.GameName;
    if (!kept.Source.empty())
        return fs::path(kept.Source).stem().string();
    return "без названия";
}

TChangeRecord KeptGameResumed(TGameSession& session, const TKeptGame& kept) {
    session.State().CurrentFile = kept.Source;
    return session.StartClock(false);
}

} // namespace cross
