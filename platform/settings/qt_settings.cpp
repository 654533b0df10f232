/*
 * Keeps the settings through QSettings and syncs after each change, so that a write or removal
 * reports whether it reached the storage.
 */
#include "platform/settings/qt_settings.h"

namespace {

QString Key(const std::string& name) { return QString::fromStdString(name); }

}  // namespace

QtSettings::QtSettings() : settings_(QSettings::NativeFormat, QSettings::UserScope, "Tallyscope", "Tallyscope") {}

QtSettings::QtSettings(const QString& iniFile) : settings_(iniFile, QSettings::IniFormat) {}

// An INI file keeps every value as text: a flag is "true" or "false", as
// QSettings writes it; anything else is no flag.
std::optional<bool> QtSettings::ReadFlag(const std::string& name) const {
  const QVariant value = settings_.value(Key(name));
  // A flag set earlier through QSettings can still be held as a bool; one loaded from INI text
  // comes as a string and is compared below.
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  const QString text = value.toString();
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<std::string> QtSettings::ReadText(const std::string& name) const {
  const QVariant value = settings_.value(Key(name));
  // QSettings reads an unquoted comma in an INI value as a list separator, so such an entry
  // arrives as a string list and counts as missing.
  if (!value.isValid() || value.typeId() == QMetaType::QStringList) return std::nullopt;
  return value.toString().toStdString();
}

bool QtSettings::WriteFlag(const std::string& name, bool value) {
  settings_.setValue(Key(name), value);
  return Synced();
}

bool QtSettings::WriteText(const std::string& name, const std::string& value) {
  settings_.setValue(Key(name), QString::fromStdString(value));
  return Synced();
}

bool QtSettings::Remove(const std::string& name) {
  settings_.remove(Key(name));
  return Synced();
}

bool QtSettings::Synced() {
  // setValue and remove return nothing, so a failure such as a file without write access shows
  // only in the status after the sync.
  settings_.sync();
  return settings_.status() == QSettings::NoError;
}
