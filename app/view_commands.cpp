#include "app/view_commands.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

ViewCommands::ViewCommands(FormView& view, ChartDocument& document, ShownChart& shown, Dialogs& dialogs,
                           std::function<void()> keepViews)
    : view_(view), document_(document), shown_(shown), dialogs_(dialogs), keepViews_(std::move(keepViews)) {}

// Within the chart's own picture a change repaints it in full; a change
// into or out of any other view keeps the own picture's paints, so that
// coming back gives back the picture left.
void ViewCommands::ChangeView(const ChartView& view) {
  const bool withinOwnPicture = ChartsOwnView(document_.View()) && ChartsOwnView(view);
  document_.SetView(view);
  ShowChecks();
  keepViews_();
  ShowScaleTop();
  if (withinOwnPicture) {
    shown_.Invalidate();
  } else {
    shown_.Redraw();
  }
}

// The box is set without its change handler, which would bring back the
// reference curve. A top beyond what a maximum score holds shows as the
// largest one.
void ViewCommands::ShowScaleTop() {
  const ChartView& view = document_.View();
  std::int64_t top = view.maxScore;
  if (!ScaledToTypedMaximum(view)) {
    const std::shared_ptr<const Figure> figure = document_.FigureNow();
    if (figure->scales) top = figure->scales->scores.top;
  }
  const std::string text = std::to_string(std::min<std::int64_t>(top, std::numeric_limits<std::int32_t>::max()));
  view_.SetMemoText(text);
  view_.SetMaxLabel(text);
}

// A view that needs every player keeps them, whatever All Players says.
void ViewCommands::AllPlayersClick() {
  ChartView view = document_.View();
  if (view.measure->needsEveryPlayer) {
    ShowChecks();
    return;
  }
  view.allPlayers = !view.allPlayers;
  ChangeView(view);
}

void ViewCommands::FitToGameClick() { SetFitToGame(!document_.View().fit, true); }

void ViewCommands::LogScaleClick() {
  ChartView view = document_.View();
  if (!view.measure->logScaleSuits) {
    ShowChecks();
    return;
  }
  view.logScale = !view.logScale;
  ChangeView(view);
}

void ViewCommands::ChooseValue(RecordedValue value) {
  ChartView view = document_.View();
  view.value = value;
  ChangeView(view);
}

// Cancelling the parameter's question keeps the measure shown.
void ViewCommands::ChooseMeasure(const Measure& measure) {
  ChartView view = document_.View();
  if (const std::optional<MeasureParameter>& parameter = measure.parameter) {
    const std::optional<int> value =
        dialogs_.AskNumber(parameter->question, view.parameter, parameter->least, parameter->most);
    if (!value) {
      ShowChecks();
      return;
    }
    view.parameter = *value;
  }
  view.measure = &measure;
  ChangeView(view);
}

void ViewCommands::ZoomBetween(int fromX, int toX) {
  const ChartScene& shown = shown_.Scene();
  const ChartAxes axes = AxesOf(shown.layout, *shown.figure);
  const std::int32_t first = std::max(0, axes.TurnAt(fromX));
  const std::int32_t last = axes.TurnAt(toX);
  if (last <= first) return;
  ChartView view = document_.View();
  view.zoom = TurnRange{first, last};
  ChangeView(view);
}

void ViewCommands::WholeGameClick() {
  if (!document_.View().zoom) return;
  ChartView view = document_.View();
  view.zoom.reset();
  ChangeView(view);
}

// Before any save is drawn the picture stays as it is; after, it is drawn
// again, fitted or at the maximum typed over 540 turns.
void ViewCommands::SetFitToGame(bool on, bool showTypedMaximum) {
  if (on == document_.View().fit) return;
  ChartView view = document_.View();
  view.fit = on;
  document_.SetView(view);
  const bool saveDrawn = !document_.SeriesFile().empty();
  if (saveDrawn) document_.Repaint();  // before the box's top is derived from it
  ShowChecks();
  keepViews_();
  if (on || showTypedMaximum) ShowScaleTop();
  if (saveDrawn) {
    shown_.Invalidate();
    shown_.PaintNow();
  }
}

void ViewCommands::ShowChecks() {
  const ChartView& view = document_.View();
  view_.SetChecked(Command::Score, view.value == RecordedValue::Score);
  view_.SetChecked(Command::Culture, view.value == RecordedValue::Culture);
  for (std::size_t k = 0; k < Measures().size(); ++k) {
    view_.SetChecked(MeasureCommand(k), view.measure == &Measures()[k]);
  }
  view_.SetChecked(Command::AllPlayers, DrawsEveryPlayer(view));
  view_.SetChecked(Command::FitToGame, view.fit);
  // The choice is kept while a measure that no logarithmic scale suits is shown.
  view_.SetChecked(Command::LogScale, view.logScale);
  view_.SetEnabled(Command::LogScale, view.measure->logScaleSuits);
}

void ViewCommands::TakeUp(ChartView kept) {
  kept.maxScore = document_.View().maxScore;
  document_.SetView(kept);
  ShowChecks();
}
