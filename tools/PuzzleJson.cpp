#include "PuzzleJson.h"

#include "Difficulty.h"

namespace crosstool {

using namespace cross;
using nlohmann::ordered_json;

namespace {

ordered_json BoardRows(const TMainBoard& board) {
    ordered_json rows = ordered_json::array();
    for (std::int32_t y = 0; y < board.Height(); ++y) {
        ordered_json row = ordered_json::array();
        for (std::int32_t x = 0; x < board.Width(); ++x)
            row.push_back(int(board.GetCell(x, y)));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The part width x height of the grid that the window shows (the grid itself may be larger).
ordered_json ClueRows(const TInfoLines& clues, std::int32_t width, std::int32_t height) {
    ordered_json rows = ordered_json::array();
    for (std::int32_t y = 0; y < height; ++y) {
        ordered_json row = ordered_json::array();
        for (std::int32_t x = 0; x < width; ++x) {
            const TInfoCell cell = clues.GetItem(x, y);
            row.push_back({{"number", cell.Number}, {"colour", int(cell.Colour)}, {"crossed", cell.Crossed != 0}});
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

ordered_json Colours(const TPuzzleState& s) {
    // In the order the file keeps them.
    ordered_json colours = ordered_json::object();
    colours["background"] = s.GridColour;
    colours["unmarked"] = s.CellColours[0];
    colours["filled"] = s.CellColours[1];
    colours["empty"] = s.CellColours[2];
    colours["numbers"] = s.NumberColour;
    colours["separator"] = s.SplitColour;
    colours["undefined"] = s.CellColours[3];
    for (int i = 1; i <= 8; ++i)
        colours["palette" + std::to_string(i)] = s.CellColours[std::size_t(3 + i)];
    return colours;
}

std::string Dump(const ordered_json& value) {
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool IsGrid(const ordered_json& value) {
    return value.is_array() && !value.empty() && value.front().is_array();
}

} // namespace

ordered_json DescribePuzzle(const TPuzzleState& state, const TPuzzleFacts& facts) {
    const std::int32_t width = state.BoardWidth();
    const std::int32_t height = state.BoardHeight();
    const std::int32_t depth = state.ClueDepth;
    ordered_json doc = ordered_json::object();
    doc["file"] = facts.File;
    doc["extension"] = facts.Extension;
    doc["kind"] = facts.Kind ? ordered_json(*facts.Kind) : ordered_json(nullptr);
    doc["width"] = width;
    doc["height"] = height;
    doc["difficulty"] = state.Difficulty;
    const char* word = DifficultyWord(state.Difficulty);
    doc["difficulty_word"] = word ? ordered_json(word) : ordered_json(nullptr);
    doc["name"] = state.GameName;
    doc["author"] = state.GameAuthor;
    doc["description"] = state.GameDescription;
    doc["font"] = {{"name", state.GridFontName}, {"size", state.GridFontSize}};
    doc["cell_size"] = state.CellSize;
    doc["colours"] = Colours(state);
    doc["play_time"] = state.PlayTime;
    doc["tune_length"] = facts.TuneLength;
    doc["clue_depth"] = depth;
    doc["picture"] = BoardRows(state.PictureBoard);
    doc["work_board"] = BoardRows(state.WorkBoard);
    doc["column_clues"] = ClueRows(state.ColumnClues, width, depth);
    doc["row_clues"] = ClueRows(state.RowClues, depth, height);
    return doc;
}

void PrintPuzzleJson(std::ostream& out, const ordered_json& document) {
    out << "{";
    bool firstMember = true;
    for (const auto& [key, value] : document.items()) {
        out << (firstMember ? "\n  " : ",\n  ") << Dump(key) << ": ";
        firstMember = false;
        if (!IsGrid(value)) {
            out << Dump(value);
            continue;
        }
        out << "[";
        bool firstRow = true;
        for (const ordered_json& row : value) {
            out << (firstRow ? "\n    " : ",\n    ") << Dump(row);
            firstRow = false;
        }
        out << "\n  ]";
    }
    out << "\n}\n";
}

} // namespace crosstool
