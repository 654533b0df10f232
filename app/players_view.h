#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/bottom_band.h"
#include "chart/chart_scene.h"
#include "save/history/civilization_names.h"
#include "save/history/history.h"

// The "All Players" view of the current save: when it is on, the chart
// shows one line per player of the save whose history the score series
// holds, in the players' colours, the player in entry 0 in the colour chosen
// for the save. The window keeps one and tells it what happens to the series.
class PlayersView {
 public:
  bool On() const { return on_; }
  void SetOn(bool on) { on_ = on; }

  // The series now holds a loaded save's history; these are its records
  // and the names of its players.
  void SaveLoaded(std::span<const HistoryRecord> records, const CivilizationNames& names);
  // The series no longer holds a save's history (the reference curve replaced it).
  void SaveReplaced();
  bool HasSave() const { return hasSave_; }
  // The players are drawn: the view is on and a save is current.
  bool Showing() const { return on_ && hasSave_; }

  // Each player's line, the player in entry 0 in `chosenColor`, each titled
  // with the player's name.
  std::vector<ChartLine> Lines(Color chosenColor) const;
  // One entry per line that Lines gives, captioned with the player's name;
  // none when the players are not shown.
  std::vector<LegendEntry> Legend(Color chosenColor) const;
  // The series of the lines drawn for the current save: the players' when
  // they are shown, else the score series alone.
  std::vector<const SeriesSlots*> LinesDrawn(const SeriesSlots& scoreSeries) const;

 private:
  std::vector<Color> Colors(Color chosenColor) const;

  bool on_ = false;
  bool hasSave_ = false;
  std::vector<PlayerSeries> players_;
  std::vector<std::string> names_;  // one per player
  std::optional<std::int32_t> entryZeroPlayer_;
};
