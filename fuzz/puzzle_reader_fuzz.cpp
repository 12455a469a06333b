// The game's one puzzle and saved-game reader (LoadPuzzleImage, as the window, the browser's new game
// and the tool use it) on any bytes, in every way the game reads: in the editor and in play, as a
// puzzle and as a saved game (the only mode the reader and clue derivation tell apart), ordinary and
// coloured. A refused file must leave the state as it was; what the game writes from an accepted one
// must read back; no board may have a side outside 1..500. On an accepted file a few presses go
// through the game's marking and cell-change path, and undoing them gives the loaded board back.

#include "CellMarking.h"
#include "CrossError.h"
#include "FuzzSupport.h"
#include "GameStart.h"
#include "PuzzleFile.h"
#include "PuzzleLoad.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace cross;

struct TReadWay {
    bool Editor;
    TLoadStart Start;
    const char* Path; // its suffix gives the kind outside the editor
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
    TPuzzleState state = StartupState();
    if (way.Editor)
        SwitchEditor(state);
    return state;
}

// Presses of each button on cells picked by the file's own bytes, then every step undone.
void PressAndUndo(TPuzzleState& state, std::string_view image) {
    const TMainBoard loaded = state.WorkBoard;
    const std::size_t presses = std::min<std::size_t>(image.size(), 6);
    for (std::size_t i = 0; i < presses; ++i) {
        const auto byte = std::uint8_t(image[image.size() - 1 - i]);
        const std::int32_t x = byte % state.BoardWidth();
        const std::int32_t y = (byte / 7) % state.BoardHeight();
        PressCell(state, static_cast<TPressButton>(i % 3), x, y);
    }
    while (!UndoCellStep(state).Cells.empty()) {
    }
    if (!(state.WorkBoard == loaded))
        crossfuzz::Finding("undoing every press did not give the loaded board back");
}

bool SideOk(std::int32_t side) { return side >= 1 && side <= MaxBoardSide; }

void ReadOneWay(const TReadWay& way, const TPuzzleState& start, const std::string& before, std::string_view image) {
    TPuzzleState state = start;
    TPuzzleReadResult result;
    try {
        result = LoadPuzzleImage(state, image, way.Path, way.Start);
    } catch (const CrossError&) {
        if (Snapshot(state) != before)
            crossfuzz::Finding("a refused file changed the state");
        return;
    }
    if (!SideOk(state.BoardWidth()) || !SideOk(state.BoardHeight()))
        crossfuzz::Finding("an accepted file gave a board side outside 1..500");
    // What the game writes from here must be readable again, in the same way.
    const std::string written = WritePuzzleImage(state, result.MusicChunk ? std::optional(result.Music) : std::nullopt);
    TPuzzleState again = start;
    try {
        LoadPuzzleImage(again, written, way.Path, way.Start);
    } catch (const CrossError&) {
        crossfuzz::Finding("a file the game wrote was refused");
    }
    PressAndUndo(state, image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr TReadWay ways[] = {
        {true, TLoadStart::AsIs, "fuzz.cwg"},
        {true, TLoadStart::SavedGame, "fuzz.scc"},
        {false, TLoadStart::NewGame, "fuzz.ccw"},
        {false, TLoadStart::SavedGame, "fuzz.scg"},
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
        ReadOneWay(ways[i], starts[i], snapshots[i], image);
    return 0;
}
