/*
 * Builds registry values byte by byte, low byte first, so that the stored data does not depend on
 * the machine's own byte order.
 */
#include "platform/registry/registry_store.h"

#include <utility>

#include "platform/utf16.h"

RegistryValue TextValue(std::string_view text, RegistryType type) {
  RegistryValue value{type, {}};
  // The added NUL is stored too: "A" becomes 41 00 00 00.
  for (char16_t unit : Utf16FromUtf8(text) + u'\0') {
    value.data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    value.data.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return value;
}

RegistryValue DWordValue(std::uint32_t number) {
  // 0x12345678 is stored as 78 56 34 12.
  return {RegistryType::DWord,
          {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
           static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)}};
}

RegistryValue BinaryValue(std::vector<std::uint8_t> bytes) { return {RegistryType::Binary, std::move(bytes)}; }
