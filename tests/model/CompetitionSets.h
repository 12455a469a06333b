#pragma once
// Reads the competition puzzle sets (25 x 25, black and white) kept outside the tree: "$N", then the
// column clues and the row clues one line each, numbers separated by tabs, "0" for an empty line.
// Their solutions: "$N", then the rows of 0/1 cells.

#include "MainBoard.h"
#include "PuzzleSolver.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace crosstest {

inline constexpr int CompetitionSide = 25;

struct TCompetitionPuzzle {
    std::string Id;
    cross::TPuzzleClues Clues;
    cross::TMainBoard Solution{CompetitionSide, CompetitionSide};
};

inline cross::TLineClue ParseClueLine(const std::string& text) {
    cross::TLineClue clue;
    std::istringstream in(text);
    int number = 0;
    while (in >> number)
        if (number > 0)
            clue.push_back({number, 1});
    return clue;
}

// Throws std::runtime_error when a file is missing or not in the expected shape.
inline std::vector<TCompetitionPuzzle> ReadCompetitionSet(const std::filesystem::path& folder, const std::string& name) {
    std::ifstream clues(folder / (name + ".txt"));
    std::ifstream solutions(folder / (name + ".solution.txt"));
    if (!clues || !solutions)
        throw std::runtime_error("cannot open the set " + name + " in " + folder.string());
    std::vector<TCompetitionPuzzle> set;
    std::string line;
    while (std::getline(clues, line)) {
        if (line.empty())
            continue;
        if (line[0] != '$')
            throw std::runtime_error(name + ": expected a puzzle header, got '" + line + "'");
        TCompetitionPuzzle puzzle;
        puzzle.Id = line.substr(1);
        puzzle.Clues.Width = puzzle.Clues.Height = CompetitionSide;
        for (int i = 0; i < 2 * CompetitionSide; ++i) {
            if (!std::getline(clues, line))
                throw std::runtime_error(name + ": puzzle " + puzzle.Id + " is cut short");
            (i < CompetitionSide ? puzzle.Clues.Columns : puzzle.Clues.Rows).push_back(ParseClueLine(line));
        }
        std::string header;
        if (!std::getline(solutions, header) || header != "$" + puzzle.Id)
            throw std::runtime_error(name + ": no solution for puzzle " + puzzle.Id);
        for (int y = 0; y < CompetitionSide; ++y) {
            if (!std::getline(solutions, line))
                throw std::runtime_error(name + ": solution " + puzzle.Id + " is cut short");
            std::istringstream row(line);
            for (int x = 0; x < CompetitionSide; ++x) {
                int cell = 0;
                row >> cell;
                puzzle.Solution.SetCell(x, y, cell ? 1 : 0);
            }
        }
        set.push_back(std::move(puzzle));
    }
    return set;
}

} // namespace crosstest
