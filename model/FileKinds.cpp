#include "FileKinds.h"

#include "FileNames.h"

#include <string>

namespace cross {

const TFileKind& GameFileKind(TFileRole role, bool coloured) {
    const bool saved = role == TFileRole::SavedGame;
    return FileKinds[saved ? (coloured ? KindColouredSavedGame : KindSavedGame) : (coloured ? KindColouredPuzzle : KindPuzzle)];
}

const TFileKind* FindFileKind(std::string_view path) {
    const std::string suffix = FileSuffix(path);
    for (const TFileKind& kind : FileKinds)
        if (suffix == kind.Extension)
            return &kind;
    return nullptr;
}

bool HasFileKind(std::string_view path, const TFileKind& kind) { return FindFileKind(path) == &kind; }

std::optional<int> FileKindOf(std::string_view path) {
    const TFileKind* kind = FindFileKind(path);
    if (!kind || (kind->Role != TFileRole::Puzzle && kind->Role != TFileRole::SavedGame))
        return std::nullopt;
    return int(kind - FileKinds.data());
}

bool IsColouredFile(std::string_view path) {
    const TFileKind* kind = FindFileKind(path);
    return kind && kind->Coloured;
}

} // namespace cross
