#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/registry/registry_store.h"

// A registry kept in memory: for tests, with the faults a real registry can
// show, and as the empty registry of a system that has none. Key paths and
// value names are matched without regard to ASCII case; Windows paths are
// paths of this system as they stand. Keys it opens must be closed before it
// is destroyed.
class MemoryRegistry : public RegistryStore {
 public:
  void AddKey(RegistryRoot root, const std::string& path);
  // Adds the key too, when needed.
  void SetValue(RegistryRoot root, const std::string& path, const std::string& name, RegistryValue value);

  // The key exists, but opening it is refused.
  void RefuseAccess(RegistryRoot root, const std::string& path);
  // The key goes away once it has been opened this many more times (one or
  // more), as if another program had removed it.
  void RemoveKeyAfterOpens(RegistryRoot root, const std::string& path, int opens);
  // The value exists, but reading its data fails.
  void MakeUnreadable(RegistryRoot root, const std::string& path, const std::string& name);

  // Keys opened and not closed yet.
  int OpenKeyCount() const { return openKeys_; }

  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path) override;
  std::optional<std::string> LocalPath(const std::string& windowsPath) const override { return windowsPath; }

 private:
  class OpenedKey;
  struct StoredValue {
    RegistryValue value;
    bool unreadable = false;
  };
  using Values = std::map<std::string, StoredValue>;  // by lower-case name
  struct Key {
    Values values;
    bool accessRefused = false;
    std::optional<int> opensLeft;  // until it goes away
  };
  Key& KeyAt(RegistryRoot root, const std::string& path);

  std::map<std::pair<RegistryRoot, std::string>, Key> keys_;  // by lower-case path
  int openKeys_ = 0;
};
