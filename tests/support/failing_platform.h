#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/dialogs.h"
#include "platform/exception.h"
#include "platform/registry/registry_store.h"

// Platform parts that fail, for the window tests.

// A registry whose keys fail, when read, with a platform exception that is
// not a registry one: the lookup lets it pass.
class FailingRegistry final : public RegistryStore {
 public:
  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot, const std::string&) override {
    return std::make_unique<FailingKey>();
  }
  std::optional<std::string> LocalPath(const std::string& path) const override { return path; }

 private:
  struct FailingKey final : RegistryKey {
    RegistryValueQuery QueryValue(const std::string&) const override {
      throw Exception("The registry is out of order");
    }
  };
};

// Dialogs whose file-open question fails with an exception; errors are
// kept, every other question is cancelled.
class FailingDialogs final : public Dialogs {
 public:
  std::vector<std::string> errors;
  std::optional<std::string> ChooseFileToOpen(const std::string&, const std::string&, const std::string&) override {
    throw Exception("The dialog broke");
  }
  std::optional<std::string> ChooseFileToSave(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<Color> ChooseColor(Color) override { return std::nullopt; }
  std::optional<int> AskNumber(const std::string&, int, int, int) override { return std::nullopt; }
  void ShowMessage(const std::string&) override {}
  void ShowError(const std::string& title, const std::string& text) override { errors.push_back(title + ": " + text); }
};
