#pragma once

#include <string>

#include "platform/settings/settings_store.h"

// The settings as values of one registry key under HKEY_CURRENT_USER
// (Software\Tallyscope), created when first written: a flag as a DWORD of 0
// or 1, a text as a REG_SZ.
class Win32Settings : public SettingsStore {
 public:
  // The key's path under HKEY_CURRENT_USER; another one for tests.
  explicit Win32Settings(std::string keyPath = "Software\\Tallyscope");

  std::optional<bool> ReadFlag(const std::string& name) const override;
  std::optional<std::string> ReadText(const std::string& name) const override;
  bool WriteFlag(const std::string& name, bool value) override;
  bool WriteText(const std::string& name, const std::string& value) override;
  bool Remove(const std::string& name) override;

 private:
  std::wstring keyPath_;
};
