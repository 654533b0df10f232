#pragma once

// SHA-256 (FIPS 180-4), for tests that check bytes against a known digest.

#include <cstdint>
#include <span>
#include <string>

// The digest of `bytes` as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::span<const std::uint8_t> bytes);
