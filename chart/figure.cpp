#include "chart/figure.h"

#include <algorithm>
#include <bitset>
#include <limits>

#include "chart/low_lines_hint.h"
#include "chart/race_line.h"
#include "chart/save_lines.h"

namespace {

// A drawn save's file name without its folder, as the legend and the tip name it.
std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of("/\\") + 1); }

// A save's name as it heads its lines among several saves': its file name
// without the extension.
std::string SaveStem(const std::string& path) {
  const std::string name = FileNameOf(path);
  const std::size_t dot = name.find_last_of('.');
  return dot == 0 || dot == std::string::npos ? name : name.substr(0, dot);
}

// The saves the paints draw lines of, each once, in the order first drawn.
std::vector<std::string> SavesWithLines(const std::vector<SaveLines>& paints) {
  std::vector<std::string> paths;
  for (const SaveLines& paint : paints) {
    if (!paint.path.empty() && !paint.lines.empty() && std::ranges::find(paths, paint.path) == paths.end()) {
      paths.push_back(paint.path);
    }
  }
  return paths;
}

// A colour taken halfway to the white of the plot.
Color Lighter(Color color) {
  const auto halfway = [](std::uint8_t part) { return static_cast<std::uint8_t>((part + 255 + 1) / 2); };
  return {halfway(color.red), halfway(color.green), halfway(color.blue)};
}

// With several saves' players drawn, each civilisation keeps its colour in
// every save; the earlier saves, drawn under the last, take theirs lighter so
// that lines lying on each other are told apart.
void LightenEarlierSaves(std::vector<SaveLines>& paints) {
  for (std::size_t k = 0; k + 1 < paints.size(); ++k) {
    for (ChartLine& line : paints[k].lines) line.color = Lighter(line.color);
  }
}

// Each line's title naming its save too ("English, game-259-turns"), as the
// tip and an exported file give it.
void NameSavesInTitles(std::vector<SaveLines>& paints) {
  for (SaveLines& paint : paints) {
    for (ChartLine& line : paint.lines) line.title += ", " + SaveStem(paint.path);
  }
}

// What a paint of the chart's own picture draws of each entry, in the order drawn.
std::vector<SaveLines> OwnPaints(const ChartView& view, std::span<const DrawnSave> drawn, CivilizationStyles& styles) {
  std::vector<SaveLines> paints;
  for (const DrawnSave& entry : drawn) {
    paints.push_back(entry.save ? LinesOfSave(*entry.save, view, true, entry.color, styles)
                                : ReferenceCurveLines(view.maxScore, entry.color.value_or(clBlack)));
  }
  return paints;
}

// The saves any other picture draws: each file's latest paint, in the order
// of those paints; the reference curve has no place there.
std::vector<DrawnSave> LatestOfEachSave(std::span<const DrawnSave> drawn) {
  std::vector<DrawnSave> latest;
  for (const DrawnSave& entry : drawn) {
    if (!entry.save) continue;
    std::erase_if(latest, [&](const DrawnSave& earlier) { return earlier.save->path == entry.save->path; });
    latest.push_back(entry);
  }
  return latest;
}

bool AnyLine(const std::vector<SaveLines>& paints) {
  return std::ranges::any_of(paints, [](const SaveLines& paint) { return !paint.lines.empty(); });
}

// 540 turns and the measure's own top or the maximum score, for values
// from 0 up, or down from 0 for a measure whose values lie below it; the
// values as they lie for a measure whose lowest leads (a rank: its places
// depend on how many lines there are).
std::optional<FittedScales> UnfittedScales(const ChartView& view, const std::vector<const PlottedLine*>& lines) {
  const Measure& measure = *view.measure;
  RoundScale values;
  if (measure.leading == Leading::Lowest) {
    const std::optional<FittedScales> fitted = FitToGame(lines);
    if (!fitted) return std::nullopt;
    values = fitted->scores;
  } else if (measure.fixedTop) {
    values = ValueScaleAround(0, *measure.fixedTop);
  } else if (view.maxScore > 0) {
    values = ScoreScaleFor(view.maxScore);
  } else {
    return std::nullopt;
  }
  if (measure.range == ValueRange::ZeroAndBelow) values = {values.step, values.step, -values.top};
  return FittedScales{TurnScaleFor(kLastTurn), values, 0, measure.leading == Leading::Lowest};
}

// The scales of a picture other than the chart's own: fitted to its lines
// (or to a zoom's turns), else the unfitted ones; logarithmic where shown.
std::optional<FittedScales> ScalesOf(const ChartView& view, const std::vector<SaveLines>& paints) {
  std::vector<const PlottedLine*> lines;
  for (const SaveLines& paint : paints) {
    for (const ChartLine& line : paint.lines) lines.push_back(&line.points);
  }
  const bool fitted = view.fit || view.zoom;
  std::optional<FittedScales> scales = fitted ? FitToGame(lines, view.zoom) : UnfittedScales(view, lines);
  if (!scales) return scales;
  if (fitted) scales->lowestOnTop = view.measure->leading == Leading::Lowest;
  if (LogScaleShown(view)) scales->scores = fitted ? LogScaleFitting(lines, view.zoom) : LogScaleAround(1, view.maxScore);
  return scales;
}

// A line's name in the legend, with the turn its records end at when they end early.
std::string LegendCaption(const ChartLine& line) {
  if (!line.lastRecord) return line.title;
  return line.title + " (last record at turn " + std::to_string(*line.lastRecord) + ")";
}

// Every player's line of every save's paint, each entry once; with several
// saves drawn, grouped by save, each group headed by the save's name.
std::vector<LegendEntry> LinesLegend(const std::vector<SaveLines>& paints) {
  const std::vector<std::string> paths = SavesWithLines(paints);
  const bool headed = paths.size() > 1;
  std::vector<LegendEntry> legend;
  for (const std::string& path : paths) {
    if (headed) legend.push_back({clBlack, SaveStem(path), LineDash::Solid, true});
    const auto group = legend.size();
    for (const SaveLines& paint : paints) {
      if (paint.path != path) continue;
      for (const ChartLine& line : paint.lines) {
        const LegendEntry entry{line.color, LegendCaption(line), line.dash};
        if (std::find(legend.begin() + static_cast<std::ptrdiff_t>(group), legend.end(), entry) == legend.end()) {
          legend.push_back(entry);
        }
      }
    }
  }
  return legend;
}

// Each save painted, by its file name in the colour of its first line, once
// for each colour it was drawn in; nothing while fewer than two such
// entries are drawn: one save alone needs no legend of saves.
std::vector<LegendEntry> SavesLegend(const std::vector<SaveLines>& paints) {
  std::vector<LegendEntry> legend;
  for (const SaveLines& paint : paints) {
    if (paint.path.empty() || paint.lines.empty()) continue;
    const LegendEntry entry{paint.lines.front().color, FileNameOf(paint.path)};
    if (std::ranges::find(legend, entry) == legend.end()) legend.push_back(entry);
  }
  if (legend.size() < 2) legend.clear();
  return legend;
}

// The lines of the current save (or the reference curve) as the tip names
// them: the players by their civilisations, else the save by its file name,
// with the values of `value` they record.
std::vector<ShownLine> TipLines(const DrawnSave& current, const SaveLines& paint, bool players, RecordedValue value) {
  std::vector<ShownLine> shown;
  if (!current.save) {
    // The reference curve holds every turn.
    for (const ChartLine& line : paint.lines) {
      shown.push_back({line.color, "Reference curve", line.points, std::bitset<kScoreSlots>().set()});
    }
    return shown;
  }
  const LoadedSave& save = *current.save;
  for (std::size_t k = 0; k < paint.lines.size(); ++k) {
    const ChartLine& line = paint.lines[k];
    if (players && k < save.players.size()) {
      const RecordedLine recorded = RecordedValues(save.players[k].Recorded, value);
      shown.push_back({line.color, line.title, line.points, recorded.held, line.lastRecord, recorded.values});
    } else {
      const RecordedLine recorded = RecordedValues(save.series, value);
      shown.push_back({line.color, FileNameOf(save.path), line.points, recorded.held, std::nullopt, recorded.values});
    }
  }
  return shown;
}

// The paints in the order drawn, the frame over the first `underFrame`.
std::vector<FigureItem> ItemsOf(std::vector<SaveLines> paints, std::size_t underFrame) {
  std::vector<FigureItem> items;
  for (std::size_t k = 0; k < paints.size(); ++k) {
    if (k == underFrame) items.emplace_back(PlotFrame{});
    items.emplace_back(std::move(paints[k]));
  }
  if (underFrame >= paints.size()) items.emplace_back(PlotFrame{});
  return items;
}

// The turns the figure shows of the save: from the scales' first turn to
// their last or the save's last record, whichever comes first.
TurnRange TurnsShown(const Figure& figure, const LoadedSave& save) {
  const std::optional<TurnRange> held = TurnsHeld(save);
  const std::int32_t lastHeld = held ? held->last : 0;
  if (!figure.scales) return {0, lastHeld};
  const std::int32_t first = figure.scales->firstTurn;
  return {first, std::max(first, std::min(lastHeld, static_cast<std::int32_t>(figure.scales->turns.top)))};
}

// The race line, where one save is drawn, in every view but the chart's own picture.
std::string RaceOf(const Figure& figure, const std::vector<DrawnSave>& shown) {
  std::vector<const LoadedSave*> saves;
  for (const DrawnSave& entry : shown) {
    if (entry.save && std::ranges::none_of(saves, [&](const LoadedSave* save) { return save->path == entry.save->path; })) {
      saves.push_back(entry.save.get());
    }
  }
  if (saves.size() != 1 || figure.look == PaintLook::ChartsOwn) return {};
  return RaceLine(*saves.front(), figure.value, TurnsShown(figure, *saves.front()));
}

// "'start.SAV' holds turn 0 only: no history to chart yet", for the last
// save drawn that holds a single turn; nothing when each holds more.
std::string OneTurnNote(const std::vector<DrawnSave>& shown) {
  for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry) {
    if (!entry->save) continue;
    const std::optional<TurnRange> held = TurnsHeld(*entry->save);
    if (!held || held->first != held->last) continue;
    return "'" + FileNameOf(entry->save->path) + "' holds turn " + std::to_string(held->first) +
           " only: no history to chart yet";
  }
  return {};
}

}  // namespace

Figure DeriveFigure(const ChartView& view, const Drawn& drawn) {
  Figure figure;
  figure.measure = view.measure;
  figure.maxScore = view.maxScore;
  CivilizationStyles styles;
  std::vector<DrawnSave> shown = LatestOfEachSave(drawn.saves);
  std::vector<SaveLines> paints;
  if (!ChartsOwnView(view)) {
    for (const DrawnSave& entry : shown) paints.push_back(LinesOfSave(*entry.save, view, false, entry.color, styles));
  }
  std::size_t underFrame = paints.size();
  if (AnyLine(paints)) {
    figure.look = PaintLook::Clear;
    figure.value = view.value;
    figure.scales = ScalesOf(view, paints);
    figure.title = view.measure->title(view.value, view.parameter);
  } else {
    styles = {};
    shown = drawn.saves;
    paints = OwnPaints(view, drawn.saves, styles);
    underFrame = drawn.underFrame;
  }
  const bool playersOfSeveralSaves =
      figure.look == PaintLook::Clear && DrawsEveryPlayer(view) && SavesWithLines(paints).size() > 1;
  if (playersOfSeveralSaves) LightenEarlierSaves(paints);
  figure.legend = DrawsEveryPlayer(view) ? LinesLegend(paints) : SavesLegend(paints);
  if (playersOfSeveralSaves) NameSavesInTitles(paints);
  if (!shown.empty()) figure.tipLines = TipLines(shown.back(), paints.back(), DrawsEveryPlayer(view), figure.value);
  figure.items = ItemsOf(std::move(paints), underFrame);
  figure.race = RaceOf(figure, shown);
  figure.hint = OneTurnNote(shown);
  if (figure.hint.empty() && !view.fit && !view.zoom && !LogScaleShown(view)) {
    figure.hint = LowLinesHint(view, figure, shown);
  }
  return figure;
}

bool HasScale(const Figure& figure) { return figure.scales || figure.maxScore > 0; }

double ValueTop(const Figure& figure) {
  return figure.scales ? static_cast<double>(figure.scales->scores.top) : figure.maxScore;
}

std::string MaxBoxCaption(const Figure& figure) {
  if (figure.look == PaintLook::ChartsOwn) return "MaxScore:";
  if (figure.measure->boxCaption != nullptr) return figure.measure->boxCaption;
  return figure.value == RecordedValue::Score ? "MaxScore:" : "Max culture:";
}
