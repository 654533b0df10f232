#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/registry_store.h"

// One value of a key: its name ("" for the default value) and data.
struct NamedRegistryValue {
  std::string name;
  RegistryValue value;
};

// Reads a registry file as Wine writes it (system.reg, user.reg) and gives
// the values of the first of the key paths that it holds, in the order given.
// Nothing when it holds none of them. Key paths (parts separated by single
// backslashes) are matched without regard to ASCII case; a key that the file
// shows only through its subkeys exists without values. Only the sections of
// the wanted keys are parsed, and reading stops once the first key's section
// is complete. Malformed values are left out, as Wine leaves them out.
std::optional<std::vector<NamedRegistryValue>> ReadWineRegistryKey(std::istream& file,
                                                                   const std::vector<std::string>& keyPaths);
