/*
 * Turns a store's raw values into text through one current key. OpenKey sets that key, ReadString
 * queries it, and CloseKey or destruction releases it. KeyExists works on a temporary key instead,
 * which closes as the call returns.
 */
#include "platform/registry/registry.h"

#include <stdexcept>

#include "platform/utf16.h"

namespace {

bool IsText(RegistryType type) { return type == RegistryType::String || type == RegistryType::ExpandString; }

// The UTF-16LE text up to its first NUL (a lone last byte is dropped).
std::string TextUpToNul(const std::vector<std::uint8_t>& data) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
    // The low byte comes first: 41 00 gives 0x0041, the letter A.
    const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (unit == 0) break;
    text += unit;
  }
  return Utf8FromUtf16(text);
}

}  // namespace

TRegistry::TRegistry(RegistryStore& store) : store_(store) {}

TRegistry::~TRegistry() = default;

bool TRegistry::KeyExists(const std::string& key) { return store_.OpenKey(RootKey, key) != nullptr; }

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  if (canCreate) throw std::logic_error("TRegistry opens existing keys only");
  // The old key is replaced only once the new one has opened, so a failed call leaves it current.
  auto opened = store_.OpenKey(RootKey, key);
  if (!opened) return false;
  currentKey_ = std::move(opened);
  return true;
}

std::string TRegistry::ReadString(const std::string& name) {
  if (!currentKey_) return "";
  const RegistryValueQuery query = currentKey_->QueryValue(name);
  switch (query.outcome) {
    case RegistryValueQuery::Outcome::Missing:
      return "";
    case RegistryValueQuery::Outcome::Unreadable:
      throw ERegistryException("Failed to get data for '" + name + "'");
    case RegistryValueQuery::Outcome::Found:
      break;
  }
  // Comes before the type check, so an empty value of a non-text type gives "" rather than an
  // exception.
  if (query.value.data.empty()) return "";
  if (!IsText(query.value.type)) throw ERegistryException("Invalid data type for '" + name + "'");
  return TextUpToNul(query.value.data);
}

void TRegistry::CloseKey() { currentKey_.reset(); }
