#pragma once
// The XML puzzle format of the public puzzle archives: <puzzleset><puzzle type="grid"
// defaultcolor=... backgroundcolor=...> with <color name char>RGB</color> entries, <clues
// type="columns|rows"> of <line><count color=...>N</count></line>, and <solution type="goal"><image>
// whose rows are written |...| one character a cell. A <puzzleset> may hold several puzzles.
// Black-and-white and coloured; read with pugixml.

#include "Colours.h"
#include "ExchangePuzzle.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cross {

// The largest XML file read: a coloured 500 x 500 board with its longest clues, written one count a
// line, fits in it. A larger one is refused before it is parsed.
inline constexpr std::int64_t MaxXmlFileBytes = std::int64_t(16) << 20;

// Every puzzle of the file, in its order (at least one). A puzzle with one ink colour is
// black-and-white; one with more is coloured, each colour on the nearest of palette (the puzzle's
// colours of the codes 4..11, see MatchPalette). A set's author and copyright hold for its puzzles
// that name none. A document type with its own declarations (entities) is refused unparsed, as is
// anything the format does not allow in any of the puzzles; CrossError names fileName, the line
// and, in a set of several, the puzzle's place and title.
std::vector<TExchangePuzzle> ReadXmlPuzzles(std::string_view text, const std::string& fileName,
                                            const std::array<TColor, 8>& palette);

// The puzzle as an XML document (UTF-8). Black-and-white: white "." and black "X"; coloured: each
// palette code used as the colour "colourN" with the character N and its colour from cellColours.
std::string WriteXmlPuzzle(const TExchangePuzzle& puzzle, const std::array<TColor, 12>& cellColours);

} // namespace cross
