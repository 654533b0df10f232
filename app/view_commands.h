#pragma once

#include <functional>

#include "app/chart_document.h"
#include "app/form_view.h"
#include "app/shown_chart.h"
#include "platform/dialogs/dialogs.h"

// The View menu's commands and the zoom: each changes the document's view,
// which is kept for the next run, checked in the menu and shown in full,
// the MaxScore box giving the top of its scale.
class ViewCommands {
 public:
  // `keepViews` keeps the views for the next run.
  ViewCommands(FormView& view, ChartDocument& document, ShownChart& shown, Dialogs& dialogs,
               std::function<void()> keepViews);

  void AllPlayersClick();
  void FitToGameClick();
  // The logarithmic scale on or off, where the measure's values suit one.
  void LogScaleClick();
  // Plots the value, or the measure (asking for its parameter first).
  void ChooseValue(RecordedValue value);
  void ChooseMeasure(const Measure& measure);
  // The turns between two x's of the plot shown become the zoom.
  void ZoomBetween(int fromX, int toX);
  void WholeGameClick();
  // Turns the fitted view on or off; on, it fits the saves drawn, if any.
  // Off, the MaxScore box shows the maximum typed again, when asked.
  void SetFitToGame(bool on, bool showTypedMaximum);
  // While the scales are fitted (to the game or to a zoom), the MaxScore
  // box shows their top, else the maximum typed.
  void ShowScaleTop();
  // The views kept by the last run, checked, the maximum typed kept.
  void TakeUp(ChartView kept);

 private:
  void ChangeView(const ChartView& view);
  // The View menu's checks for what is plotted.
  void ShowChecks();

  FormView& view_;
  ChartDocument& document_;
  ShownChart& shown_;
  Dialogs& dialogs_;
  std::function<void()> keepViews_;
};
