#pragma once
// The puzzle's difficulty as the player reads it: the status bar, the properties dialog, the browser's
// tree and the tool all name the four levels with these words.

#include <array>

namespace cross {

inline constexpr int DifficultyCount = 4;

// By difficulty 0..DifficultyCount-1 (UTF-8).
inline constexpr std::array<const char*, DifficultyCount> DifficultyWords = {"Легко", "Средне", "Сложно", "Невыполнимо"};

// The word of difficulty, or null for a value outside 0..DifficultyCount-1.
inline const char* DifficultyWord(int difficulty) {
    return difficulty >= 0 && difficulty < DifficultyCount ? DifficultyWords[std::size_t(difficulty)] : nullptr;
}

} // namespace cross
