// The solution-file import on any bytes, as the editor and batch conversion run it: a refused file
// leaves the state alone; an accepted one gives a board of the file's size, and the puzzle file
// written from it reads back.

#include "CrossError.h"
#include "FuzzSupport.h"
#include "GameStart.h"
#include "PuzzleFile.h"
#include "PuzzleLoad.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cross;
    static const TPuzzleState start = EditorStartupState();
    const std::string_view image(reinterpret_cast<const char*>(data), size);
    TPuzzleState state = start;
    try {
        LoadSolutionImage(state, image, "fuzz.jcw");
    } catch (const CrossError&) {
        if (WritePuzzleImage(state, std::nullopt) != WritePuzzleImage(start, std::nullopt))
            crossfuzz::Finding("a refused solution file changed the state");
        return 0;
    }
    if (state.BoardWidth() != data[0] || state.BoardHeight() != data[1] ||
        state.WorkBoard.Width() != data[0] || state.WorkBoard.Height() != data[1])
        crossfuzz::Finding("the board does not have the file's size");
    state.GameName = "fuzz";
    TPuzzleState again = start;
    try {
        ReadPuzzleImage(again, WritePuzzleImage(state, std::nullopt), "fuzz.cwg");
    } catch (const CrossError&) {
        crossfuzz::Finding("a converted file was refused");
    }
    if (again.WorkBoard != state.WorkBoard)
        crossfuzz::Finding("a converted file reads back as another picture");
    return 0;
}
