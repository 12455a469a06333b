// Puzzle and saved-game files: the exact bytes written, every tag read, damaged files refused, and
// the solution-file import.

#include "BoardText.h"
#include "CodePage1251.h"
#include "CrossError.h"
#include "LittleEndian.h"
#include "ModelTestHelpers.h"
#include "PuzzleFile.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <sstream>

namespace {

using namespace cross;
using namespace crosstest;
using cross::test::BoardFromText;
using cross::test::BoardToText;

Bytes Chunk(std::int32_t tag, const Bytes& payload) {
    return Concat({Int32Bytes(tag), Int32Bytes(std::int32_t(payload.size())), payload});
}
Bytes IntChunk(std::int32_t tag, std::int32_t value) { return Chunk(tag, Int32Bytes(value)); }
Bytes BoardBlock(const TMainBoard& board) {
    return Concat({Int32Bytes(board.Width()), Int32Bytes(board.Height()), board.Cells()});
}
Bytes InfoBlock(std::int32_t w, std::int32_t h, std::int32_t number) { // every record: colour 0, number, not crossed
    Bytes block = Concat({Int32Bytes(w), Int32Bytes(h)});
    for (int i = 0; i < w * h; ++i)
        block = Concat({block, Int32Bytes(0), Int32Bytes(number), Int32Bytes(0)});
    return block;
}
std::string_view View(const Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// A 3 x 2 puzzle as a window leaves it after start-up, with a name.
TPuzzleState SmallPuzzle(bool editor) {
    TPuzzleState state;
    state.ClueDepth = 1;
    state.Editor = editor;
    state.ResizeBoard(3, 2);
    state.GameName = "Кот";
    state.Difficulty = 2;
    const TMainBoard picture = BoardFromText({"#.#", ".##"});
    (editor ? state.WorkBoard : state.PictureBoard).Assign(picture);
    return state;
}

Bytes ColoursOf(const TPuzzleState& s) {
    Bytes out;
    for (TColor c : {s.GridColour, s.CellColours[0], s.CellColours[1], s.CellColours[2], s.NumberColour, s.SplitColour})
        out = Concat({out, Int32Bytes(std::int32_t(c))});
    for (std::size_t i = 3; i < 12; ++i)
        out = Concat({out, Int32Bytes(std::int32_t(s.CellColours[i]))});
    return out;
}

// The chunks every file starts with, in their order.
Bytes CommonChunks(const TPuzzleState& s, const TMainBoard& picture) {
    return Concat({Chunk(ChunkBoardInfo, Concat({Int32Bytes(3), Int32Bytes(2), Int32Bytes(2), Int32Bytes(0)})),
                   Chunk(ChunkAuthor, {}), Chunk(ChunkGameName, {0xCA, 0xEE, 0xF2}),
                   Chunk(ChunkFontName, BytesOf("Arial")), IntChunk(ChunkFontSize, 12),
                   Chunk(ChunkPicture, BoardBlock(picture)), Chunk(ChunkColours, ColoursOf(s)),
                   IntChunk(ChunkCellSize, 20), Chunk(ChunkDescription, {})});
}

TEST(PuzzleFile, EditorSaveIsExactlyTheNineChunksPlusTheTune) {
    const TPuzzleState state = SmallPuzzle(true);
    EXPECT_EQ(BytesOf(WritePuzzleImage(state, std::nullopt)), CommonChunks(state, state.WorkBoard));
    EXPECT_EQ(BytesOf(WritePuzzleImage(state, std::string("MThd"))),
              Concat({CommonChunks(state, state.WorkBoard), Chunk(ChunkMusic, BytesOf("MThd"))}));
}

TEST(PuzzleFile, SavedGameAddsTimeMarksAndCluesAndTakesThePictureFromTheSolution) {
    TPuzzleState state = SmallPuzzle(false);
    state.WorkBoard.Assign(BoardFromText({"#x.", "?.."}));
    state.PlayTime = 3725;
    state.WorkMode = ModeSaveGame;
    const Bytes expected =
        Concat({CommonChunks(state, state.PictureBoard), IntChunk(ChunkPlayTime, 3725),
                Chunk(ChunkWorkBoard, BoardBlock(state.WorkBoard)), Chunk(ChunkRowClues, InfoBlock(1, 2, 0)),
                Chunk(ChunkColumnClues, InfoBlock(3, 1, 0))});
    EXPECT_EQ(BytesOf(WritePuzzleImage(state, std::nullopt)), expected);
}

TEST(PuzzleFile, SavedGameReadsBackInPlayWithTimeMarksAndCrossings) {
    TPuzzleState saved = SmallPuzzle(false);
    saved.WorkBoard.Assign(BoardFromText({"#x.", "?.."}));
    saved.PlayTime = 99;
    saved.RowClues.SetNumber(0, 1, 2);
    saved.RowClues.SetCrossed(0, 1, 1);
    saved.GameAuthor = "Автор";
    saved.GameDescription = "Описание";
    saved.CellColours[5] = 0x123456;
    saved.WorkMode = ModeSaveGame;
    const std::string image = WritePuzzleImage(saved, std::nullopt);

    TPuzzleState loaded;
    loaded.ClueDepth = 1;
    loaded.ResizeBoard(15, 15);
    loaded.WorkMode = ModeLoadSavedGame;
    const TPuzzleReadResult result = ReadPuzzleImage(loaded, image, "game.scg");
    EXPECT_TRUE(result.PlayTimeRead);
    EXPECT_FALSE(result.MusicChunk);
    EXPECT_EQ(loaded.PlayTime, 99);
    EXPECT_EQ(BoardToText(loaded.PictureBoard), BoardToText(saved.PictureBoard));
    EXPECT_EQ(BoardToText(loaded.WorkBoard), BoardToText(saved.WorkBoard));
    EXPECT_EQ(loaded.RowClues.GetCrossed(0, 1), 1);
    EXPECT_EQ(loaded.GameName, "Кот");
    EXPECT_EQ(loaded.GameAuthor, "Автор");
    EXPECT_EQ(loaded.GameDescription, "Описание");
    EXPECT_EQ(loaded.CellColours[5], 0x123456u);
    EXPECT_EQ(loaded.Difficulty, 2);
    EXPECT_EQ(loaded.BoardWidth(), 3);

    // Written again as the game it now is, it gives the same bytes.
    loaded.WorkMode = ModeSaveGame;
    EXPECT_EQ(WritePuzzleImage(loaded, std::nullopt), image);
}

TEST(PuzzleFile, SavedGameOpenedInTheEditorSkipsThePlayersChunks) {
    TPuzzleState saved = SmallPuzzle(false);
    saved.WorkBoard.Assign(BoardFromText({"xxx", "xxx"}));
    saved.PlayTime = 50;
    saved.WorkMode = ModeSaveGame;
    TPuzzleState editor;
    editor.ClueDepth = 1;
    editor.Editor = true;
    editor.ResizeBoard(3, 2);
    const TPuzzleReadResult result = ReadPuzzleImage(editor, WritePuzzleImage(saved, std::nullopt), "g.scg");
    EXPECT_FALSE(result.PlayTimeRead);
    EXPECT_EQ(editor.PlayTime, 0);
    EXPECT_EQ(BoardToText(editor.WorkBoard), (std::vector<std::string>{"#.#", ".##"}));
}

TEST(PuzzleFile, ReaderTakesEmptyTextsAsEmptyAndHandlesStrayTagsLateSizesLegacyMatricesAndAnEmptyTune) {
    TPuzzleState state;
    state.ClueDepth = 1;
    state.ResizeBoard(2, 2);
    state.GameName = "Старое";
    Bytes legacy(LegacyMatrixBytes, 0);
    legacy[1 * 51 + 0] = 1; // cell (1, 0)
    legacy[0 * 51 + 2] = 1; // cell (0, 2)
    const Bytes image = Concat({Chunk(ChunkGameName, {}), Chunk(7, BytesOf("noise")), Chunk(-3, {}),
                                Chunk(ChunkLegacyPicture, legacy), Chunk(ChunkLegacyWorkBoard, legacy),
                                Chunk(ChunkBoardInfo, Concat({Int32Bytes(3), Int32Bytes(4), Int32Bytes(1), Int32Bytes(77)})),
                                Chunk(ChunkMusic, {})});
    const TPuzzleReadResult result = ReadPuzzleImage(state, View(image), "x.cwg");
    EXPECT_EQ(state.GameName, ""); // a size-0 text is an empty text
    EXPECT_TRUE(result.MusicChunk);
    EXPECT_TRUE(result.Music.empty());
    // The 50 x 50 legacy boards are cut to the size that came after them, keeping the top left.
    EXPECT_EQ(BoardToText(state.PictureBoard), (std::vector<std::string>{".#.", "...", "#..", "..."}));
    EXPECT_EQ(BoardToText(state.WorkBoard), BoardToText(state.PictureBoard));
    EXPECT_EQ(state.Difficulty, 1);
}

TEST(PuzzleFile, DamagedFilesAreRefusedNamingTheFileAndChangeNothing) {
    TPuzzleState good = SmallPuzzle(false);
    good.WorkMode = ModeSaveGame;
    const std::string before = WritePuzzleImage(good, std::nullopt);
    const Bytes valid = BytesOf(before);
    const struct {
        const char* What;
        Bytes Image;
    } cases[] = {
        {"negative size", Concat({valid, Int32Bytes(1), Int32Bytes(-1)})},
        {"size past the end", Concat({valid, Int32Bytes(1), Int32Bytes(100), Bytes{1, 2}})},
        {"font size of 3 bytes", Concat({valid, Chunk(ChunkFontSize, {1, 2, 3})})},
        {"board block bigger than its chunk", Concat({valid, Chunk(ChunkPicture, Concat({Int32Bytes(10), Int32Bytes(10), Bytes(20, 0)}))})},
        {"board info of 100000 x 100000", Concat({Chunk(ChunkBoardInfo, Concat({Int32Bytes(100000), Int32Bytes(100000), Int32Bytes(0), Int32Bytes(0)})), valid})},
        {"negative board side", Concat({Chunk(ChunkWorkBoard, Concat({Int32Bytes(-1), Int32Bytes(5)})), valid})},
        {"clue block of impossible size", Concat({valid, Chunk(ChunkRowClues, Concat({Int32Bytes(70000), Int32Bytes(70000)}))})},
        {"clue block bigger than its chunk", Concat({valid, Chunk(ChunkColumnClues, Concat({Int32Bytes(3), Int32Bytes(2), Bytes(5 * 12, 0)}))})},
        {"colours of 59 bytes", Concat({valid, Chunk(ChunkColours, Bytes(59, 0))})},
        {"board info of 0 x 0", Concat({Chunk(ChunkBoardInfo, Bytes(16, 0)), valid})},
        {"board info of 501 x 3", Concat({valid, Chunk(ChunkBoardInfo, Concat({Int32Bytes(501), Int32Bytes(3), Int32Bytes(0), Int32Bytes(0)}))})},
        {"picture block of 0 x 0", Concat({valid, Chunk(ChunkPicture, Concat({Int32Bytes(0), Int32Bytes(0)}))})},
        // A 3 x 2 board needs clues at most 3 deep; along the board at most the largest side.
        {"column clues 3 x 500 on a 3 x 2 board", Concat({valid, Chunk(ChunkColumnClues, InfoBlock(3, 500, 0))})},
        {"column clues 3 x 4 on a 3 x 2 board", Concat({valid, Chunk(ChunkColumnClues, InfoBlock(3, 4, 0))})},
        {"row clues 4 deep on a 3 x 2 board", Concat({valid, Chunk(ChunkRowClues, InfoBlock(4, 2, 0))})},
        {"column clues 501 long", Concat({valid, Chunk(ChunkColumnClues, InfoBlock(501, 1, 0))})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TPuzzleState state = good;
        state.WorkMode = ModeLoadSavedGame;
        try {
            ReadPuzzleImage(state, View(c.Image), "кот.scg");
            ADD_FAILURE() << "accepted";
        } catch (const CrossError& e) {
            EXPECT_NE(std::string(e.what()).find("кот.scg"), std::string::npos) << e.what();
        }
        state.WorkMode = ModeSaveGame;
        EXPECT_EQ(WritePuzzleImage(state, std::nullopt), before);
    }
}

// Bytes after the last whole chunk, fewer than a chunk header, end the file; 8 or more are a header.
TEST(PuzzleFile, FewBytesAfterTheLastChunkAreTheEndOfTheFile) {
    TPuzzleState saved = SmallPuzzle(false);
    saved.WorkBoard.Assign(BoardFromText({"#x.", "?.."}));
    saved.WorkMode = ModeSaveGame;
    const Bytes valid = BytesOf(WritePuzzleImage(saved, std::nullopt));
    for (const std::size_t extra : {1, 3, 7, 8, 12, 15}) {
        SCOPED_TRACE(extra);
        TPuzzleState state = SmallPuzzle(false);
        state.WorkMode = ModeLoadSavedGame;
        ReadPuzzleImage(state, View(Concat({valid, Bytes(extra, 0)})), "g.scg");
        EXPECT_EQ(BoardToText(state.WorkBoard), BoardToText(saved.WorkBoard));
    }
    // Past the header, a chunk must still be whole.
    TPuzzleState state = SmallPuzzle(false);
    EXPECT_THROW(ReadPuzzleImage(state, View(Concat({valid, Int32Bytes(1), Int32Bytes(4), Bytes{1}})), "g.scg"), CrossError);
}

TEST(PuzzleFile, FileWithoutAChunkOfMeaningHoldsNoPuzzleAndChangesNothing) {
    const Bytes cases[] = {{}, {1, 0, 0}, Bytes(7, 0x41), Concat({Chunk(7, BytesOf("stray")), Chunk(-1, {}), Chunk(12, {})})};
    for (const Bytes& image : cases) {
        SCOPED_TRACE(image.size());
        TPuzzleState state = SmallPuzzle(false);
        const std::string before = WritePuzzleImage(state, std::nullopt);
        try {
            ReadPuzzleImage(state, View(image), "пусто.cwg");
            ADD_FAILURE() << "accepted";
        } catch (const CrossError& e) {
            EXPECT_STREQ(e.what(), "Файл «пусто.cwg» не содержит кроссворда");
        }
        EXPECT_EQ(WritePuzzleImage(state, std::nullopt), before);
    }
}

// Clue grids only grow while one window plays puzzles of several sizes; a saved game holds the part
// its own board uses, so that it stays within what its board can need.
TEST(PuzzleFile, SavedGameAfterALargerPuzzleWritesTheCluesItsBoardUses) {
    TPuzzleState state;
    state.ClueDepth = 1;
    state.ResizeBoard(40, 30);
    state.SetClueDepth(12);
    state.SetClueDepth(1);
    state.ResizeBoard(3, 2);
    state.PictureBoard.Assign(BoardFromText({"#.#", ".##"}));
    state.RowClues.SetCrossed(0, 1, 1);
    ASSERT_GT(state.ColumnClues.Width(), 3);
    state.WorkMode = ModeSaveGame;
    const std::string image = WritePuzzleImage(state, std::nullopt);
    const Bytes bytes = BytesOf(image);
    const Bytes tail = Concat({Chunk(ChunkRowClues, InfoBlock(1, 2, 0)), Chunk(ChunkColumnClues, InfoBlock(3, 1, 0))});
    Bytes rowsCrossed = tail;
    rowsCrossed[8 + 8 + 12 + 8] = 1; // record (0, 1) of the row clues
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - std::ptrdiff_t(tail.size()), bytes.end()), rowsCrossed);

    TPuzzleState loaded = SmallPuzzle(false);
    loaded.WorkMode = ModeLoadSavedGame;
    ReadPuzzleImage(loaded, image, "g.scg");
    EXPECT_EQ(loaded.RowClues.GetCrossed(0, 1), 1);
}

// A saved game from a build that wrote the whole clue grid: after a 40 x 30 puzzle the grids of a
// 3 x 2 game are 40 long. It still opens, with its crossings.
TEST(PuzzleFile, CluesLongerThanTheBoardFromAGrownGridStillOpen) {
    TPuzzleState saved = SmallPuzzle(false);
    saved.WorkMode = ModeSaveGame;
    std::string image = WritePuzzleImage(saved, std::nullopt);
    Bytes columns = InfoBlock(40, 3, 0);
    columns[8 + (1 + 0 * 40) * 12 + 8] = 1; // column 1, first clue: crossed
    image += StringOf(Concat({Chunk(ChunkRowClues, InfoBlock(3, 30, 0)), Chunk(ChunkColumnClues, columns)}));
    TPuzzleState loaded = SmallPuzzle(false);
    loaded.WorkMode = ModeLoadSavedGame;
    ReadPuzzleImage(loaded, image, "old.scg");
    EXPECT_EQ(loaded.ColumnClues.GetCrossed(1, 0), 1);
}

TEST(PuzzleFile, SummaryGivesBoardAndAuthorAndRefusesWhatTheReaderRefuses) {
    TPuzzleState state = SmallPuzzle(true);
    state.GameAuthor = "Автор";
    const TPuzzleSummary summary = ReadPuzzleSummary(WritePuzzleImage(state, std::nullopt), "a.cwg");
    EXPECT_TRUE(summary.HasBoardInfo);
    EXPECT_EQ(summary.Width, 3);
    EXPECT_EQ(summary.Height, 2);
    EXPECT_EQ(summary.Difficulty, 2);
    EXPECT_EQ(Cp1251ToUtf8(summary.Author), "Автор");
    try {
        ReadPuzzleSummary(View(Concat({Chunk(ChunkBoardInfo, Bytes(16, 0))})), "b.cwg");
        ADD_FAILURE() << "accepted";
    } catch (const CrossError& e) {
        EXPECT_STREQ(e.what(), "Файл «b.cwg» повреждён: невозможный размер доски 0 × 0.");
    }
    EXPECT_THROW(ReadPuzzleSummary("", "c.cwg"), CrossError);
}

TEST(PuzzleFile, ChunkSearchFindsRecordsAndTextsFromThePosition) {
    const TPuzzleState state = SmallPuzzle(true);
    std::istringstream in(WritePuzzleImage(state, std::nullopt));
    std::uint8_t info[BoardInfoBytes] = {};
    ASSERT_TRUE(ReadDataChunk(in, ChunkBoardInfo, info, sizeof info));
    EXPECT_EQ(GetInt32(info + 8), 2);
    std::string author = "x";
    ASSERT_TRUE(ReadStringChunk(in, ChunkAuthor, author));
    EXPECT_EQ(author, "");
    std::string name;
    ASSERT_TRUE(ReadStringChunk(in, ChunkGameName, name));
    EXPECT_EQ(Cp1251ToUtf8(name), "Кот");
    // Not rewound: the board info lies behind the position now.
    EXPECT_FALSE(ReadDataChunk(in, ChunkBoardInfo, info, sizeof info));

    // A smaller record takes the front of the payload and the search goes on at the next chunk.
    std::istringstream again(WritePuzzleImage(state, std::nullopt));
    std::uint8_t width[4] = {};
    ASSERT_TRUE(ReadDataChunk(again, ChunkBoardInfo, width, sizeof width));
    EXPECT_EQ(GetInt32(width), 3);
    ASSERT_TRUE(ReadStringChunk(again, ChunkFontName, name));
    EXPECT_EQ(name, "Arial");

    // A negative size or a text longer than the stream ends the search without reading.
    std::istringstream damaged(StringOf(Concat({Int32Bytes(7), Int32Bytes(-8), Chunk(ChunkAuthor, {})})));
    EXPECT_FALSE(ReadStringChunk(damaged, ChunkAuthor, name));
    std::istringstream shortText(StringOf(Concat({Int32Bytes(ChunkAuthor), Int32Bytes(1 << 30), BytesOf("ab")})));
    EXPECT_FALSE(ReadStringChunk(shortText, ChunkAuthor, name));
}

TEST(SolutionFile, DifficultyFollowsTheArea) {
    const struct {
        int W, H, Difficulty;
    } cases[] = {{15, 15, 0}, {16, 15, 1}, {25, 25, 1}, {26, 25, 2}, {35, 35, 2}, {36, 35, 3}, {0, 7, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DifficultyFromArea(c.W, c.H), c.Difficulty) << c.W << " x " << c.H;
}

TEST(SolutionFile, CellsComeColumnByColumnAndOnlyTwoIsFilled) {
    TPuzzleState state;
    state.ClueDepth = 1;
    state.Editor = true;
    state.ResizeBoard(15, 15);
    state.GameName = "Прежнее";
    state.GameAuthor = "Автор";
    ReadSolutionImage(state, View(Bytes{3, 2, 2, 0, 0, 2, 2, 2, 9, 9}), "a.jcw");
    EXPECT_EQ(BoardToText(state.WorkBoard), (std::vector<std::string>{"#.#", ".##"}));
    EXPECT_EQ(state.BoardWidth(), 3);
    EXPECT_EQ(state.ColumnClues.GetNumber(2, 0), 2);
    EXPECT_EQ(state.GameName, "");
    EXPECT_EQ(state.GameAuthor, "Автор");

    ReadSolutionImage(state, View(Bytes{2, 2, 1, 1, 0, 3}), "b.jcw");
    EXPECT_EQ(BoardToText(state.WorkBoard), (std::vector<std::string>{"..", ".."}));
}

TEST(SolutionFile, FileShorterThanItsCellsIsRefusedAndChangesNothing) {
    TPuzzleState state;
    state.ClueDepth = 1;
    state.Editor = true;
    state.ResizeBoard(4, 4);
    for (const Bytes& image : {Bytes{}, Bytes{3}, Bytes{3, 2, 2, 2, 2, 2, 2}}) {
        EXPECT_THROW(ReadSolutionImage(state, View(image), "d.jcw"), CrossError);
        EXPECT_EQ(state.BoardWidth(), 4);
    }
}

TEST(SolutionFile, BoardWithoutCellsIsRefusedNamingTheFileAndChangesNothing) {
    const struct {
        Bytes Image;
        const char* Message;
    } cases[] = {
        {{0, 0}, "Файл «e.jcw» повреждён: невозможный размер доски 0 × 0."},
        {{5, 0, 2, 2}, "Файл «e.jcw» повреждён: невозможный размер доски 5 × 0."},
        {{0, 5}, "Файл «e.jcw» повреждён: невозможный размер доски 0 × 5."},
    };
    for (const auto& c : cases) {
        TPuzzleState state;
        state.ClueDepth = 1;
        state.Editor = true;
        state.ResizeBoard(4, 4);
        state.WorkBoard.SetCell(1, 1, 1);
        try {
            ReadSolutionImage(state, View(c.Image), "e.jcw");
            ADD_FAILURE() << "accepted";
        } catch (const CrossError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
        EXPECT_EQ(state.BoardWidth(), 4);
        EXPECT_EQ(state.WorkBoard.GetCell(1, 1), 1);
    }
}

TEST(CodePage1251, AgreesWithTheSystemConverterAndMarksWhatItCannotWrite) {
    iconv_t toUtf8 = iconv_open("UTF-8", "CP1251");
    ASSERT_NE(toUtf8, iconv_t(-1));
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        if (byte == 0x98)
            continue; // not assigned in the code page
        char in[1] = {char(byte)};
        char out[8] = {};
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(toUtf8, &inPtr, &inLeft, &outPtr, &outLeft), std::size_t(-1)) << byte;
        const std::string expected(out, sizeof out - outLeft);
        EXPECT_EQ(Cp1251ToUtf8(std::string(1, char(byte))), expected) << byte;
        EXPECT_EQ(Utf8ToCp1251(expected), std::string(1, char(byte))) << byte;
    }
    iconv_close(toUtf8);
    EXPECT_EQ(Utf8ToCp1251("Ёж 😀 \xC3"), "\xA8\xE6 ? ?");
}

} // namespace

namespace {

// A coloured game in progress of a size that is no multiple of any block the reader handles at
// once: a random picture, the player's marks, and clue records with every field in use.
TPuzzleState BigColouredGame() {
    TPuzzleState state;
    state.ClueDepth = 1;
    state.Coloured = true;
    state.ResizeBoard(65, 63);
    state.SetClueDepth(23);
    std::uint32_t seed = 12345;
    const auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int y = 0; y < 63; ++y)
        for (int x = 0; x < 65; ++x) {
            state.PictureBoard.SetCell(x, y, next() % 2 ? std::uint8_t(4 + next() % 8) : std::uint8_t(0));
            state.WorkBoard.SetCell(x, y, std::uint8_t(next() % 3));
        }
    for (TInfoLines* grid : {&state.ColumnClues, &state.RowClues})
        for (int y = 0; y < grid->Height(); ++y)
            for (int x = 0; x < grid->Width(); ++x) {
                grid->SetColour(x, y, std::uint8_t(next() % 12));
                grid->SetNumber(x, y, std::int32_t(next() % 70000) - 5);
                grid->SetCrossed(x, y, std::uint8_t(next() % 3 == 0));
            }
    state.PlayTime = 4321;
    return state;
}

} // namespace

// What a saved game holds comes back exactly: boards, every clue record with its colour, number
// and crossed mark, and written again, the same bytes. Reserved bytes of a stored clue record that
// are not zero are ignored on reading and written as zeros.
TEST(PuzzleFile, BigColouredSavedGameReadsBackExactlyAndWritesTheSameBytes) {
    TPuzzleState saved = BigColouredGame();
    saved.WorkMode = ModeSaveGame;
    const std::string image = WritePuzzleImage(saved, std::nullopt);

    // Every record's bytes 1..3 and 9..11 in both clue blocks.
    std::string noisy = image;
    const auto intAt = [&](std::size_t at) { return GetInt32(reinterpret_cast<const std::uint8_t*>(image.data() + at)); };
    int clueBlocks = 0;
    for (std::size_t at = 0; at + 8 <= image.size(); at += 8 + std::size_t(intAt(at + 4))) {
        if (intAt(at) != ChunkRowClues && intAt(at) != ChunkColumnClues)
            continue;
        ++clueBlocks;
        const std::size_t records = std::size_t(intAt(at + 8)) * std::size_t(intAt(at + 12));
        for (std::size_t record = 0; record < records; ++record)
            for (std::size_t reserved : {1, 2, 3, 9, 10, 11})
                noisy[at + 16 + record * 12 + reserved] = char(0x5A);
    }
    ASSERT_EQ(clueBlocks, 2);

    for (const std::string& read : {image, noisy}) {
        TPuzzleState loaded;
        loaded.ClueDepth = 1;
        loaded.Coloured = true;
        loaded.ResizeBoard(15, 15);
        loaded.WorkMode = ModeLoadSavedGame;
        ReadPuzzleImage(loaded, read, "big.scc");
        loaded.SetClueDepth(saved.ClueDepth); // the reader leaves the depth to the derivation
        EXPECT_EQ(loaded.PictureBoard, saved.PictureBoard);
        EXPECT_EQ(loaded.WorkBoard, saved.WorkBoard);
        EXPECT_EQ(loaded.ColumnClues, saved.ColumnClues);
        EXPECT_EQ(loaded.RowClues, saved.RowClues);
        EXPECT_EQ(loaded.PlayTime, 4321);
        loaded.WorkMode = ModeSaveGame;
        EXPECT_EQ(WritePuzzleImage(loaded, std::nullopt), image);
    }
}
