#pragma once
// The starter library: readable text sources of puzzles (library/*.txt, described in
// library/README.md) built into the puzzle files the game's editor would save.

#include "Colours.h"
#include "PuzzleState.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace crosstool {

// One puzzle as its source describes it. Texts are UTF-8.
struct TLibrarySource {
    std::string Name;
    std::string Author;
    std::string Description;
    bool Coloured = false;
    std::int32_t Difficulty = 0; // as the source states it; always the one of the area table
    std::array<std::optional<cross::TColor>, 8> Palette; // palette colours 1..8 the source gives
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint8_t> Cells; // cell codes, row by row: 0, 1 (ordinary), 4..11 (coloured)
};

// Parses one source. CrossError naming fileName and the line when anything is wrong in it: an
// unknown or repeated key, a missing name, author or description, rows of unequal length, a cell
// character the kind does not allow, a palette colour used but not given, a difficulty that is not
// the one of the board's area, a text that Windows-1251 cannot hold.
TLibrarySource ParseLibrarySource(std::string_view text, const std::string& fileName);

// The window's state after start-up, switched into the editor, holding the source's picture in
// WorkBoard with its name, author, description, difficulty and palette, the clues derived.
cross::TPuzzleState LibraryPuzzleState(const TLibrarySource& source);

// The file the puzzle is built into: its name and the kind's extension.
std::string LibraryFileName(const TLibrarySource& source);

struct TLibraryRequest {
    std::filesystem::path TargetFolder;          // made when missing
    std::optional<std::filesystem::path> Manifest; // receives the built file names, one a line
    std::vector<std::filesystem::path> Sources;
};

// The command line after "library": -o DIR [--manifest FILE] SOURCE... An empty result means
// success; otherwise the text says what is wrong.
std::string ParseLibraryArguments(const std::vector<std::string>& args, TLibraryRequest& request);

// Parses every source first (two puzzles of one name are refused), then writes each file into the
// target folder, replacing a file of the same name. One line per file on out.
int RunLibrary(const TLibraryRequest& request, std::ostream& out);

} // namespace crosstool
