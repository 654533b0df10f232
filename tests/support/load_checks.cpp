/*
 * Checks whether a load's outcome was decided by the file's content and whether a name is valid to
 * show, and supplies a recognisable series for spotting unwanted writes.
 */
#include "tests/support/load_checks.h"

bool IsResultOfTheBytes(const LoadResult& result) {
  switch (result.outcome) {
    case LoadOutcome::Loaded:
      return true;
    case LoadOutcome::EmptyFile:
    case LoadOutcome::EmptyImage:
    case LoadOutcome::NotASave:
      return !result.damaged;
    case LoadOutcome::CannotOpenFile:
    case LoadOutcome::Folder:
    case LoadOutcome::NotARegularFile:
    case LoadOutcome::TooLarge:
    case LoadOutcome::CannotCreateTemporary:
    case LoadOutcome::CannotWriteTemporary:
    case LoadOutcome::OutOfMemory:
    case LoadOutcome::Cancelled:
      return false;
  }
  return false;
}

SeriesSlots PrefilledSeries() {
  SeriesSlots series;
  // Values differ from slot to slot, so moved slots show up as well as overwritten ones.
  for (int i = 0; i < kScoreSlots; ++i) series[i] = 0x5EED0000 + i;
  return series;
}

bool IsShowableName(const std::string& name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size();) {
    const auto lead = static_cast<unsigned char>(name[i]);
    std::size_t length = 0;
    if (lead >= 0x01 && lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4;
    }
    if (length == 0 || i + length > name.size()) return false;
    // The mask drops the length marker: 0x1F, 0x0F or 0x07 for two, three or four bytes.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(name[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // Indexed by length, the smallest code that needs that many bytes. E0 9F BF decodes to 0x7FF,
    // below 0x800, so it is rejected as overlong.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return false;
    i += length;
  }
  return true;
}
