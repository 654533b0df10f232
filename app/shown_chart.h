#pragma once

#include <functional>
#include <string>

#include "app/chart_document.h"
#include "app/form_view.h"
#include "chart/chart_scene.h"

// What the client area shows, and how it comes to show it: the queue of full
// repaints, the document's figure laid out for the client area with the
// window's text and painted into its picture, and what the margins were last
// told to show.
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
  // Whether a full repaint has been asked for, now or before.
  bool RepaintAsked() const { return repaintAsked_; }
  // Shows the figure again at once, what is drawn kept as it is (a change
  // of view, which a change back undoes); nothing while a full repaint
  // waits: it will show the figure.
  void Redraw();
  // Draws the current series over what the client area shows (the chart's
  // own picture; any other picture is repainted in full, as its scales
  // follow what it draws). Nothing while a full repaint waits: it will show
  // the series.
  void PaintNow();
  // Shows the figure as it stands, laid out for the client area as it is
  // now, with the band's note as it is now: what every change ends in.
  void Show();

  // The scene the client area shows.
  const ChartScene& Scene() const { return scene_; }
  // Whether the chart shown was laid out for the client area as it is and
  // painted into a picture of the size it has.
  bool FitsTheClientArea() const;

 private:
  void RepaintInFull();
  // The band's note, then the figure's hint.
  std::string NoteWith(const std::string& hint) const;
  void ShowMargins();

  FormView& view_;
  ChartDocument& document_;
  std::function<std::string()> bandNote_;
  std::function<void(const std::function<void()>&)> raise_;
  bool repaintQueued_ = false;
  bool repaintAsked_ = false;
  ChartScene scene_;
  int paintedWidth_ = 0;  // the picture's size when last painted, in pixels
  int paintedHeight_ = 0;
  FormMargins margins_;
  MarginPicture marginText_;  // what the margins were last told to show
};
