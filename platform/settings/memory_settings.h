/*
 * Holds each setting in one public map, as a bool or a string, so that a test can fill the map or
 * look into it without going through the interface.
 */
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/settings/settings_store.h"

// Settings kept in memory, for tests: what was written, and a store that
// refuses every write, as a registry key without write access does.
class MemorySettings : public SettingsStore {
 public:
  using Value = std::variant<bool, std::string>;

  std::optional<bool> ReadFlag(const std::string& name) const override { return Read<bool>(name); }
  std::optional<std::string> ReadText(const std::string& name) const override { return Read<std::string>(name); }
  bool WriteFlag(const std::string& name, bool value) override { return Write(name, value); }
  bool WriteText(const std::string& name, const std::string& value) override { return Write(name, value); }
  bool Remove(const std::string& name) override {
    // Refusal comes before the lookup, so even removing a name that is not there fails then, and
    // the map stays as it was.
    if (refuseWrites) return false;
    values.erase(name);
    return true;
  }

  std::map<std::string, Value> values;
  bool refuseWrites = false;

 private:
  template <class T>
  std::optional<T> Read(const std::string& name) const {
    const auto found = values.find(name);
    // The kind must match: a stored text "true" read as a flag gives nothing, not true.
    if (found == values.end() || !std::holds_alternative<T>(found->second)) return std::nullopt;
    return std::get<T>(found->second);
  }
  bool Write(const std::string& name, Value value) {
    if (refuseWrites) return false;
    values[name] = std::move(value);
    return true;
  }
};
