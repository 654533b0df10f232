#pragma once

#include <optional>
#include <string>

// A few named values kept between runs of the program: Qt's settings on
// Linux, the registry under HKEY_CURRENT_USER on Windows, memory in tests.
// A value of another kind than the one asked for, or one that cannot be
// read, reads as missing; names are plain ASCII words.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual std::optional<bool> ReadFlag(const std::string& name) const = 0;
  virtual std::optional<std::string> ReadText(const std::string& name) const = 0;  // UTF-8

  // Each returns false when the value could not be kept.
  virtual bool WriteFlag(const std::string& name, bool value) = 0;
  virtual bool WriteText(const std::string& name, const std::string& value) = 0;
  // Removing a value that is not there succeeds.
  virtual bool Remove(const std::string& name) = 0;
};
