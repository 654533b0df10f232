/*
 * Serves registry keys from a Wine prefix's files and maps Windows paths to local ones. OpenKey
 * goes through a cache that ReadKey fills from the file of the root, and gives each caller its own
 * copy of the values. LocalPath finds the drive's folder with DriveFolder, then walks down one
 * path part at a time. SystemRegistry picks the prefix from the environment and falls back to an
 * empty in-memory registry.
 */
#include "platform/registry/wine_registry.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/ascii_case.h"
#include "platform/registry/memory_registry.h"

namespace fs = std::filesystem;

namespace {

// The key's values, copied from what its file held.
class WineKey : public RegistryKey {
 public:
  explicit WineKey(std::vector<NamedRegistryValue> values) : values_(std::move(values)) {}

  RegistryValueQuery QueryValue(const std::string& name) const override {
    for (const auto& value : values_) {
      // The file reader keeps one value per name, ignoring case, so the first match is the only
      // one.
      if (EqualsIgnoringAsciiCase(value.name, name)) return {RegistryValueQuery::Outcome::Found, value.value};
    }
    return {RegistryValueQuery::Outcome::Missing, {}};
  }

 private:
  std::vector<NamedRegistryValue> values_;
};

// The places of the key in the file, in order of preference.
std::vector<std::string> KeyPathsInFile(RegistryRoot root, const std::string& path) {
  const std::string first = path.substr(0, path.find('\\'));
  if (root != RegistryRoot::LocalMachine || !EqualsIgnoringAsciiCase(first, "Software")) return {path};
  // "Software\Foo" gives "Software\Wow6432Node\Foo", then "Software\Foo"; the reader returns the
  // first of them that it finds.
  return {first + "\\Wow6432Node" + path.substr(first.size()), path};
}

// The entry of folder named name, its case ignored where no entry has the
// exact name; folder/name when there is none.
fs::path EntryIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code error;
  fs::path exact = folder / name;
  // symlink_status does not follow links, so a link whose target is missing still counts as an
  // entry.
  if (fs::exists(fs::symlink_status(exact, error))) return exact;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (EqualsIgnoringAsciiCase(entry->path().filename().string(), name)) return entry->path();
  }
  return exact;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

WineRegistry::WineRegistry(fs::path prefix) : prefix_(std::move(prefix)) {}

WineRegistry::KeyValues WineRegistry::ReadKey(RegistryRoot root, const std::string& path) const {
  std::ifstream file(prefix_ / (root == RegistryRoot::LocalMachine ? "system.reg" : "user.reg"), std::ios::binary);
  if (!file) return std::nullopt;
  return ReadWineRegistryKey(file, KeyPathsInFile(root, path));
}

std::unique_ptr<RegistryKey> WineRegistry::OpenKey(RegistryRoot root, const std::string& path) {
  const auto cacheKey = std::make_pair(root, AsciiLowercase(path));
  auto read = keysRead_.find(cacheKey);
  // An absent key is cached as well, as an empty optional, so it stays absent for this store even
  // if the file gains it later.
  if (read == keysRead_.end()) read = keysRead_.emplace(cacheKey, ReadKey(root, path)).first;
  if (!read->second) return nullptr;
  return std::make_unique<WineKey>(*read->second);
}

std::optional<fs::path> WineRegistry::DriveFolder(char letter) const {
  std::error_code error;
  const fs::path devices = prefix_ / "dosdevices";
  if (!fs::is_directory(devices, error)) {
    if (AsciiLower(letter) == 'c' && fs::is_directory(prefix_ / "drive_c", error)) return prefix_ / "drive_c";
    return std::nullopt;
  }
  const fs::path drive = devices / (std::string(1, AsciiLower(letter)) + ":");
  const fs::path target = fs::read_symlink(drive, error);
  // Link targets may be relative to dosdevices: "../drive_c" becomes prefix/dosdevices/../drive_c,
  // which normalizes to prefix/drive_c.
  if (!error) return (devices / target).lexically_normal();  // an absolute target replaces devices
  // Reached when the entry is not a link, such as a real folder named "c:".
  if (fs::exists(drive, error)) return drive;
  return std::nullopt;
}

std::optional<std::string> WineRegistry::LocalPath(const std::string& windowsPath) const {
  if (windowsPath.size() < 2 || !IsAsciiLetter(windowsPath[0]) || windowsPath[1] != ':') return std::nullopt;
  auto path = DriveFolder(windowsPath[0]);
  if (!path) return std::nullopt;
  std::size_t start = 2;
  while (start < windowsPath.size()) {
    // Without a further separator find_first_of gives npos, which min turns into the path's
    // length. For "C:\dir\f" the parts are empty at 2, "dir" from 3 to 6 and "f" from 7 to 8;
    // empty parts, also from doubled separators, are skipped.
    const std::size_t end = std::min(windowsPath.find_first_of("\\/", start), windowsPath.size());
    if (end > start) path = EntryIgnoringCase(*path, windowsPath.substr(start, end - start));
    start = end + 1;
  }
  return path->string();
}

std::optional<fs::path> WinePrefixFromEnvironment() {
  if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) {
    // A relative WINEPREFIX ends the search with nothing instead of falling back to HOME; an empty
    // one counts as unset and does fall back.
    if (fs::path(prefix).is_absolute()) return fs::path(prefix);
    return std::nullopt;
  }
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".wine";
  return std::nullopt;
}

std::unique_ptr<RegistryStore> SystemRegistry() {
  if (const auto prefix = WinePrefixFromEnvironment()) return std::make_unique<WineRegistry>(*prefix);
  return std::make_unique<MemoryRegistry>();  // no prefix: no keys
}
