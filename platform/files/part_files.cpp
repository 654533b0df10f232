/*
 * Makes temporary file names and finds leftovers by the same form. NewPartPath and IsPartName must
 * agree on prefix, digits and suffix, or leftovers go unrecognised. RemoveLeftoverParts passes
 * each match to the platform's RemoveUnlessHeld.
 */
#include "platform/files/part_files.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = ".tallyscope-";
constexpr std::string_view kSuffix = ".part";
constexpr std::size_t kDigits = 16;

// The name as text, or empty when it holds anything but ASCII (a Windows
// name is wide).
std::string AsciiName(const fs::path& name) {
  std::string text;
  for (const auto unit : name.native()) {
    // Where char is signed, byte 0xC3 would be -61 and slip past the 0x7F test, so it is made
    // unsigned first.
    const auto code = static_cast<std::make_unsigned_t<fs::path::value_type>>(unit);
    if (code == 0 || code > 0x7F) return {};
    text += static_cast<char>(code);
  }
  return text;
}

bool IsPartName(const fs::path& name) {
  const std::string text = AsciiName(name);
  // The name must have 12 + 16 + 5 = 33 characters, and the first one from 12 on that is no
  // lowercase hex digit must be the suffix's dot at 28.
  return text.size() == kPrefix.size() + kDigits + kSuffix.size() && text.starts_with(kPrefix) &&
         text.ends_with(kSuffix) && text.find_first_not_of("0123456789abcdef", kPrefix.size()) == kPrefix.size() + kDigits;
}

}  // namespace

fs::path NewPartPath(const fs::path& folder) {
  std::random_device random;
  const std::uint64_t number = std::uint64_t{random()} << 32 | random();
  char digits[kDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(number));
  return folder / (std::string(kPrefix) + digits + std::string(kSuffix));
}

void RemoveLeftoverParts(const fs::path& folder) {
  std::error_code error;
  // With an error code given, an unreadable folder ends the loop instead of throwing.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (IsPartName(entry->path().filename())) RemoveUnlessHeld(entry->path());
  }
}
