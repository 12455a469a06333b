#include "MakeUniqueCommand.h"

#include "ClueDerivation.h"
#include "CrossError.h"
#include "FileIo.h"
#include "FileKinds.h"
#include "FileNames.h"
#include "GameStart.h"
#include "MakeUnique.h"
#include "OptionParser.h"
#include "PuzzleFile.h"
#include "PuzzleLoad.h"
#include "RegularFile.h"

namespace crosstool {

using namespace cross;
namespace fs = std::filesystem;

std::string ParseMakeUniqueArguments(const std::vector<std::string>& args, TMakeUniqueCommand& command) {
    std::vector<std::string> sources;
    const std::string problem = ParseOptions(args, {{"-o", "после -o нужен файл кроссворда", StoreIn(command.Target)}},
                                             TOtherDashWords::Refused, sources);
    if (!problem.empty())
        return problem;
    if (sources.size() > 1)
        return "make-unique ждёт ровно один файл";
    const bool haveSource = !sources.empty();
    if (haveSource)
        command.Source = sources.front();
    if (!haveSource)
        return "не указан файл кроссворда";
    const TFileKind* kind = FindFileKind(command.Source.string());
    if (!kind || kind->Role != TFileRole::Puzzle)
        return "make-unique работает с кроссвордами .cwg и .ccw, а не «" + command.Source.string() + "»";
    if (command.Target && FileSuffix(command.Target->string()) != kind->Extension)
        return "изменённый кроссворд пишется в файл " + std::string(kind->Extension) + ", а не «" +
               command.Target->string() + "»";
    return {};
}

int RunMakeUnique(const TMakeUniqueCommand& command, std::ostream& out) {
    const std::string path = command.Source.string();
    // As the editor holds it: the picture on the board.
    TPuzzleState state = StartupState();
    const TPuzzleReadResult read = LoadPuzzleImage(state, ReadPuzzleFileBytes(path), path, TLoadStart::NewGame);
    SwitchEditor(state);
    const TUniqueProposal proposal = ProposeUniqueChanges(state.WorkBoard);
    out << path << ": ";
    if (!proposal.Unique)
        throw CrossError("Не удалось сделать кроссворд «" + path + "» однозначным, изменив не больше " +
                         std::to_string(MakeUniqueMostChanges) + " клеток");
    if (proposal.Changes.empty()) {
        out << "решение уже единственное, менять нечего\n";
    } else {
        out << "изменить клеток: " << proposal.Changes.size();
        for (const TCellChange& change : proposal.Changes)
            out << "; " << (change.Code == 0 ? "очистить " : "закрасить ") << change.X + 1 << "," << change.Y + 1;
        out << "\n";
    }
    if (command.Target) {
        state.WorkBoard.Assign(proposal.Picture);
        DeriveClues(state);
        WriteFileAtomically(*command.Target,
                            WritePuzzleImage(state, read.MusicChunk && !read.Music.empty() ? std::optional(read.Music)
                                                                                           : std::nullopt));
        out << "записан " << command.Target->string() << "\n";
    }
    return 0;
}

} // namespace crosstool
