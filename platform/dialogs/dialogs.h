#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/drawing/color.h"

// The platform's modal dialogs and message boxes. The window asks through
// this interface, so that tests can answer in place of a user.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Asks for a file to open: starts at fileName where one is given, else in
  // initialDir; filter is "name|pattern[|name|pattern...]". Nothing when cancelled.
  virtual std::optional<std::string> ChooseFileToOpen(const std::string& fileName, const std::string& initialDir,
                                                      const std::string& filter) = 0;
  // Asks for a name to save a file as: starts at fileName where one is
  // given, else in initialDir; filter as above. A name typed without an
  // ending gets that of the chosen entry's first pattern ("*.png": ".png").
  // Asks before a file that exists is replaced. Nothing when cancelled.
  virtual std::optional<std::string> ChooseFileToSave(const std::string& fileName, const std::string& initialDir,
                                                      const std::string& filter) = 0;
  // Asks for a folder under the title, starting in initialDir where one is
  // given. Nothing when cancelled.
  virtual std::optional<std::string> ChooseFolder(const std::string& title, const std::string& initialDir) = 0;
  // Asks for a colour, starting at `initial`. Nothing when cancelled.
  virtual std::optional<Color> ChooseColor(Color initial) = 0;
  // Asks for a whole number from `lowest` to `highest` under the prompt and
  // its range (NumberPrompt), starting at `initial`. Any text may be typed:
  // OK reads it (ReadTypedNumber) and, for one that gives no number in the
  // range, shows why and keeps the question open. Nothing when cancelled.
  virtual std::optional<int> AskNumber(const std::string& prompt, int initial, int lowest, int highest) = 0;
  // A message box with one OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // An error box: the title, the text, an error icon and one OK button.
  virtual void ShowError(const std::string& title, const std::string& text) = 0;
};

// A number dialog's question: the prompt with its range, "Smooth over how
// many turns? (2-100)".
std::string NumberPrompt(const std::string& prompt, int lowest, int highest);

// What was typed into a number dialog, read for a whole number from
// `lowest` to `highest`: the number, or the reason it is refused ("250 is
// more than 100, the most it can be.").
struct TypedNumber {
  std::optional<int> number;
  std::string refusal;  // empty when there is a number
};
TypedNumber ReadTypedNumber(std::string_view typed, int lowest, int highest);

// Shows an exception in the error box: titled with the application's title,
// its message followed by a full stop.
void ShowExceptionBox(Dialogs& dialogs, const std::string& title, const std::exception& error);

// A file-open dialog: where it starts and what it lists.
class TOpenDialog {
 public:
  explicit TOpenDialog(Dialogs& dialogs) : dialogs_(dialogs) {}

  std::string InitialDir;
  std::string Filter;

  // Shows the dialog, starting at fileName where one is given, else in
  // InitialDir; the file chosen, or nothing when cancelled.
  std::optional<std::string> Execute(const std::string& fileName);

 private:
  Dialogs& dialogs_;
};

// A file-save dialog that keeps its file name from one use to the next.
class TSaveDialog {
 public:
  explicit TSaveDialog(Dialogs& dialogs) : dialogs_(dialogs) {}

  std::string FileName;  // empty until a name has been chosen
  std::string InitialDir;
  std::string Filter;

  // Shows the dialog; true and the new FileName when a name was chosen,
  // false with FileName unchanged when cancelled.
  bool Execute();

 private:
  Dialogs& dialogs_;
};

// A colour dialog.
class TColorDialog {
 public:
  explicit TColorDialog(Dialogs& dialogs) : dialogs_(dialogs) {}

  // Shows the dialog, starting at `color`; the colour picked, or nothing when cancelled.
  std::optional<Color> Execute(Color color);

 private:
  Dialogs& dialogs_;
};
