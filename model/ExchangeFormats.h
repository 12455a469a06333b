#pragma once
// The open text formats the editor imports and exports and the tool converts, in one table.

#include "Colours.h"
#include "ExchangePuzzle.h"
#include "FileKinds.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cross {

struct TExchangeFormat {
    const TFileKind& Kind;    // its extension and the file dialogs' name
    const char* Name;         // the tool's word for it (-f)
    bool HoldsColour;         // false: black-and-white puzzles only
    std::int64_t MaxFileBytes; // larger files are refused unread
    // The file's puzzles in order (at least one; a set may hold several), their colours on palette
    // (codes 4..11); CrossError naming fileName and the line.
    std::vector<TExchangePuzzle> (*Read)(std::string_view text, const std::string& fileName,
                                         const std::array<TColor, 8>& palette);
    // The file's text; the puzzle's palette colours from cellColours. CrossError when it cannot hold it.
    std::string (*Write)(const TExchangePuzzle& puzzle, const std::array<TColor, 12>& cellColours);
};

const std::array<TExchangeFormat, 2>& ExchangeFormats();

// The format of path's suffix (exactly, as FileKinds compares), or null.
const TExchangeFormat* FindExchangeFormat(std::string_view path);
// The format the tool calls name ("non", "xml"), or null.
const TExchangeFormat* ExchangeFormatNamed(std::string_view name);

// The puzzles of the file at path read in format (a regular file of at most its MaxFileBytes).
std::vector<TExchangePuzzle> ReadExchangeFile(const TExchangeFormat& format, const std::string& path,
                                 const std::array<TColor, 8>& palette);

// The text of the puzzle the state shows (ExchangePuzzleOf) in format. A puzzle the format cannot
// hold: CrossError "Файл «fileName»: ..." (fileName: the file the puzzle comes from or goes to).
std::string WriteExchangeText(const TExchangeFormat& format, const TPuzzleState& state, const std::string& fileName);

} // namespace cross
