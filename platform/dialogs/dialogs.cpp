#include "platform/dialogs/dialogs.h"

void ShowExceptionBox(Dialogs& dialogs, const std::string& title, const std::exception& error) {
  dialogs.ShowError(title, std::string(error.what()) + ".");
}

std::optional<std::string> TOpenDialog::Execute(const std::string& fileName) {
  return dialogs_.ChooseFileToOpen(fileName, InitialDir, Filter);
}

bool TSaveDialog::Execute() {
  const std::optional<std::string> chosen = dialogs_.ChooseFileToSave(FileName, InitialDir, Filter);
  if (chosen) FileName = *chosen;
  return chosen.has_value();
}

std::optional<Color> TColorDialog::Execute(Color color) { return dialogs_.ChooseColor(color); }
