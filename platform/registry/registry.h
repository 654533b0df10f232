#pragma once

#include <memory>
#include <string>

#include "platform/exception.h"
#include "platform/registry/registry_store.h"

// Names of the registry's top-level keys. (<windows.h> defines the same names
// as macros: a file that includes it uses RegistryRoot directly.)
inline constexpr RegistryRoot HKEY_CURRENT_USER = RegistryRoot::CurrentUser;
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;

// A registry value that TRegistry cannot give as asked.
class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};

// Reads keys and values of a registry store through one current key.
class TRegistry {
 public:
  // Starts at HKEY_CURRENT_USER with no key open.
  explicit TRegistry(RegistryStore& store);
  // Closes the current key, if any.
  ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  // The root that keys are opened under.
  RegistryRoot RootKey = HKEY_CURRENT_USER;

  // True when the key can be opened under the root. Opens and closes it at
  // once, leaving the current key as it was; raises nothing.
  bool KeyExists(const std::string& key);

  // Opens the key under the root and makes it the current key (closing the
  // one before); false when it cannot be opened. Stores are read-only, so a
  // key is never created: canCreate must be false.
  bool OpenKey(const std::string& key, bool canCreate);

  // The named value of the current key as text: "" when there is no such
  // value (or no current key) or its data is empty; for the two text types
  // the text up to the first NUL, environment variables not expanded.
  // Throws ERegistryException for a value of another type or data that
  // cannot be read.
  std::string ReadString(const std::string& name);

  // Closes the current key; harmless when none is open.
  void CloseKey();

 private:
  RegistryStore& store_;
  std::unique_ptr<RegistryKey> currentKey_;
};
