// Writes the seed corpus of the fuzz targets: small valid files of every shape the game writes or
// still reads, made by the game's own writer.
//   fuzz_seed_writer DIR   ->   DIR/puzzle/*, DIR/solution/*, DIR/non/*, DIR/xml/*

#include "CellCodes.h"
#include "ExchangeFormats.h"
#include "ExchangePuzzle.h"
#include "ClueDerivation.h"
#include "LittleEndian.h"
#include "PuzzleFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace cross;
namespace fs = std::filesystem;

void Save(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string Int(std::int32_t value) {
    std::uint8_t bytes[4];
    PutInt32(bytes, value);
    return std::string(reinterpret_cast<const char*>(bytes), 4);
}

std::string Chunk(std::int32_t tag, const std::string& payload) {
    return Int(tag) + Int(std::int32_t(payload.size())) + payload;
}

// A w x h puzzle whose picture has code (x + 2 y) % cycle + first at odd cells.
TPuzzleState Puzzle(std::int32_t w, std::int32_t h, std::uint8_t first, std::uint8_t cycle, bool coloured) {
    TPuzzleState state;
    state.SetClueDepth(1);
    state.ResizeBoard(w, h);
    state.Coloured = coloured;
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            if ((x * 3 + y) % 2)
                state.PictureBoard.SetCell(x, y, std::uint8_t(first + (x + 2 * y) % cycle));
    DeriveClues(state);
    state.GameName = "Кот";
    state.GameAuthor = "Автор";
    state.GameDescription = "Описание";
    state.Difficulty = 1;
    return state;
}

std::string EditorSave(TPuzzleState state) {
    state.Editor = true;
    state.WorkBoard.Assign(state.PictureBoard);
    return WritePuzzleImage(state, std::nullopt);
}

std::string GameSave(TPuzzleState state, const std::optional<std::string>& tune) {
    state.WorkMode = ModeSaveGame;
    state.WorkBoard.SetCell(0, 0, CellMarkedEmpty);
    state.WorkBoard.SetCell(1, 0, CellUndefined);
    state.RowClues.SetCrossed(0, 0, 1);
    state.PlayTime = 125;
    return WritePuzzleImage(state, tune);
}

// An older file: board info, then both legacy 51 x 51 matrices, and a tag without meaning.
std::string LegacyFile() {
    std::string matrix(LegacyMatrixBytes, '\0');
    for (int x = 0; x < 50; x += 3)
        matrix[std::size_t(x) * 51 + std::size_t(x)] = 1;
    return Chunk(ChunkBoardInfo, Int(20) + Int(20) + Int(0) + Int(0)) + Chunk(7, "stray") +
           Chunk(ChunkLegacyPicture, matrix) + Chunk(ChunkLegacyWorkBoard, matrix) + Chunk(ChunkGameName, "old");
}

std::string SolutionFile(std::uint8_t w, std::uint8_t h) {
    std::string bytes{char(w), char(h)};
    for (int i = 0; i < w * h; ++i)
        bytes += (i % 3 == 0) ? '\x02' : (i % 3 == 1 ? '\x00' : '\x01');
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seed_writer DIR\n";
        return 2;
    }
    try {
        const fs::path dir = argv[1];
        fs::create_directories(dir / "puzzle");
        fs::create_directories(dir / "solution");
        const TPuzzleState plain = Puzzle(4, 3, CellFilled, 1, false);
        const TPuzzleState coloured = Puzzle(5, 4, CellColour1, 8, true);
        const std::string midi("MThd\0\0\0\6\0\0\0\1\0\x60", 14);
        Save(dir / "puzzle" / "editor.cwg", EditorSave(plain));
        Save(dir / "puzzle" / "coloured.ccw", EditorSave(coloured));
        Save(dir / "puzzle" / "game.scg", GameSave(plain, std::nullopt));
        Save(dir / "puzzle" / "game-tune.scc", GameSave(coloured, midi));
        Save(dir / "puzzle" / "legacy.cwg", LegacyFile());
        Save(dir / "puzzle" / "empty-texts.cwg", EditorSave(Puzzle(1, 1, CellFilled, 1, false)));
        // The special sizes: files at and past the limits the readers keep to.
        const std::string info0 = Chunk(ChunkBoardInfo, Int(0) + Int(0) + Int(0) + Int(0));
        const std::string info20 = Chunk(ChunkBoardInfo, Int(20) + Int(20) + Int(0) + Int(0));
        std::string tallClues = Int(20) + Int(500);
        tallClues.resize(tallClues.size() + std::size_t(20) * 500 * 12, '\0');
        const std::string editor = EditorSave(plain);
        Save(dir / "puzzle" / "empty.cwg", "");
        Save(dir / "puzzle" / "three-bytes.cwg", "\x01\x00\x00");
        Save(dir / "puzzle" / "trailing-3.cwg", editor + std::string(3, '\0'));
        Save(dir / "puzzle" / "trailing-12.cwg", editor + std::string(12, '\0'));
        Save(dir / "puzzle" / "info-0x0.cwg", info0 + editor.substr(24));
        Save(dir / "puzzle" / "clues-20x500.scg", info20 + Chunk(ChunkColumnClues, tallClues));
        Save(dir / "puzzle" / "only-stray.cwg", Chunk(7, "stray") + Chunk(-1, ""));
        Save(dir / "puzzle" / "info-past-picture.cwg",
             Chunk(ChunkBoardInfo, Int(9) + Int(9) + Int(0) + Int(0)) + editor.substr(24));
        Save(dir / "solution" / "0x0.jcw", std::string("\x00\x00", 2));
        Save(dir / "solution" / "5x0.jcw", std::string("\x05\x00", 2));
        Save(dir / "solution" / "255x255.jcw", SolutionFile(255, 255));
        Save(dir / "solution" / "3x2.jcw", std::string("\x03\x02\x02\x00\x00\x02\x02\x02", 8));
        Save(dir / "solution" / "0x5.jcw", std::string("\x00\x05", 2));
        Save(dir / "solution" / "15x15.jcw", SolutionFile(15, 15));
        Save(dir / "solution" / "7x4.jcw", SolutionFile(7, 4));
        // The open formats: each puzzle as the writers write it, with and without its picture, and
        // a few shapes of hand-written files the writers never make.
        fs::create_directories(dir / "non");
        fs::create_directories(dir / "xml");
        for (const TExchangeFormat& format : ExchangeFormats()) {
            const fs::path folder = dir / format.Name;
            for (const auto& [name, state] : {std::pair{"plain", &plain}, std::pair{"coloured", &coloured}}) {
                if (state->Coloured && !format.HoldsColour)
                    continue;
                TExchangePuzzle puzzle = ExchangePuzzleOf(*state);
                puzzle.Texts.Copyright = "2026";
                Save(folder / (std::string(name) + format.Kind.Extension), format.Write(puzzle, state->CellColours));
                puzzle.Picture.reset();
                Save(folder / (std::string(name) + "-clues" + format.Kind.Extension), format.Write(puzzle, state->CellColours));
            }
        }
        Save(dir / "non" / "by-hand.non", "catalogue \"x\"\r\nTitle a\r\nwidth 3\r\nheight 2\r\nrows\r\n1 1\r\n0\r\n"
                                         "columns\r\n1\r\n\r\n1\r\nsolution 101000\r\n");
        Save(dir / "non" / "colours-by-hand.non",
             "title \"&quot;A&quot; &amp; &eacute;&#233;&#x1F600;\"\nlicense CC-BY-3.0\ncolor a #ff0000\ncolor b #00f\n"
             "width 3\nheight 2\nrows\n1a,1b\n2x\ncolumns\n1a\n1b,1x\n1x\ngoal \"ab00xx\"\n");
        Save(dir / "xml" / "by-hand.xml",
             "<?xml version=\"1.0\"?>\n<!DOCTYPE pbn SYSTEM \"pbn.dtd\">\n<puzzleset><puzzle backgroundcolor=\"w\">"
             "<color name=\"w\" char=\"-\">fff</color><color name=\"r\" char=\"r\">e22</color>"
             "<color name=\"g\" char=\"g\">#2a2</color><solution type=\"saved\"><image>|r|</image></solution>"
             "<solution><image>\n|rg-|\n|--g|\n</image></solution></puzzle></puzzleset>\n");
        // A set, the image on one line and in spaced cells, a space as a character, an entity of
        // the archives' texts.
        Save(dir / "xml" / "set.xml",
             "<puzzleset><author>a</author><puzzle><title>&copy; 1</title><color name=\"white\" char=\" \">fff</color>"
             "<solution><image>|X.||.X|</image></solution></puzzle><puzzle><solution><image>| X [X] |\n|. X|</image>"
             "</solution></puzzle><puzzle><solution><image>XX X.</image></solution></puzzle></puzzleset>");
        Save(dir / "xml" / "entities.xml", "<!DOCTYPE p [<!ENTITY a \"aaaa\">]><puzzleset><puzzle><title>&a;</title>"
                                           "</puzzle></puzzleset>");
    } catch (const std::exception& error) {
        std::cerr << "fuzz_seed_writer: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
