#pragma once
// The ".non" text format of nonograms: one keyword a line (catalogue, title, by, copyright, license,
// description, color, width, height, rows, columns, goal, solution), the clue lines after "rows"
// and "columns" as numbers separated by commas, each with an optional colour character ("3a,1b"),
// the picture after "goal" as one character a cell row by row: 0 empty, 1 the plain ink, a colour
// character its colour. "color a #ff0000" gives a character its colour. Texts are quoted and may
// hold HTML character references ("&quot;", "&eacute;", "&#233;"). "description" is this game's
// own keyword (the format lets readers skip keywords they do not know); the older "columns N" and
// "rows N" give the size. Keywords it does not know are skipped.

#include "Colours.h"
#include "ExchangePuzzle.h"
#include "PaletteMatch.h"
#include "PuzzleState.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cross {

// The largest ".non" file read: a 500 x 500 board with its longest clues and picture fits in it.
inline constexpr std::int64_t MaxNonFileBytes = std::int64_t(4) << 20;

// CrossError naming fileName and the line on anything the format does not allow, or on a puzzle
// that CheckExchangePuzzle refuses. A file whose runs have one ink is black-and-white; one with
// more is coloured, each colour on the nearest of palette (the puzzle's colours of the codes 4..11,
// see MatchPalette; the plain ink counts as black), and characters without a "color" line on the
// palette colours left over, in order.
TExchangePuzzle ReadNonPuzzle(std::string_view text, const std::string& fileName,
                              const std::array<TColor, 8>& palette = PaletteOf(DefaultCellColours()));

// The puzzle as a ".non" text (UTF-8): texts, size, clues, and the picture as its goal. A coloured
// puzzle writes each palette code it uses as the character 'a' (code 4) to 'h' (code 11) with its
// colour from cellColours; two used codes of one colour (CheckColoursApart): CrossError.
std::string WriteNonPuzzle(const TExchangePuzzle& puzzle,
                           const std::array<TColor, 12>& cellColours = DefaultCellColours());

} // namespace cross
