#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/dialogs.h"
#include "platform/exception.h"

// Dialogs whose file-open question fails with an exception; the error boxes
// are kept, every other question is cancelled.
class FailingDialogs final : public Dialogs {
 public:
  std::vector<std::string> errors;  // "title: text"

  std::optional<std::string> ChooseFileToOpen(const std::string&, const std::string&, const std::string&) override {
    throw Exception("The dialog broke");
  }
  std::optional<std::string> ChooseFileToSave(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<Color> ChooseColor(Color) override { return std::nullopt; }
  void ShowMessage(const std::string&) override {}
  void ShowError(const std::string& title, const std::string& text) override { errors.push_back(title + ": " + text); }
};
