#pragma once
// The kinds of file the game knows, by extension: one table that the readers, the writers, the file
// dialogs, the browser and the tool all read.

#include <array>
#include <optional>
#include <string_view>

namespace cross {

// Exchange: a puzzle in an open format of other programs, imported into the editor and exported
// from it.
enum class TFileRole { Puzzle, SavedGame, Solution, Exchange };
// Where a file dialog for the kind starts: the library's games/ or its SAVE/.
enum class TFileFolder { Games, Saved };

struct TFileKind {
    const char* Extension; // with its dot; compared exactly, case-sensitively
    bool Coloured; // a file of coloured puzzles only (an exchange file tells its kind inside)
    TFileRole Role;
    const char* FilterName; // what the file dialogs call it (UTF-8)
    TFileFolder Folder;
};

// By kind number: the tool reports 0..3 for the puzzles and saved games.
enum TFileKindNumber { KindPuzzle = 0, KindColouredPuzzle, KindSavedGame, KindColouredSavedGame, KindSolution, KindNon, KindXml };

inline constexpr std::array<TFileKind, 7> FileKinds = {{
    {".cwg", false, TFileRole::Puzzle, "Файл японского кроссворда", TFileFolder::Games},
    {".ccw", true, TFileRole::Puzzle, "Цветной японский кроссворд", TFileFolder::Games},
    {".scg", false, TFileRole::SavedGame, "Японский кроссворд. Сохранялка", TFileFolder::Saved},
    {".scc", true, TFileRole::SavedGame, "Японский цветной кроссворд. Сохранялка", TFileFolder::Saved},
    // Imported into the editor through the ordinary puzzle's dialog, so it starts where that does.
    {".jcw", false, TFileRole::Solution, "Файлы решения (импорт)", TFileFolder::Games},
    {".non", false, TFileRole::Exchange, "Кроссворд NON", TFileFolder::Games},
    {".xml", false, TFileRole::Exchange, "Кроссворд XML", TFileFolder::Games},
}};

// The puzzle or saved game of this colouring.
const TFileKind& GameFileKind(TFileRole role, bool coloured);

// The kind of path's suffix (FileSuffix); null for a suffix that no kind has.
const TFileKind* FindFileKind(std::string_view path);

// True when path's suffix is kind's extension.
bool HasFileKind(std::string_view path, const TFileKind& kind);

// The kind number of a puzzle or saved game, 0..3, from the suffix; none for a solution file, an
// exchange file or any other suffix.
std::optional<int> FileKindOf(std::string_view path);

// A coloured puzzle or saved coloured game (".ccw", ".scc").
bool IsColouredFile(std::string_view path);

} // namespace cross
