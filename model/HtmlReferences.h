#pragma once
// Texts of formats that write characters as HTML does: "&eacute;", "&#233;", "&#xE9;".

#include <string>
#include <string_view>

namespace cross {

// text (UTF-8) with every HTML character reference of a known entity or a valid code point
// replaced by its character in UTF-8. Anything else that starts with "&" (a lone ampersand, an
// unknown name, a reference to no character) stays as it is.
std::string DecodeHtmlReferences(std::string_view text);

// The same for the named references alone: for the texts of an XML parser, which has already read
// the numeric ones but leaves the names that only an outside document type declares ("&copy;").
std::string DecodeHtmlEntityNames(std::string_view text);

} // namespace cross
