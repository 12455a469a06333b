// Reading the open formats: the same random 500 x 500 puzzle, clues and picture, as .xml and as
// .non, from the file to the checked puzzle. The XML file is several times larger and goes through
// a parser, but its reading must stay linear: within three times the time of the .non file
// ("ratio", measured in the same iterations). And a coloured 500 x 500 whose XML file is near the
// largest read (16 MiB), in well under a second.

#include "CellCodes.h"
#include "ClueDerivation.h"
#include "Colours.h"
#include "ExchangeFormats.h"
#include "PaletteMatch.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using namespace cross;
namespace fs = std::filesystem;

// Black-and-white noise, or coloured in runs of one or two cells of each of the eight colours: the
// most counts a 500 x 500 board has, each with its colour.
TExchangePuzzle RandomPuzzle500(bool coloured) {
    TMainBoard picture(500, 500);
    std::mt19937 random(2027);
    for (std::int32_t y = 0; y < 500; ++y)
        for (std::int32_t x = 0; x < 500; ++x)
            picture.SetCell(x, y, coloured ? std::uint8_t(CellColour1 + (x + y + random() % 2) % 8)
                                           : random() % 2 ? CellFilled : CellUnmarked);
    TExchangePuzzle puzzle;
    puzzle.Coloured = coloured;
    puzzle.Texts.Title = "Шум";
    puzzle.Clues = CluesOfPicture(picture);
    puzzle.Clues.Width = 500;
    puzzle.Clues.Height = 500;
    puzzle.Picture = std::move(picture);
    return puzzle;
}

// The puzzle written in format into a file of a private folder, removed at the end.
class TPuzzleFile {
public:
    explicit TPuzzleFile(const char* formatName, bool coloured = false) : Format(*ExchangeFormatNamed(formatName)) {
        std::string pattern = (fs::temp_directory_path() / "japcross-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        Folder = pattern;
        Path = (Folder / (std::string("noise") + Format.Kind.Extension)).string();
        const std::string text = Format.Write(RandomPuzzle500(coloured), DefaultCellColours());
        std::ofstream(Path, std::ios::binary) << text;
        Bytes = double(text.size());
    }
    ~TPuzzleFile() { fs::remove_all(Folder); }
    TPuzzleFile(const TPuzzleFile&) = delete;
    TPuzzleFile& operator=(const TPuzzleFile&) = delete;

    // Seconds to read it once. Each read starts with the memory freed before handed back to the
    // system, as for a file opened in a program that has read none: the pages a format's reading
    // fills are part of its time, whichever was measured before it.
    double Read() const {
        ::malloc_trim(0);
        const auto start = std::chrono::steady_clock::now();
        const std::vector<TExchangePuzzle> puzzles = ReadExchangeFile(Format, Path, PaletteOf(DefaultCellColours()));
        benchmark::DoNotOptimize(puzzles.data());
        if (puzzles.size() != 1 || !puzzles.front().Picture)
            std::abort();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    const TExchangeFormat& Format;
    fs::path Folder;
    std::string Path;
    double Bytes = 0;
};

void BM_ReadOpenFormat500(benchmark::State& bench, const char* format, bool coloured) {
    const TPuzzleFile file(format, coloured);
    for (auto _ : bench)
        bench.SetIterationTime(file.Read());
    bench.counters["bytes"] = file.Bytes;
}
BENCHMARK_CAPTURE(BM_ReadOpenFormat500, non, "non", false)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_ReadOpenFormat500, xml, "xml", false)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_ReadOpenFormat500, xml_coloured_near_limit, "xml", true)->Unit(benchmark::kMillisecond)->UseManualTime();

// Both files in each iteration; "ratio" is the XML file's time over the .non file's, to stay at
// most "limit".
void BM_ReadXml500_RatioToNon(benchmark::State& bench) {
    const TPuzzleFile xml("xml"), non("non");
    double xmlSeconds = 0, nonSeconds = 0;
    for (auto _ : bench) {
        xmlSeconds += xml.Read();
        nonSeconds += non.Read();
    }
    bench.counters["ratio"] = xmlSeconds / nonSeconds;
    bench.counters["xml_ms"] = 1000 * xmlSeconds / double(bench.iterations());
    bench.counters["non_ms"] = 1000 * nonSeconds / double(bench.iterations());
    bench.counters["limit"] = 3;
    bench.counters["xml_bytes"] = xml.Bytes;
    bench.counters["non_bytes"] = non.Bytes;
}
BENCHMARK(BM_ReadXml500_RatioToNon)->Unit(benchmark::kMillisecond);

} // namespace
