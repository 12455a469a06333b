// The game's one puzzle and saved-game reader (LoadPuzzleImage, as the window, the browser's new game
// and the tool use it) on any bytes, in every way the game reads: in the editor and in play, as a
// puzzle and as a saved game (the only mode the reader and clue derivation tell apart), ordinary and
// coloured. A refused file must leave the state as it was; what the game writes from an accepted one
// must read back; no board may have a side outside 1..500.

#include "CrossError.h"
#include "FuzzSupport.h"
#include "PuzzleFile.h"
#include "PuzzleLoad.h"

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
    TPuzzleState state = crossfuzz::StartupState();
    state.Editor = way.Editor;
    state.WorkMode = way.Mode;
    return state;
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr TReadWay ways[] = {
        {true, ModeEditor, TLoadStart::AsIs, "fuzz.cwg"},
        {true, ModeLoadSavedGame, TLoadStart::SavedGame, "fuzz.scc"},
        {false, ModeLoadPuzzle, TLoadStart::NewGame, "fuzz.ccw"},
        {false, ModeLoadSavedGame, TLoadStart::SavedGame, "fuzz.scg"},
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
