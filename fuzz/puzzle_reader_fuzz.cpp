// The puzzle and saved-game reader on any bytes, in every way the game reads: in the editor and in
// play, as a puzzle and as a saved game (the only mode the reader and clue derivation tell apart),
// ordinary and coloured. A refused file must leave the state
// as it was; an accepted one must derive its clues like the window does, and what the game then
// writes must read back.

#include "ClueDerivation.h"
#include "CrossError.h"
#include "FuzzSupport.h"
#include "InfoLines.h"
#include "PuzzleFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace cross;

struct TReadWay {
    bool Editor;
    TWorkMode Mode;
    bool Coloured;
};

// The whole state as the bytes of a saved game, for comparing before and after.
std::string Snapshot(const TPuzzleState& state) {
    TPuzzleState copy = state;
    copy.Editor = false;
    copy.WorkMode = ModeSaveGame;
    return WritePuzzleImage(copy, std::nullopt) + copy.CurrentFile;
}

// The window's state just before it reads a file in this way.
TPuzzleState Prepared(const TReadWay& way) {
    TPuzzleState state = crossfuzz::StartupState();
    state.Editor = way.Editor;
    state.WorkMode = way.Mode;
    state.Coloured = way.Coloured;
    if (way.Mode == ModeLoadSavedGame) {
        state.ColumnClues.ClearFields(InfoClearMask);
        state.RowClues.ClearFields(InfoClearMask);
    }
    return state;
}

void ReadOneWay(const TPuzzleState& start, const std::string& before, std::string_view image) {
    TPuzzleState state = start;
    TPuzzleReadResult result;
    try {
        result = ReadPuzzleImage(state, image, "fuzz.cwg");
    } catch (const CrossError&) {
        if (Snapshot(state) != before)
            crossfuzz::Finding("a refused file changed the state");
        return;
    }
    try {
        DeriveClues(state);
    } catch (const CrossError&) {
        return; // refused by the window's range check, before the state is swapped in
    }
    // What the game writes from here must be readable again, in the same way.
    const std::string written = WritePuzzleImage(state, result.MusicChunk ? std::optional(result.Music) : std::nullopt);
    TPuzzleState again = start;
    try {
        ReadPuzzleImage(again, written, "again.cwg");
    } catch (const CrossError&) {
        crossfuzz::Finding("a file the game wrote was refused");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr TReadWay ways[] = {
        {true, ModeEditor, false},
        {true, ModeLoadSavedGame, true},
        {false, ModeLoadPuzzle, true},
        {false, ModeLoadSavedGame, false},
    };
    static const std::vector<TPuzzleState> starts = [] {
        std::vector<TPuzzleState> prepared;
        for (const TReadWay& way : ways)
            prepared.push_back(Prepared(way));
        return prepared;
    }();
    static const std::vector<std::string> snapshots = [] {
        std::vector<std::string> taken;
        for (const TPuzzleState& state : starts)
            taken.push_back(Snapshot(state));
        return taken;
    }();
    const std::string_view image(reinterpret_cast<const char*>(data), size);
    for (std::size_t i = 0; i < std::size(ways); ++i)
        ReadOneWay(starts[i], snapshots[i], image);
    return 0;
}
