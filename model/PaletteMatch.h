#pragma once
// A foreign file's colours on the game's palette: each source colour takes the nearest of the eight
// palette colours, and two source colours never share one.

#include "CellCodes.h"
#include "Colours.h"
#include "CrossError.h"
#include "ExchangePuzzle.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cross {

// Two colours of a file nearest to one palette colour: a caller that lets the user choose another
// palette may say how.
class TPaletteClash : public CrossError {
public:
    using CrossError::CrossError;
};

struct TSourceColour {
    std::string Name; // as the file names it, for the messages
    TColor Value = 0;
};

// The colour a file writes in hexadecimal: "#rrggbb", "rrggbb", "#rgb" or "rgb", in either case;
// nothing for any other text.
std::optional<TColor> ParseHexColour(std::string_view text);

// The cell code (4..11) of each source colour, in order: the palette colour nearest to it in RGB.
// palette holds the puzzle's colours of the codes 4..11. More than eight colours throw CrossError,
// two of them nearest to the same palette colour TPaletteClash, with messagePrefix and the colours'
// names.
std::vector<std::uint8_t> MatchPalette(const std::vector<TSourceColour>& colours,
                                       const std::array<TColor, 8>& palette, const std::string& messagePrefix);

// The palette colours 1..8 (cell codes 4..11) of a puzzle's colour table.
std::array<TColor, 8> PaletteOf(const std::array<TColor, 12>& cellColours);

// Which cell codes the runs of puzzle's clues have, by code.
std::array<bool, CellCodeCount> CodesOfClues(const TExchangePuzzle& puzzle);

// A coloured puzzle's file reads back with its colours on the nearest palette colours, so two palette
// codes the puzzle uses with one colour in cellColours would read back as one: CrossError
// "формат FORMAT: ..." (format: ".non", ".xml") naming them. Nothing for a black-and-white puzzle.
void CheckColoursApart(const TExchangePuzzle& puzzle, const std::array<TColor, 12>& cellColours, const std::string& format);

} // namespace cross
