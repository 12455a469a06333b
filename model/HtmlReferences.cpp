#include "HtmlReferences.h"

#include <libxml/HTMLparser.h>

#include <cstdint>
#include <optional>

namespace cross {

namespace {

// The longest entity name of HTML 4 is 8 letters; a numeric reference needs no more than "#x10FFFF".
constexpr std::size_t MaxReferenceLength = 10;

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

std::optional<std::uint32_t> NumericReference(std::string_view digits) {
    int base = 10;
    if (!digits.empty() && (digits.front() == 'x' || digits.front() == 'X')) {
        base = 16;
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return std::nullopt;
    std::uint32_t code = 0;
    for (const char c : digits) {
        int value = -1;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        if (value < 0)
            return std::nullopt;
        code = code * std::uint32_t(base) + std::uint32_t(value);
        if (code > 0x10FFFF)
            return std::nullopt;
    }
    // No character: NUL, the UTF-16 surrogates.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return code;
}

std::optional<std::uint32_t> Reference(std::string_view name, bool numeric) {
    if (!name.empty() && name.front() == '#')
        return numeric ? NumericReference(name.substr(1)) : std::nullopt;
    const std::string zeroEnded(name);
    if (const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(zeroEnded.c_str())))
        return std::uint32_t(entity->value);
    return std::nullopt;
}

std::string DecodeReferences(std::string_view text, bool numeric) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, amp - pos));
        const std::size_t semicolon = text.find(';', amp + 1);
        std::optional<std::uint32_t> code;
        if (semicolon != std::string_view::npos && semicolon - amp - 1 <= MaxReferenceLength && semicolon > amp + 1)
            code = Reference(text.substr(amp + 1, semicolon - amp - 1), numeric);
        if (code) {
            AppendUtf8(out, *code);
            pos = semicolon + 1;
        } else {
            out += '&';
            pos = amp + 1;
        }
    }
    return out;
}

} // namespace

std::string DecodeHtmlReferences(std::string_view text) { return DecodeReferences(text, true); }

std::string DecodeHtmlEntityNames(std::string_view text) { return DecodeReferences(text, false); }

} // namespace cross
