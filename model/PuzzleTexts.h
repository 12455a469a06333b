#pragma once
// The texts a puzzle carries besides its clues, as the open exchange formats hold them.

#include <string>

namespace cross {

// The texts a foreign file may carry (UTF-8); empty when it has none.
struct TPuzzleTexts {
    std::string Title;
    std::string Author;
    std::string Copyright;
    std::string Description;
    std::string Catalogue; // where in a collection the puzzle comes from
    std::string License;   // under what terms it may be passed on
};

} // namespace cross
