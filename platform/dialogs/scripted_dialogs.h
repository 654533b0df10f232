/*
 * Answers the Dialogs interface from queues, without showing a window. A test fills the answer
 * queues, runs the code that asks, and then reads the recorded questions and messages. Each
 * question method records its arguments first and then takes from its own queue, so the kinds of
 * question are scripted independently of one another.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/dialogs.h"

// Dialogs for tests: each question takes the next scripted answer (a cancel
// when none is left) and every question and message is kept.
class ScriptedDialogs final : public Dialogs {
 public:
  // Answers are used from front to back. An empty optional in the queue scripts a cancel with
  // further answers after it.
  std::deque<std::optional<std::string>> fileAnswers;
  std::deque<std::optional<std::string>> saveAnswers;
  std::deque<std::optional<std::string>> folderAnswers;
  std::deque<std::optional<Color>> colorAnswers;
  std::deque<std::optional<int>> numberAnswers;

  struct FileQuestion {
    std::string fileName;
    std::string initialDir;
    std::string filter;
  };
  std::vector<FileQuestion> fileQuestions;
  // Kept apart from fileQuestions, though the fields are the same, so that a test can tell opening
  // from saving.
  std::vector<FileQuestion> saveQuestions;
  struct FolderQuestion {
    std::string title;
    std::string initialDir;
  };
  std::vector<FolderQuestion> folderQuestions;
  std::vector<Color> colorQuestions;
  std::vector<std::string> numberQuestions;  // "prompt [lowest..highest] initial"
  std::vector<std::string> messages;
  std::vector<std::string> errors;  // "title: text"

  std::optional<std::string> ChooseFileToOpen(const std::string& fileName, const std::string& initialDir,
                                              const std::string& filter) override {
    fileQuestions.push_back({fileName, initialDir, filter});
    return Next(fileAnswers);
  }
  std::optional<std::string> ChooseFileToSave(const std::string& fileName, const std::string& initialDir,
                                              const std::string& filter) override {
    saveQuestions.push_back({fileName, initialDir, filter});
    return Next(saveAnswers);
  }
  std::optional<std::string> ChooseFolder(const std::string& title, const std::string& initialDir) override {
    folderQuestions.push_back({title, initialDir});
    return Next(folderAnswers);
  }
  std::optional<Color> ChooseColor(Color initial) override {
    colorQuestions.push_back(initial);
    return Next(colorAnswers);
  }
  std::optional<int> AskNumber(const std::string& prompt, int initial, int lowest, int highest) override {
    // Smoothing with 2 to 100 and a start of 10 is kept as "prompt [2..100] 10". The scripted
    // answer is not checked against that range.
    numberQuestions.push_back(prompt + " [" + std::to_string(lowest) + ".." + std::to_string(highest) + "] " +
                              std::to_string(initial));
    return Next(numberAnswers);
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowError(const std::string& title, const std::string& text) override { errors.push_back(title + ": " + text); }

 private:
  template <class T>
  static std::optional<T> Next(std::deque<std::optional<T>>& answers) {
    // Running out of answers acts as a cancel, so an unexpected question ends instead of waiting
    // for a user; the recorded questions still show it.
    if (answers.empty()) return std::nullopt;
    std::optional<T> answer = answers.front();
    answers.pop_front();
    return answer;
  }
};
