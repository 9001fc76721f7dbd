#pragma once
// The user-mode password is kept in zel.ini as a salted SHA-256 digest, never as the text
// the operator typed: "sha256:" + salt (hex) + ":" + digest (hex). A stored value without
// that prefix is a password from before (or the default "lanterns") and is compared as
// text; the next change stores it hashed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brillor {

std::array<uint8_t, 32> sha256(std::string_view data);
std::string toHex(const uint8_t* bytes, std::size_t count);

// The stored form of password with the given salt.
std::string hashPassword(std::string_view password, std::string_view salt);
// Eight random bytes as hex, for hashPassword.
std::string newPasswordSalt();
// True when typed is the password that stored holds (hashed or, from before, as text).
bool passwordMatches(std::string_view stored, std::string_view typed);

} // namespace brillor
