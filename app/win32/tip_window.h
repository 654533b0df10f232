#pragma once

#include <windows.h>

#include <vector>

#include "chart/screen_scale.h"
#include "chart/value_tip.h"

// The window the pointer's tip shows in: each line after a square in its
// chart line's colour, where it has one, the heading in bold, in the
// system's tooltip colours; it never takes the focus.
class TipWindow {
 public:
  explicit TipWindow(HWND owner);
  ~TipWindow();
  TipWindow(const TipWindow&) = delete;
  TipWindow& operator=(const TipWindow&) = delete;

  // Shows the lines in the font (and its bold) where the form places a tip
  // for the pointer at that point of the screen.
  void Show(const std::vector<TipLine>& lines, POINT pointer, HFONT font, const ScreenScale& scale);
  void Hide();
  HWND Handle() const { return handle_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The size the lines take, padding and border included.
  SIZE Measure(HDC dc) const;
  void Paint(HDC dc) const;
  HFONT FontOf(const TipLine& line) const { return line.bold ? bold_ : font_; }

  HWND handle_ = nullptr;
  std::vector<TipLine> lines_;
  HFONT font_ = nullptr;   // the form's, not ours
  HFONT bold_ = nullptr;   // ours
  int padding_ = 3;        // pixels around the text
};
