#pragma once

#include <functional>
#include <string>

#include "app/chart_document.h"
#include "app/form_view.h"
#include "chart/margin_layout.h"

// What the client area shows, and how it comes to show it: the queue of full
// repaints, each paint drawn over the picture since, the margins laid out for
// what is drawn and what they were last told to show. The scene drawn is the
// document's, so that a saved or copied chart is what the window shows.
class ShownChart {
 public:
  // `bandNote` says what the band's note holds now; `raise` runs a handler
  // as the window runs its events, showing what escapes it.
  ShownChart(FormView& view, ChartDocument& document, std::function<std::string()> bandNote,
             std::function<void(const std::function<void()>&)> raise);

  // Queues a full repaint for when the event loop next runs: the picture is
  // erased to the window colour, the chart drawn from the state of that
  // moment, and the plot area's lowered frame is painted over it.
  void Invalidate();
  bool RepaintQueued() const { return repaintQueued_; }
  // Draws the chart as it stands over what the client area shows, for the
  // client area as it is now.
  void PaintNow();
  // Shows in the margins what goes with the lines drawn, and lays the
  // margins out anew when they need other widths (a full repaint then
  // follows, as the plot area has moved).
  void UpdateMargins();
  // The band's note changed, and nothing else: the margins follow it, and
  // every line drawn since the last full repaint stays, in the new layout,
  // so that the note coming and going leaves the chart as it was.
  void KeepShownForNote();

 private:
  void UpdateMargins(bool keepShown);
  void RepaintInFull();
  // Draws what the client area shows again, each paint in the margins so
  // laid out, over the area erased to the window colour: every line drawn
  // since the last full repaint stays, in the new layout.
  void RepaintShown(const MarginLayout& laid);
  // Adds the item to what the client area shows, drawn over its picture.
  void Show(SceneItem item);
  std::string NoteNow() const;
  // What the margins hold now: the labels, the band's note and legend.
  MarginLayout MarginsNow() const;
  // Text widths in the window's font.
  TextWidth WindowTextWidth() const;

  FormView& view_;
  ChartDocument& document_;
  std::function<std::string()> bandNote_;
  std::function<void(const std::function<void()>&)> raise_;
  bool repaintQueued_ = false;
  FormMargins margins_;
  MarginPicture marginText_;  // what the margins were last told to show
};
