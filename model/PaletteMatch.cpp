#include "PaletteMatch.h"

#include "CellCodes.h"
#include "CrossError.h"

#include <cctype>

namespace cross {

namespace {

std::int64_t Distance(TColor a, TColor b) {
    const std::int64_t r = std::int64_t(RedOf(a)) - RedOf(b);
    const std::int64_t g = std::int64_t(GreenOf(a)) - GreenOf(b);
    const std::int64_t bl = std::int64_t(BlueOf(a)) - BlueOf(b);
    return r * r + g * g + bl * bl;
}

} // namespace

std::optional<TColor> ParseHexColour(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 3)
        return std::nullopt;
    std::array<int, 6> digits{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = std::tolower(static_cast<unsigned char>(text[i]));
        if (c >= '0' && c <= '9')
            digits[i] = c - '0';
        else if (c >= 'a' && c <= 'f')
            digits[i] = c - 'a' + 10;
        else
            return std::nullopt;
    }
    auto channel = [&](std::size_t k) {
        return text.size() == 3 ? std::uint8_t(digits[k] * 17) : std::uint8_t(digits[2 * k] * 16 + digits[2 * k + 1]);
    };
    return MakeColor(channel(0), channel(1), channel(2));
}

std::vector<std::uint8_t> MatchPalette(const std::vector<TSourceColour>& colours,
                                       const std::array<TColor, 8>& palette, const std::string& messagePrefix) {
    if (colours.size() > palette.size())
        throw CrossError(messagePrefix + "в кроссворде " + std::to_string(colours.size()) +
                         " цветов, а в палитре игры только " + std::to_string(palette.size()) + ".");
    std::vector<std::uint8_t> codes;
    std::array<int, 8> takenBy;
    takenBy.fill(-1);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        std::size_t best = 0;
        for (std::size_t k = 1; k < palette.size(); ++k)
            if (Distance(colours[i].Value, palette[k]) < Distance(colours[i].Value, palette[best]))
                best = k;
        if (takenBy[best] >= 0)
            throw TPaletteClash(messagePrefix + "цвета «" + colours[std::size_t(takenBy[best])].Name + "» и «" +
                             colours[i].Name + "» оба ближе всего к цвету " + std::to_string(best + 1) +
                             " палитры, и рисунок их бы не различил. Задайте палитру кроссворда "
                             "так, чтобы у каждого цвета был свой ближайший.");
        takenBy[best] = int(i);
        codes.push_back(std::uint8_t(CellColour1 + best));
    }
    return codes;
}

std::array<TColor, 8> PaletteOf(const std::array<TColor, 12>& cellColours) {
    std::array<TColor, 8> palette{};
    for (std::size_t k = 0; k < palette.size(); ++k)
        palette[k] = cellColours[CellColour1 + k];
    return palette;
}

std::array<bool, CellCodeCount> CodesOfClues(const TExchangePuzzle& puzzle) {
    std::array<bool, CellCodeCount> used{};
    for (const auto* lines : {&puzzle.Clues.Columns, &puzzle.Clues.Rows})
        for (const TLineClue& clue : *lines)
            for (const TClueRun& run : clue)
                if (run.Code < CellCodeCount)
                    used[run.Code] = true;
    return used;
}

void CheckColoursApart(const TExchangePuzzle& puzzle, const std::array<TColor, 12>& cellColours, const std::string& format) {
    if (!puzzle.Coloured)
        return;
    const std::array<bool, CellCodeCount> used = CodesOfClues(puzzle);
    for (std::uint8_t code = CellColour1; code <= CellColour8; ++code)
        for (std::uint8_t other = CellColour1; other < code && used[code]; ++other)
            if (used[other] && cellColours[other] == cellColours[code])
                throw CrossError("формат " + format + ": цвета " + std::to_string(other - CellColour1 + 1) + " и " +
                                 std::to_string(code - CellColour1 + 1) +
                                 " палитры одинаковы, и прочитанный файл их не различит. Задайте им разные "
                                 "цвета в свойствах кроссворда.");
}

} // namespace cross
