// The chunk search on any bytes, as the browser uses it on an open stream: searches in a row without
// going back, and the browser's way of seeking back to 0 between searches. A record is never written
// past its size (AddressSanitizer watches each one, allocated to its exact size). The browser's
// summary of a file accepts exactly what the reader's checks accept.

#include "CrossError.h"
#include "FuzzSupport.h"
#include "PuzzleFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cross;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    static constexpr std::int32_t tags[] = {ChunkAuthor, ChunkBoardInfo, ChunkMusic, ChunkPicture, 0, -1};
    static constexpr std::size_t recordSizes[] = {0, 1, 4, BoardInfoBytes, ColoursBytes};

    // One stream, searched on and on.
    std::istringstream in(bytes);
    for (const std::int32_t tag : tags) {
        std::string text;
        if (ReadStringChunk(in, tag, text) && text.size() > size)
            __builtin_trap();
    }
    // Seek back to 0 between searches, with records of several sizes.
    std::istringstream again(bytes);
    for (const std::int32_t tag : tags)
        for (const std::size_t recordSize : recordSizes) {
            again.clear();
            again.seekg(0);
            const auto record = std::make_unique<std::uint8_t[]>(recordSize);
            (void)ReadDataChunk(again, tag, record.get(), recordSize);
        }
    try {
        const TPuzzleSummary summary = ReadPuzzleSummary(bytes, "fuzz.cwg");
        if (summary.HasBoardInfo && (summary.Width < 1 || summary.Width > MaxBoardSide || summary.Height < 1 ||
                                     summary.Height > MaxBoardSide))
            crossfuzz::Finding("a listed file has a board side outside 1..500");
    } catch (const CrossError&) {
    }
    return 0;
}
