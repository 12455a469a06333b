#include "ToolCommands.h"

#include "CrossError.h"
#include "FileIo.h"
#include "PuzzleFile.h"
#include "PuzzleJson.h"
#include "WindowDefaults.h"

namespace crosstool {

using namespace cross;
namespace fs = std::filesystem;

namespace {

std::optional<int> KindOf(const std::string& extension) {
    for (std::size_t kind = 0; kind < FileKindExtensions.size(); ++kind)
        if (extension == FileKindExtensions[kind])
            return int(kind);
    return std::nullopt;
}

} // namespace

int RunInfo(const fs::path& file, std::ostream& out) {
    const std::string image = ReadWholeFile(file);
    const std::string extension = file.extension().string();
    TPuzzleState state = WindowStartupState();
    TPuzzleFacts facts;
    facts.File = file.string();
    facts.Extension = extension;
    facts.Kind = KindOf(extension);
    facts.TuneLength = OpenAsSavedGame(state, image, extension, file.string());
    PrintPuzzleJson(out, DescribePuzzle(state, facts));
    return 0;
}

int RunConvert(const TConvertRequest& request, std::ostream& out) {
    if (!fs::is_directory(request.TargetFolder))
        throw CrossError("Нет такой папки «" + request.TargetFolder.string() + "»");
    // The editor is the working space, as in the window: each file goes through it in turn.
    TPuzzleState state = EditorStartupState();
    for (const fs::path& source : request.Sources) {
        const std::string name = source.filename().string();
        // Only solution files: anything else could name its own target and be overwritten by it.
        if (source.extension() != ".jcw")
            throw CrossError("Файл «" + source.string() + "» не файл решения (.jcw)");
        const fs::path target = request.TargetFolder / fs::path(name).replace_extension(FileKindExtensions[0]);
        if (!request.ReplaceExisting && fs::exists(target)) {
            out << "пропущен " << target.string() << "\n";
            continue;
        }
        const std::string image = ReadWholeFile(source);
        ReadSolutionImage(state, image, source.string());
        state.GameName = name.substr(0, name.find('.'));
        WriteFileAtomically(target, WritePuzzleImage(state, std::nullopt));
        state.SetModified(false);
        state.CurrentFile = target.string();
        out << "записан " << target.string() << "\n";
    }
    return 0;
}

} // namespace crosstool
