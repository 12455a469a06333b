#include "ExchangeFormats.h"

#include "CrossError.h"
#include "FileNames.h"
#include "NonFormat.h"
#include "RegularFile.h"
#include "XmlPuzzleFormat.h"

namespace cross {

namespace {

std::vector<TExchangePuzzle> ReadNon(std::string_view text, const std::string& fileName, const std::array<TColor, 8>& palette) {
    std::vector<TExchangePuzzle> puzzles;
    puzzles.push_back(ReadNonPuzzle(text, fileName, palette));
    return puzzles;
}

std::string WriteNon(const TExchangePuzzle& puzzle, const std::array<TColor, 12>& cellColours) {
    return WriteNonPuzzle(puzzle, cellColours);
}

} // namespace

const std::array<TExchangeFormat, 2>& ExchangeFormats() {
    static const std::array<TExchangeFormat, 2> formats = {{
        {FileKinds[KindNon], "non", true, MaxNonFileBytes, &ReadNon, &WriteNon},
        {FileKinds[KindXml], "xml", true, MaxXmlFileBytes, &ReadXmlPuzzles, &WriteXmlPuzzle},
    }};
    return formats;
}

const TExchangeFormat* FindExchangeFormat(std::string_view path) {
    const TFileKind* kind = FindFileKind(path);
    for (const TExchangeFormat& format : ExchangeFormats())
        if (&format.Kind == kind)
            return &format;
    return nullptr;
}

const TExchangeFormat* ExchangeFormatNamed(std::string_view name) {
    for (const TExchangeFormat& format : ExchangeFormats())
        if (name == format.Name)
            return &format;
    return nullptr;
}

std::vector<TExchangePuzzle> ReadExchangeFile(const TExchangeFormat& format, const std::string& path,
                                 const std::array<TColor, 8>& palette) {
    const std::string text = ReadRegularFile(path, format.MaxFileBytes);
    return format.Read(text, FileDisplayName(path), palette);
}

std::string WriteExchangeText(const TExchangeFormat& format, const TPuzzleState& state, const std::string& fileName) {
    try {
        return format.Write(ExchangePuzzleOf(state), state.CellColours);
    } catch (const CrossError& error) {
        throw CrossError(FileLinePrefix(fileName, 0) + error.what());
    }
}

} // namespace cross
