#include "PuzzleTextNotes.h"

#include <cctype>
#include <string_view>

namespace cross {

namespace {

constexpr std::string_view CopyrightSign = "©";
constexpr std::string_view CataloguePrefix = "Каталог: ";
constexpr std::string_view LicensePrefix = "Лицензия: ";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool StartsWithLatinWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
            return false;
    return true;
}

// A copyright says it is one: by its sign anywhere ("Copyright © 2004 Jan"), or by the word or
// "(c)" it starts with.
bool SaysCopyright(std::string_view text) {
    return text.find(CopyrightSign) != std::string_view::npos || StartsWithLatinWord(text, "copyright") ||
           StartsWithLatinWord(text, "(c)");
}

} // namespace

std::string DescriptionWithNotes(const TPuzzleTexts& given) {
    // A format without a place for a note keeps it in the description, as the game does: such notes
    // join the others, in their order.
    TPuzzleTexts texts = TextsWithNotes(given.Title, given.Author, given.Description);
    for (auto [note, from] : {std::pair{&texts.Copyright, &given.Copyright}, std::pair{&texts.Catalogue, &given.Catalogue},
                              std::pair{&texts.License, &given.License}})
        if (!from->empty())
            *note = *from;
    std::string description = texts.Description;
    auto addLine = [&](std::string_view line) {
        if (!description.empty())
            description += '\n';
        description += line;
    };
    if (!texts.Copyright.empty())
        addLine(SaysCopyright(texts.Copyright) ? texts.Copyright : "© " + texts.Copyright);
    if (!texts.Catalogue.empty())
        addLine(std::string(CataloguePrefix) + texts.Catalogue);
    if (!texts.License.empty())
        addLine(std::string(LicensePrefix) + texts.License);
    return description;
}

TPuzzleTexts TextsWithNotes(const std::string& title, const std::string& author, const std::string& description) {
    TPuzzleTexts texts;
    texts.Title = title;
    texts.Author = author;
    // From the end, line by line, while the lines are notes not met yet.
    std::size_t end = description.size();
    while (end > 0) {
        const std::size_t start = description.rfind('\n', end - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        std::string_view line = std::string_view(description).substr(from, end - from);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (SaysCopyright(line) && texts.Copyright.empty())
            texts.Copyright = std::string(line);
        else if (StartsWith(line, CataloguePrefix) && line.size() > CataloguePrefix.size() && texts.Catalogue.empty())
            texts.Catalogue = std::string(line.substr(CataloguePrefix.size()));
        else if (StartsWith(line, LicensePrefix) && line.size() > LicensePrefix.size() && texts.License.empty())
            texts.License = std::string(line.substr(LicensePrefix.size()));
        else
            break;
        end = start == std::string::npos ? 0 : start;
    }
    texts.Description = description.substr(0, end);
    if (!texts.Description.empty() && texts.Description.back() == '\r')
        texts.Description.pop_back();
    return texts;
}

} // namespace cross
