#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "app/form_view.h"
#include "chart/screen_scale.h"
#include "platform/drawing/label_font.h"

// A front end for tests: it keeps what the window asks it to show, and holds
// the posted tasks until the test lets the event loop run.
class TestFormView final : public FormView {
 public:
  std::string memo;
  bool memoSelected = false;
  std::string maxLabel;
  int width = 540;
  int height = 540;
  double pixelRatio = 1;
  Image picture{540, 540, clWindow};
  bool closed = false;
  bool allPlayersChecked = false;
  bool followChecked = false;
  bool fitChecked = false;
  std::map<Command, bool> checks;  // every check mark set
  std::map<Command, bool> enabled;  // every item greyed out or offered again
  FormMargins margins;
  MarginPicture marginText;
  // How wide the window's font draws a text: the labels' font, unless a test
  // gives the window another.
  int (*textWidth)(std::string_view) = LabelTextWidth;
  // The tip shown, in plain text, and the pointer it was shown for; empty when hidden.
  std::string tip;
  Point tipAt;
  // The margins' colour: the light theme's button face, unless a test gives another.
  Color band = clBtnFace;

  // The client area takes a new size or moves to a screen of another ratio.
  void Resize(int newWidth, int newHeight, double newRatio = 1) {
    width = newWidth;
    height = newHeight;
    pixelRatio = newRatio;
    const ScreenScale scale(pixelRatio);
    picture = Image(scale.PixelsIn(width), scale.PixelsIn(height), clWindow);
  }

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
  int ClientWidth() const override { return width; }
  int ClientHeight() const override { return height; }
  double PixelRatio() const override { return pixelRatio; }
  void SetChecked(Command command, bool checked) override {
    checks[command] = checked;
    if (command == Command::AllPlayers) allPlayersChecked = checked;
    if (command == Command::FitToGame) fitChecked = checked;
    if (command == Command::FollowSavesFolder) followChecked = checked;
  }
  void SetEnabled(Command command, bool on) override { enabled[command] = on; }
  bool Enabled(Command command) const { return !enabled.contains(command) || enabled.at(command); }
  void SetMargins(const FormMargins& newMargins) override { margins = newMargins; }
  void ShowMarginText(const MarginPicture& picture) override { marginText = picture; }
  int TextWidth(const std::string& text) const override { return textWidth(text); }
  int TextHeight() const override { return 13; }
  void ShowTip(const std::vector<TipLine>& lines, Point pointer) override {
    tip = TipText(lines);
    tipAt = pointer;
  }
  Color BandColor() const override { return band; }
  void HideTip() override { tip.clear(); }
  Image& Picture() override { return picture; }
  void Update() override {}
  void Post(std::function<void()> task) override { posted_.push_back(std::move(task)); }
  void Close() override { closed = true; }

 private:
  std::deque<std::function<void()>> posted_;
};
