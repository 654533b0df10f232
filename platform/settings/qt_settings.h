#pragma once

#include <QSettings>

#include "platform/settings/settings_store.h"

// The settings in Qt's QSettings: by default the user's, in the native
// format of the system (~/.config/Tallyscope/Tallyscope.conf on Linux).
class QtSettings : public SettingsStore {
 public:
  QtSettings();
  // An INI file of its own, for tests.
  explicit QtSettings(const QString& iniFile);

  std::optional<bool> ReadFlag(const std::string& name) const override;
  std::optional<std::string> ReadText(const std::string& name) const override;
  bool WriteFlag(const std::string& name, bool value) override;
  bool WriteText(const std::string& name, const std::string& value) override;
  bool Remove(const std::string& name) override;

 private:
  // Writes what is pending and says whether it could.
  bool Synced();

  mutable QSettings settings_;
};
