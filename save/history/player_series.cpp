/*
 * Turns records that each list several players into one series per player. ReadPlayerSeries goes
 * over the records twice: first to collect the player numbers in sorted order, then to put each
 * entry into the series at its number's position. PlayerNames keeps that order, so name k belongs
 * to series k.
 */
#include "save/history/player_series.h"

#include <algorithm>

namespace {

// The records that have a slot: the first 541.
std::span<const HistoryRecord> RecordsWithSlots(std::span<const HistoryRecord> records) {
  return records.first(std::min(records.size(), static_cast<std::size_t>(kScoreSlots)));
}

// Every player number among the records' stored entries, ascending, once each.
std::vector<std::int32_t> PlayerNumbers(std::span<const HistoryRecord> records) {
  std::vector<std::int32_t> numbers;
  for (const HistoryRecord& record : records) {
    for (int j = 0; j < StoredEntryCount(record); ++j) numbers.push_back(StoredEntry(record, j).A);
  }
  std::sort(numbers.begin(), numbers.end());
  // Removes only equal neighbours, which is why the numbers are sorted first.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace

std::vector<PlayerSeries> ReadPlayerSeries(std::span<const HistoryRecord> records) {
  records = RecordsWithSlots(records);
  const std::vector<std::int32_t> numbers = PlayerNumbers(records);
  std::vector<PlayerSeries> players(numbers.size());
  for (std::size_t k = 0; k < numbers.size(); ++k) players[k].Player = numbers[k];

  for (std::size_t i = 0; i < records.size(); ++i) {
    // Later entries of a player already met in this record are left out.
    std::vector<bool> metInRecord(numbers.size());
    for (int j = 0; j < StoredEntryCount(records[i]); ++j) {
      const HistoryEntry entry = StoredEntry(records[i], j);
      // The search needs no check for a miss, because the numbers come from the stored entries of
      // these same records. With numbers 1, 4 and 7, player 4 gives k = 1.
      const auto found = std::lower_bound(numbers.begin(), numbers.end(), entry.A);
      const auto k = static_cast<std::size_t>(found - numbers.begin());
      if (metInRecord[k]) continue;
      metInRecord[k] = true;
      RecordedSeries& recorded = players[k].Recorded;
      recorded.score[i] = entry.C;
      recorded.culture[i] = entry.D;
      recorded.unidentified[i] = entry.B;
      // Marks the slot as recorded, so a score of 0 differs from a turn without an entry.
      recorded.held.set(i);
    }
  }
  return players;
}

std::optional<std::int32_t> EntryZeroPlayer(std::span<const HistoryRecord> records) {
  // Records whose entry count is 0 are passed over, so the answer may come from a later turn.
  for (const HistoryRecord& record : records) {
    if (StoredEntryCount(record) > 0) return StoredEntry(record, 0).A;
  }
  return std::nullopt;
}

std::vector<std::string> PlayerNames(std::span<const PlayerSeries> players, const CivilizationNames& names) {
  std::vector<std::string> named;
  for (const PlayerSeries& player : players) named.push_back(names.Of(player.Player));
  return named;
}
