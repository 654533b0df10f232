/*
 * Loads a save and, only when that succeeds, unpacks its history records into entry-zero series, a
 * table of all stored entries and per-player series. Index i means the same record in the series
 * and in the table.
 */
#include "save/loaded_save.h"

#include "save/history/player_series.h"

namespace {

// Entry 0 of each record read, as the score series takes its scores.
RecordedSeries EntryZeroSeries(const SeriesSlots& scores, std::span<const HistoryRecord> records) {
  RecordedSeries series;
  series.score = scores;
  for (std::size_t i = 0; i < records.size() && i < series.held.size(); ++i) {
    // A record without entries keeps its slot but leaves held clear: entry counts 2, 0, 1 set bits
    // 0 and 2.
    if (StoredEntryCount(records[i]) == 0) continue;
    const HistoryEntry entry = StoredEntry(records[i], 0);
    series.culture[i] = entry.D;
    series.unidentified[i] = entry.B;
    series.held.set(i);
  }
  return series;
}

// Keeps an empty row for a record without entries, so later rows still match their records.
std::vector<std::vector<HistoryEntry>> EntriesOf(std::span<const HistoryRecord> records) {
  std::vector<std::vector<HistoryEntry>> entries(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    for (int j = 0; j < StoredEntryCount(records[i]); ++j) entries[i].push_back(StoredEntry(records[i], j));
  }
  return entries;
}

}  // namespace

LoadedSave LoadSaveFile(const std::string& path, const LoadWatch& watch) {
  LoadedSave save;
  save.path = path;
  SeriesSlots scores{};
  HistoryRecords history;
  save.result = LoadSave(path, scores, &history, &save.names, watch);
  // A failed load returns with just the path and the result filled in.
  if (!save.Loaded()) return save;
  const std::span<const HistoryRecord> records = history.Read();
  save.series = EntryZeroSeries(scores, records);
  save.records = EntriesOf(records);
  save.players = ReadPlayerSeries(records);
  save.entryZeroPlayer = EntryZeroPlayer(records);
  return save;
}
