/*
 * Holds keys and their values in one map and hands out copies of them. The setup methods go
 * through KeyAt, which creates a missing key, while OpenKey only looks keys up, so asking for an
 * absent one adds nothing. Opened keys share the store's counter by reference, which is why the
 * store must outlive them.
 */
#include "platform/registry/memory_registry.h"

#include "platform/ascii_case.h"

// A copy of a key's values taken when it was opened; counts itself open.
class MemoryRegistry::OpenedKey : public RegistryKey {
 public:
  OpenedKey(Values values, int& openKeys) : values_(std::move(values)), openKeys_(openKeys) { ++openKeys_; }
  ~OpenedKey() override { --openKeys_; }

  RegistryValueQuery QueryValue(const std::string& name) const override {
    const auto found = values_.find(AsciiLowercase(name));
    if (found == values_.end()) return {RegistryValueQuery::Outcome::Missing, {}};
    if (found->second.unreadable) return {RegistryValueQuery::Outcome::Unreadable, {}};
    return {RegistryValueQuery::Outcome::Found, found->second.value};
  }

 private:
  Values values_;
  int& openKeys_;
};

MemoryRegistry::Key& MemoryRegistry::KeyAt(RegistryRoot root, const std::string& path) {
  return keys_[{root, AsciiLowercase(path)}];
}

void MemoryRegistry::AddKey(RegistryRoot root, const std::string& path) { KeyAt(root, path); }

void MemoryRegistry::SetValue(RegistryRoot root, const std::string& path, const std::string& name,
                              RegistryValue value) {
  // Replaces the whole entry, so a value made unreadable before can be read again.
  KeyAt(root, path).values[AsciiLowercase(name)] = {std::move(value), false};
}

void MemoryRegistry::RefuseAccess(RegistryRoot root, const std::string& path) {
  KeyAt(root, path).accessRefused = true;
}

void MemoryRegistry::RemoveKeyAfterOpens(RegistryRoot root, const std::string& path, int opens) {
  KeyAt(root, path).opensLeft = opens;
}

void MemoryRegistry::MakeUnreadable(RegistryRoot root, const std::string& path, const std::string& name) {
  // The value must have been set before: at() throws std::out_of_range for an unknown name.
  KeyAt(root, path).values.at(AsciiLowercase(name)).unreadable = true;
}

std::unique_ptr<RegistryKey> MemoryRegistry::OpenKey(RegistryRoot root, const std::string& path) {
  const auto found = keys_.find({root, AsciiLowercase(path)});
  if (found == keys_.end() || found->second.accessRefused) return nullptr;
  Key& key = found->second;
  // The values are copied before the key may be erased below. With opensLeft at 1 this opening
  // still succeeds and the next finds nothing; refused openings returned above and do not count.
  auto opened = std::make_unique<OpenedKey>(key.values, openKeys_);
  if (key.opensLeft && --*key.opensLeft == 0) keys_.erase(found);
  return opened;
}
