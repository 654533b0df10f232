/*
 * Declares the Qt implementation of Dialogs. It holds the application's title and the window that
 * the dialogs are modal over, and reads both anew on each call.
 */
#pragma once

#include <string>
#include <utility>

#include "platform/dialogs/dialogs.h"

// A declaration is enough for a pointer and keeps Qt's headers out of the files that include this
// one.
class QWidget;

// The platform's dialogs on Qt Widgets, modal over the given window; the
// message boxes carry the application's title.
class QtDialogs final : public Dialogs {
 public:
  explicit QtDialogs(std::string applicationTitle) : applicationTitle_(std::move(applicationTitle)) {}

  // Applies to dialogs opened afterwards. The window is not owned here, so it must outlive its use
  // as owner.
  void SetOwner(QWidget* owner) { owner_ = owner; }

  std::optional<std::string> ChooseFileToOpen(const std::string& fileName, const std::string& initialDir,
                                              const std::string& filter) override;
  std::optional<std::string> ChooseFileToSave(const std::string& fileName, const std::string& initialDir,
                                              const std::string& filter) override;
  std::optional<std::string> ChooseFolder(const std::string& title, const std::string& initialDir) override;
  std::optional<Color> ChooseColor(Color initial) override;
  std::optional<int> AskNumber(const std::string& prompt, int initial, int lowest, int highest) override;
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& title, const std::string& text) override;

 private:
  std::string applicationTitle_;
  // Until SetOwner is called this is null, and dialogs open without a parent.
  QWidget* owner_ = nullptr;
};
