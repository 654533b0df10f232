#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/form_layout.h"
#include "chart/margin_text.h"
#include "chart/value_tip.h"
#include "platform/drawing/image.h"

// What the shared window asks of a front end (Qt, Win32, or the tests'):
// the controls it shows, the picture of its client area, and its event
// loop. A front end decides nothing; it turns each event of its toolkit into
// one call of the ChartWindow and does what that window asks here.
class FormView {
 public:
  virtual ~FormView() = default;

  // The memo's whole text, its lines joined by carriage return and line feed.
  virtual std::string MemoText() const = 0;
  // Replaces the memo's text without raising its change event: the window
  // runs its change handler itself.
  virtual void SetMemoText(const std::string& text) = 0;
  // Selects the memo's whole text, so that typing replaces it.
  virtual void SelectAllOfMemo() = 0;
  virtual void SetMaxLabel(const std::string& caption) = 0;
  // Checks or unchecks a checkable command's menu item.
  virtual void SetChecked(Command command, bool checked) = 0;
  // Offers a command's menu item, or greys it out where it means nothing.
  virtual void SetEnabled(Command command, bool enabled) = 0;
  // Lays the margin panels out at these widths: the plot area is what they
  // leave free.
  virtual void SetMargins(const FormMargins& margins) = 0;
  // Draws over the margins, in the window's text colour, each piece of text
  // in its box and each swatch, and shows LabelMax and LabelZero or hides
  // them, as the picture says. Boxes in units of the client area.
  virtual void ShowMarginText(const MarginPicture& picture) = 0;
  // How wide the text is in the window's font, and how high a line of it,
  // in units.
  virtual int TextWidth(const std::string& text) const = 0;
  virtual int TextHeight() const = 0;
  // Shows the tip's lines, each after a square in its colour where it has
  // one, in a window of the tip's own placed by TipPlace for the pointer at
  // `pointer` (units of the client area), or moves it there with its new lines.
  virtual void ShowTip(const std::vector<TipLine>& lines, Point pointer) = 0;
  virtual void HideTip() = 0;
  // The colour the margins are filled in, the desktop's (light or dark).
  virtual Color BandColor() const = 0;

  // The client area's size in the window's units, and the screen pixels a
  // unit takes each way (1 on a screen of 96 dots per inch, 1.5, 2, ...).
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  virtual double PixelRatio() const = 0;
  // The client area's picture at the screen's resolution:
  // ScreenScale(PixelRatio()).PixelsIn(...) pixels of the client's width and
  // height. A new size or ratio gives a new picture, erased to the window colour.
  virtual Image& Picture() = 0;
  // Shows what was drawn into the picture (soon, not necessarily at once).
  virtual void Update() = 0;

  // Runs the task when the event loop next runs, after the events already queued.
  virtual void Post(std::function<void()> task) = 0;
  // Closes the window, which ends the program.
  virtual void Close() = 0;
};
