#pragma once
// How large the game's files can be. Every reader keeps to these bounds, so that no file (nor a link
// to a device, nor a download) can make the game read or allocate more than a real file can hold.

#include <cstdint>

namespace cross {

// The largest board side a file may give.
inline constexpr std::int64_t MaxFileBoardSide = 500;
// The largest tune a puzzle file may carry (1 MiB; a MIDI tune of a few minutes is a few tens of KiB).
inline constexpr std::int64_t MaxTuneBytes = std::int64_t(1) << 20;
// Room for the four texts (name, author, font, description) together.
inline constexpr std::int64_t MaxTextsBytes = std::int64_t(256) << 10;

// The settings file: a few switches and the windows' placement, a few KiB. A larger one is not the
// game's (or is damaged) and is neither read nor written.
inline constexpr std::int64_t MaxSettingsFileSize = std::int64_t(1) << 20;

// A solution file (".jcw"): two size bytes and at most 255 x 255 cells; what lies after the cells is
// not read, so a larger file is not one.
inline constexpr std::int64_t MaxSolutionFileSize = 2 + 255 * 255;

// The largest size a puzzle or saved-game file can have: a 500 x 500 board with all its blocks (two
// boards, two clue blocks of at most 500 x 500 records, the legacy matrices and the small records),
// its texts, and a tune of at most MaxTuneBytes.
constexpr std::int64_t MaxPuzzleFileSize() {
    constexpr std::int64_t header = 8;
    constexpr std::int64_t cells = MaxFileBoardSide * MaxFileBoardSide;
    constexpr std::int64_t boards = 2 * (header + 8 + cells);
    constexpr std::int64_t clues = 2 * (header + 8 + cells * 12);
    constexpr std::int64_t legacy = 2 * (header + 2601);
    constexpr std::int64_t records = (header + 16) + (header + 60) + 3 * (header + 4); // info, colours, 3 numbers
    constexpr std::int64_t texts = 4 * header + MaxTextsBytes;
    constexpr std::int64_t tune = header + MaxTuneBytes;
    return boards + clues + legacy + records + texts + tune;
}

} // namespace cross
