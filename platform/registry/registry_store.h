#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The registry's top-level keys that a program opens keys under.
enum class RegistryRoot { CurrentUser, LocalMachine };

// The registry's data type codes (REG_SZ, REG_EXPAND_SZ, ...). Values of
// other types keep their code, cast to this type.
enum class RegistryType : std::uint32_t {
  String = 1,        // text
  ExpandString = 2,  // text that may name environment variables
  Binary = 3,
  DWord = 4,         // 32-bit number, little-endian
};

// A value's type and its data as the registry stores it: the two text types
// hold UTF-16LE code units, usually ending in a NUL.
struct RegistryValue {
  RegistryType type = RegistryType::String;
  std::vector<std::uint8_t> data;
};

// Values of the registry's types, as the registry stores them.
RegistryValue TextValue(std::string_view text, RegistryType type = RegistryType::String);  // NUL-terminated
RegistryValue DWordValue(std::uint32_t number);
RegistryValue BinaryValue(std::vector<std::uint8_t> bytes);

// What asking an open key for one of its values gives.
struct RegistryValueQuery {
  enum class Outcome { Found, Missing, Unreadable };
  Outcome outcome = Outcome::Missing;
  RegistryValue value;  // when Found
};

// A key opened for reading; closed when destroyed.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;

  // The named value ("" for the key's default value). Names are matched
  // without regard to case, as the registry does.
  virtual RegistryValueQuery QueryValue(const std::string& name) const = 0;
};

// A registry to read keys from: the system's, or one kept in memory.
class RegistryStore {
 public:
  virtual ~RegistryStore() = default;

  // Opens the key at path (parts separated by backslashes, no leading one)
  // under root, for reading only and in the 32-bit view, where 32-bit
  // programs write their keys. Nothing when the key is absent or access to
  // it is refused.
  virtual std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, const std::string& path) = 0;

  // The path of this system that a Windows path read from the registry names;
  // nothing when it names none.
  virtual std::optional<std::string> LocalPath(const std::string& windowsPath) const = 0;
};

// The system's registry: on Windows the real one, elsewhere the registry of
// the Wine prefix that WINEPREFIX names (or ~/.wine).
std::unique_ptr<RegistryStore> SystemRegistry();
