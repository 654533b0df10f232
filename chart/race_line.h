#pragma once

#include <string>

#include "chart/fit_to_game.h"
#include "chart/measure.h"
#include "save/loaded_save.h"

// The race of one save in one line, for the band under the chart, in the
// value recorded, over the turns shown, its clauses parted by "; ": who
// leads since when ("English lead since turn 10", "throughout" a zoom, or
// who are level at the top), where the leader, the
// second and the last stand at the last turn shown ("at turn 258 English
// 371, Mongols 185 (186 behind)"), and who dropped out before it ("out:
// Koreans (turn 248), Celts (254)"). Empty for a save of fewer than two players.
std::string RaceLine(const LoadedSave& save, RecordedValue value, TurnRange turns);
