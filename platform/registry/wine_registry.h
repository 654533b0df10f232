#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry/registry_store.h"
#include "platform/registry/wine_registry_file.h"

// The registry of a Wine prefix, read from its files: system.reg holds
// HKEY_LOCAL_MACHINE, user.reg HKEY_CURRENT_USER. A missing prefix, file or
// key is an absent key. Each key is read from its file once, when first
// opened; later openings give what was read then, so a store serves one
// lookup. Paths map to this system through the prefix's drives.
class WineRegistry : public RegistryStore {
 public:
  explicit WineRegistry(std::filesystem::path prefix);

  // Under HKEY_LOCAL_MACHINE\Software the 32-bit view is looked for under
  // Software\Wow6432Node first (64-bit prefixes), then as it stands (32-bit
  // prefixes have no Wow6432Node).
  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path) override;

  // "X:\dir\file": the drive's folder, dosdevices/x: (or drive_c for C: in a
  // prefix without dosdevices), then each part as it exists there, its case
  // ignored as Wine ignores it; parts that do not exist are kept as they
  // stand. Nothing for a path without a drive letter or a drive not mapped.
  std::optional<std::string> LocalPath(const std::string& windowsPath) const override;

 private:
  using KeyValues = std::optional<std::vector<NamedRegistryValue>>;
  KeyValues ReadKey(RegistryRoot root, const std::string& path) const;
  std::optional<std::filesystem::path> DriveFolder(char letter) const;

  std::filesystem::path prefix_;
  std::map<std::pair<RegistryRoot, std::string>, KeyValues> keysRead_;  // by lower-case path
};

// The prefix that WINEPREFIX names, else ~/.wine; nothing when neither can
// be told (Wine takes only an absolute WINEPREFIX).
std::optional<std::filesystem::path> WinePrefixFromEnvironment();
