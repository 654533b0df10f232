#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "app/form_view.h"

// A front end for tests: it keeps what the window asks it to show, and holds
// the posted tasks until the test lets the event loop run.
class TestFormView final : public FormView {
 public:
  std::string memo;
  bool memoSelected = false;
  std::string maxLabel;
  Image picture{540, 540, clWindow};
  bool closed = false;

  // Runs the posted tasks, and those they post, until none is left.
  void RunEventLoop() {
    while (!posted_.empty()) {
      std::function<void()> task = std::move(posted_.front());
      posted_.pop_front();
      task();
    }
  }

  std::string MemoText() const override { return memo; }
  void SetMemoText(const std::string& text) override {
    memo = text;
    memoSelected = false;
  }
  void SelectAllOfMemo() override { memoSelected = true; }
  void SetMaxLabel(const std::string& caption) override { maxLabel = caption; }
  Image& Picture() override { return picture; }
  void Update() override {}
  void Post(std::function<void()> task) override { posted_.push_back(std::move(task)); }
  void Close() override { closed = true; }

 private:
  std::deque<std::function<void()>> posted_;
};
