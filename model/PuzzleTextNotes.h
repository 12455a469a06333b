#pragma once
// The game's puzzle file keeps a name, an author and a description. What else a file of an open
// format says about its puzzle (a copyright, the place in a collection, a licence) rides in the last
// lines of the description, one line each, so that a puzzle taken in, saved and sent out again still
// says it: "© ..." (or any line that says it is a copyright), "Каталог: ...", "Лицензия: ...".

#include "PuzzleTexts.h"

#include <string>

namespace cross {

// texts.Description followed by a line for each note it has, in the order copyright, catalogue,
// licence; notes at the end of texts.Description itself count as given, unless texts gives that kind
// of note. The copyright sign is put before a copyright only when the copyright does not say what it
// is already: by the sign anywhere in it, or by starting with "Copyright" or "(c)" in any case.
std::string DescriptionWithNotes(const TPuzzleTexts& texts);

// The texts of a puzzle of the game: the notes at the end of description (as DescriptionWithNotes
// writes them, in any order, each kind once) taken out into their own texts, the copyright as its
// line says it; the rest is the description.
TPuzzleTexts TextsWithNotes(const std::string& title, const std::string& author, const std::string& description);

} // namespace cross
