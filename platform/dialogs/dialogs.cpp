#include "platform/dialogs/dialogs.h"

void ShowExceptionBox(Dialogs& dialogs, const std::string& title, const std::exception& error) {
  dialogs.ShowError(title, std::string(error.what()) + ".");
}

bool TOpenDialog::Execute() {
  const std::optional<std::string> chosen = dialogs_.ChooseFileToOpen(FileName, InitialDir, Filter);
  if (chosen) FileName = *chosen;
  return chosen.has_value();
}

bool TSaveDialog::Execute() {
  const std::optional<std::string> chosen = dialogs_.ChooseFileToSave(FileName, InitialDir, Filter);
  if (chosen) FileName = *chosen;
  return chosen.has_value();
}

bool TColorDialog::Execute() {
  const std::optional<::Color> chosen = dialogs_.ChooseColor(Color);
  if (chosen) Color = *chosen;
  return chosen.has_value();
}
