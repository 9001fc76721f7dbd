#pragma once
// Percent-encoding of a text for a URL's query: the unreserved characters (letters, digits,
// "-", ".", "_", "~") stay, every other byte of the UTF-8 text becomes "%XX".

#include <string>
#include <string_view>

namespace brillor {

std::string percentEncode(std::string_view text);

} // namespace brillor
