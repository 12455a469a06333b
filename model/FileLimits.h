#pragma once
// The largest a puzzle or saved-game file can honestly be. Anything bigger is not a puzzle file,
// whoever offers it: a reader need not take more, and a download is stopped past it.

#include <cstdint>

namespace cross {

// The largest board side a file may give.
inline constexpr std::int64_t MaxFileBoardSide = 500;
// The longest tune a puzzle may carry.
inline constexpr std::int64_t MaxTuneBytes = 1024 * 1024;
// The longest each of the four texts (name, author, font, description) may be.
inline constexpr std::int64_t MaxTextBytes = 64 * 1024;

// A 500 x 500 puzzle with everything it can hold: both boards, both clue blocks as deep as a line
// of 500 cells can need (250 runs), the four texts, the tune, and the small fixed chunks (sizes,
// colours, times, the two old-style pictures) with room to spare.
constexpr std::int64_t MaxPuzzleFileSize() {
    constexpr std::int64_t chunkHeader = 8;       // tag, size
    constexpr std::int64_t blockHeader = 8;       // width, height of a board or clue block
    constexpr std::int64_t clueCellBytes = 12;
    constexpr std::int64_t cells = MaxFileBoardSide * MaxFileBoardSide;
    constexpr std::int64_t deepest = (MaxFileBoardSide + 1) / 2;
    constexpr std::int64_t board = chunkHeader + blockHeader + cells;
    constexpr std::int64_t clues = chunkHeader + blockHeader + MaxFileBoardSide * deepest * clueCellBytes;
    constexpr std::int64_t texts = 4 * (chunkHeader + MaxTextBytes);
    constexpr std::int64_t tune = chunkHeader + MaxTuneBytes;
    constexpr std::int64_t fixed = 16 * 1024;
    return 2 * board + 2 * clues + texts + tune + fixed;
}

} // namespace cross
