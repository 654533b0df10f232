#pragma once

#include <exception>
#include <memory>
#include <utility>

// How the application objects create their main window: the new form is
// stored in `reference` before its creation code (FormCreate) runs, so that
// code can reach the window through it. An exception that escapes
// FormCreate goes to `showException`; the window stays, to be shown.
template <class Form, class ShowException, class... Args>
std::unique_ptr<Form> CreateMainForm(Form*& reference, ShowException&& showException, Args&&... args) {
  auto form = std::make_unique<Form>(std::forward<Args>(args)...);
  reference = form.get();
  try {
    form->FormCreate(form.get());
  } catch (const std::exception& error) {
    showException(error);
  }
  return form;
}
